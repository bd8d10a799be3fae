/*
 * Writes ChartRecords in the text format of chart_record.h and reads them back. recordOf copies
 * the surface's commands and outer size, and resultRecordOf also makes that size the picture's
 * area, on white. Reading is all or nothing: a bad header, name, size or command makes the whole
 * text nullopt.
 */
#include "charts/chart_record.h"

#include <algorithm>
#include <charconv>
#include <istream>
#include <ostream>

namespace orva {

namespace {

// Operation numbers above FillPolygon are rejected; this relies on FillPolygon being the last
// enumerator.
constexpr int kLastOp = static_cast<int>(DrawOp::FillPolygon);
// A declared text longer than 4096 bytes rejects the record.
constexpr std::size_t kLongestText = 4096;

void number(std::ostream& out, float v) {
    char buf[32];
    // std::to_chars with no format writes the shortest text that reads back as the same float.
    out << ' ' << std::string_view(buf, static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, v).ptr - buf));
}

template <class T>
bool read(std::istream& in, T& v) {
    std::string word;
    if (!(in >> word)) return false;
    const auto r = std::from_chars(word.data(), word.data() + word.size(), v);
    // The whole whitespace-separated word must parse, so "12x" fails rather than reading 12.
    return r.ec == std::errc() && r.ptr == word.data() + word.size();
}

// A name that makes a file name in the folder it is written to, nothing else.
bool plainWord(const std::string& name) {
    // Only ASCII letters, digits, '_' and '-' are accepted, so a name can carry no dot or path
    // separator.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

bool readCommand(std::istream& in, DrawCommand& c) {
    int op = -1;
    std::size_t length = 0;
    if (!read(in, op) || op < 0 || op > kLastOp) return false;
    c.op = static_cast<DrawOp>(op);
    if (!read(in, c.x1) || !read(in, c.y1) || !read(in, c.x2) || !read(in, c.y2)) return false;
    if (!read(in, c.color.r) || !read(in, c.color.g) || !read(in, c.color.b)) return false;
    // Exactly one newline must follow the length; the text is then read as raw bytes and may hold
    // spaces or newlines.
    if (!read(in, length) || length > kLongestText || in.get() != '\n') return false;
    c.text.resize(length);
    return static_cast<bool>(in.read(c.text.data(), static_cast<std::streamsize>(length)));
}

}  // namespace

ChartRecord recordOf(const std::string& name, const ChartSurface& chart) {
    ChartRecord r;
    r.name = name;
    r.outerWidth = chart.LarghezzaGrafici();
    r.outerHeight = chart.AltezzaGrafici();
    r.commands = chart.commands();
    return r;
}

ChartRecord resultRecordOf(const std::string& name, const ChartSurface& chart) {
    ChartRecord r = recordOf(name, chart);
    r.areaWidth = r.outerWidth;
    r.areaHeight = r.outerHeight;
    r.background = ChartBackground::White;
    return r;
}

void writeChartRecord(std::ostream& out, const ChartRecord& chart) {
    out << "chart " << chart.name;
    for (const float v : {chart.outerWidth, chart.outerHeight, chart.areaWidth, chart.areaHeight}) number(out, v);
    out << ' ' << static_cast<int>(chart.background) << ' ' << chart.commands.size() << '\n';
    for (const DrawCommand& c : chart.commands) {
        out << static_cast<int>(c.op);
        for (const float v : {c.x1, c.y1, c.x2, c.y2}) number(out, v);
        out << ' ' << c.color.r << ' ' << c.color.g << ' ' << c.color.b << ' ' << c.text.size() << '\n'
            << c.text << '\n';
    }
}

std::optional<std::vector<ChartRecord>> readChartRecords(std::istream& in) {
    std::vector<ChartRecord> charts;
    std::string word;
    // Reading stops at the end of input, so an empty text yields an empty list rather than
    // nullopt.
    while (in >> word) {
        ChartRecord chart;
        std::size_t count = 0;
        int background = -1;
        if (word != "chart" || !(in >> chart.name) || !plainWord(chart.name) || !read(in, chart.outerWidth) ||
            !read(in, chart.outerHeight) || !read(in, chart.areaWidth) || !read(in, chart.areaHeight) ||
            !read(in, background) || background < 0 || background > 1 || !read(in, count))
            return std::nullopt;
        // A picture of at most 100 by 100 inches.
        if (!(chart.areaWidth > 0 && chart.areaWidth <= 144000 && chart.areaHeight > 0 && chart.areaHeight <= 144000))
            return std::nullopt;
        chart.background = static_cast<ChartBackground>(background);
        for (std::size_t i = 0; i < count; ++i) {
            DrawCommand c;
            if (!readCommand(in, c)) return std::nullopt;
            chart.commands.push_back(std::move(c));
        }
        charts.push_back(std::move(chart));
    }
    return charts;
}

}  // namespace orva
