#include "sheets/archive_table.h"

namespace orva::sheets {

std::optional<std::size_t> chooseSheet(const std::vector<std::string>& names, std::string_view wanted) {
    if (names.empty()) return std::nullopt;
    if (wanted.empty()) return 0;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == wanted) return i;
    const auto lower = [](std::string_view s) {
        std::string l(s);
        for (char& c : l)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return l;
    };
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (lower(names[i]) != lower(wanted)) continue;
        if (found) return std::nullopt;
        found = i;
    }
    return found;
}

std::optional<std::size_t> pickSheet(SheetRead& read, std::string_view wanted) {
    if (read.sheets.empty()) {
        read.refusal.problem = Problem::NoSheet;
        return std::nullopt;
    }
    const auto chosen = chooseSheet(read.sheets, wanted);
    if (!chosen) {
        read.refusal.problem = Problem::SheetNotFound;
        read.refusal.where = std::string(wanted);
        read.refusal.names = read.sheets;
        return std::nullopt;
    }
    read.sheet = read.sheets[*chosen];
    return chosen;
}

void keepTable(SheetRead& read, Table table) {
    read.table = std::move(table);
    if (read.table.rows.empty()) {
        read.refusal.problem = Problem::EmptyTable;
        read.refusal.where = read.sheet;
    }
}

}  // namespace orva::sheets
