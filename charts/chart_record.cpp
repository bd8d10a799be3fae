#include "charts/chart_record.h"

#include <algorithm>
#include <charconv>
#include <istream>
#include <ostream>

namespace orva {

namespace {

constexpr char kOpLetters[] = {'L', 'R', 'P', 'T'};  // by DrawOp

void number(std::ostream& out, float v) {
    char buf[32];
    out << ' ' << std::string_view(buf, static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, v).ptr - buf));
}

template <class T>
bool read(std::istream& in, T& v) {
    std::string word;
    if (!(in >> word)) return false;
    const auto r = std::from_chars(word.data(), word.data() + word.size(), v);
    return r.ec == std::errc() && r.ptr == word.data() + word.size();
}

// A name that makes a file name in the folder it is written to, nothing else.
bool plainWord(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

constexpr std::size_t kLongestText = 4096;

bool readColor(std::istream& in, Rgb& c) { return read(in, c.r) && read(in, c.g) && read(in, c.b); }

}  // namespace

ChartRecord recordOf(const std::string& name, const ChartSurface& chart) {
    return {name, chart.LarghezzaGrafici(), chart.AltezzaGrafici(), chart.commands()};
}

void writeChartRecord(std::ostream& out, const ChartRecord& chart) {
    out << "chart " << chart.name;
    number(out, chart.outerWidth);
    number(out, chart.outerHeight);
    out << ' ' << chart.commands.size() << '\n';
    for (const DrawCommand& c : chart.commands) {
        out << kOpLetters[static_cast<int>(c.op)];
        number(out, c.x1);
        number(out, c.y1);
        if (c.op == DrawOp::Line || c.op == DrawOp::Rect) {
            number(out, c.x2);
            number(out, c.y2);
        }
        out << ' ' << c.color.r << ' ' << c.color.g << ' ' << c.color.b;
        if (c.op == DrawOp::Text) out << ' ' << c.text.size() << '\n' << c.text;
        out << '\n';
    }
}

std::optional<std::vector<ChartRecord>> readChartRecords(std::istream& in) {
    std::vector<ChartRecord> charts;
    std::string word;
    while (in >> word) {
        ChartRecord chart;
        std::size_t count = 0;
        if (word != "chart" || !(in >> chart.name) || !plainWord(chart.name) || !read(in, chart.outerWidth) ||
            !read(in, chart.outerHeight) || !read(in, count))
            return std::nullopt;
        for (std::size_t i = 0; i < count; ++i) {
            DrawCommand c;
            char letter = 0;
            if (!(in >> letter)) return std::nullopt;
            const char* op = std::find(std::begin(kOpLetters), std::end(kOpLetters), letter);
            if (op == std::end(kOpLetters)) return std::nullopt;
            c.op = static_cast<DrawOp>(op - kOpLetters);
            if (!read(in, c.x1) || !read(in, c.y1)) return std::nullopt;
            if (c.op == DrawOp::Line || c.op == DrawOp::Rect) {
                if (!read(in, c.x2) || !read(in, c.y2)) return std::nullopt;
            } else {
                c.x2 = c.x1;
                c.y2 = c.y1;
            }
            if (!readColor(in, c.color)) return std::nullopt;
            if (c.op == DrawOp::Text) {
                std::size_t length = 0;
                if (!read(in, length) || length > kLongestText || in.get() != '\n') return std::nullopt;
                c.text.resize(length);
                if (!in.read(c.text.data(), static_cast<std::streamsize>(length))) return std::nullopt;
            }
            chart.commands.push_back(std::move(c));
        }
        charts.push_back(std::move(chart));
    }
    return charts;
}

}  // namespace orva
