#include "summary/limits_table.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <filesystem>

#include "core/data_file.h"
#include "core/numeric.h"
#include "core/typed_number.h"

namespace orva {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

struct Record {
    long line = 0;
    std::vector<std::string> cells;
};

// Splits the text into records of cells; none when a quote is never closed
// (`unclosedAt` then holds the line of its record).
std::optional<std::vector<Record>> records(std::string_view text, long& unclosedAt) {
    if (text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());
    std::vector<Record> out;
    long line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        Record r;
        r.line = line;
        std::string cell;
        bool quoted = false;  // the cell started with a quote
        bool inQuotes = false;
        bool blankSoFar = true;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            if (inQuotes) {
                if (c == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        cell += '"';
                        ++i;
                    } else {
                        inQuotes = false;
                    }
                } else {
                    if (c == '\n') ++line;
                    cell += c;
                }
                continue;
            }
            if (c == '"' && blankSoFar && !quoted) {
                quoted = inQuotes = true;
                cell.clear();
                continue;
            }
            if (c == ',') {
                r.cells.push_back(quoted ? cell : std::string(trimmed(cell)));
                cell.clear();
                quoted = false;
                blankSoFar = true;
                continue;
            }
            if (c == '\n' || c == '\r') break;
            if (c != ' ' && c != '\t') blankSoFar = false;
            if (!quoted) cell += c;  // after a closing quote only blanks may stand
        }
        if (inQuotes) {
            unclosedAt = r.line;
            return std::nullopt;
        }
        r.cells.push_back(quoted ? cell : std::string(trimmed(cell)));
        // The line's end: CR LF, LF or a lone CR.
        if (i < text.size() && text[i] == '\r') ++i;
        if (i < text.size() && text[i] == '\n') ++i;
        ++line;
        const bool empty = r.cells.size() == 1 && r.cells[0].empty();
        if (!empty) out.push_back(std::move(r));
    }
    return out;
}

}  // namespace

LimitsTable parseLimitsTable(std::string_view text) {
    LimitsTable t;
    long unclosed = 0;
    const std::optional<std::vector<Record>> rs = records(text, unclosed);
    if (!rs) {
        t.fault = LimitsTableFault::UnclosedQuote;
        t.faultLine = unclosed;
        return t;
    }
    if (rs->empty()) {
        t.fault = LimitsTableFault::NoHeader;
        t.faultLine = 1;
        return t;
    }
    // The header: each column once, name, lsl and usl among them.
    const Record& header = rs->front();
    int name = -1, lsl = -1, usl = -1, target = -1;
    bool formed = true;
    for (std::size_t k = 0; k < header.cells.size(); ++k) {
        int* column = nullptr;
        if (header.cells[k] == "name") column = &name;
        else if (header.cells[k] == "lsl") column = &lsl;
        else if (header.cells[k] == "usl") column = &usl;
        else if (header.cells[k] == "target") column = &target;
        formed = formed && column && *column < 0;  // no unknown column, none twice
        if (formed) *column = static_cast<int>(k);
    }
    if (!formed || name < 0 || lsl < 0 || usl < 0) {
        t.fault = LimitsTableFault::NoHeader;
        t.faultLine = header.line;
        return t;
    }

    for (std::size_t r = 1; r < rs->size(); ++r) {
        const Record& rec = (*rs)[r];
        LimitsLine l;
        l.line = rec.line;
        auto cell = [&](int column) -> std::string {
            return column >= 0 && static_cast<std::size_t>(column) < rec.cells.size() ? rec.cells[column] : std::string();
        };
        if (rec.cells.size() > header.cells.size()) l.fault.kind = LimitsLineFault::Kind::TooManyCells;
        auto read = [&](int column, const char* what, std::optional<double>& into) {
            const std::string text = cell(column);
            double v = 0;
            switch (readTypedNumber(text, v)) {
                case TypedNumber::Empty: break;
                case TypedNumber::Number: into = v; break;
                case TypedNumber::NotANumber:
                    if (l.fault.kind == LimitsLineFault::Kind::None) l.fault = {LimitsLineFault::Kind::NotANumber, what, text};
                    break;
            }
        };
        read(lsl, "lsl", l.limits.lsl);
        read(usl, "usl", l.limits.usl);
        read(target, "target", l.limits.target);
        t.byName[cell(name)].push_back(std::move(l));
    }
    return t;
}

LimitsTable readLimitsTable(const std::string& path) {
    LimitsTable t;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        t.fault = LimitsTableFault::CannotOpen;
        return t;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size > kMaxDataFileBytes) {
        t.fault = LimitsTableFault::TooLarge;
        return t;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        t.fault = LimitsTableFault::CannotOpen;
        return t;
    }
    return parseLimitsTable(text);
}

LimitsLookup lookUpLimits(const LimitsTable& table, const std::string& name) {
    LimitsLookup l;
    const auto it = table.byName.find(name);
    if (it == table.byName.end()) {
        l.outcome = LimitsLookup::Outcome::Missing;
        return l;
    }
    const std::vector<LimitsLine>& lines = it->second;
    if (lines.size() > 1) {
        l.outcome = LimitsLookup::Outcome::Duplicated;
        for (const LimitsLine& line : lines) l.lines.push_back(line.line);
        return l;
    }
    const LimitsLine& only = lines.front();
    if (only.fault.kind != LimitsLineFault::Kind::None) {
        l.outcome = LimitsLookup::Outcome::BadLine;
        l.lines = {only.line};
        l.fault = only.fault;
        return l;
    }
    l.limits = only.limits;
    return l;
}

}  // namespace orva
