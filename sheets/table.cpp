#include "sheets/table.h"

#include <algorithm>
#include <charconv>

namespace orva::sheets {

bool Table::hasHeader() const {
    if (rows.empty()) return false;
    const auto& cells = rows.front().cells;
    return std::any_of(cells.begin(), cells.end(), [](const Cell& c) { return c.kind == CellKind::Text; });
}

std::string Table::columnName(std::int32_t column) const {
    if (!hasHeader()) return {};
    const Cell* c = find(rows.front(), column);
    return c ? cellText(*c) : std::string();
}

const Cell* Table::find(const Row& row, std::int32_t column) const {
    const auto it = std::lower_bound(row.cells.begin(), row.cells.end(), column,
                                     [](const Cell& c, std::int32_t col) { return c.column < col; });
    return it != row.cells.end() && it->column == column ? &*it : nullptr;
}

std::string Table::cellText(const Cell& cell) const {
    if (cell.kind == CellKind::Text) return texts[cell.text];
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, cell.number).ptr;
    std::string s(buffer, end);
    if (decimalMark != '.') std::replace(s.begin(), s.end(), '.', decimalMark);
    return s;
}

std::string columnLetters(std::int32_t column) {
    std::string s;
    for (std::int64_t c = static_cast<std::int64_t>(column) + 1; c > 0; c = (c - 1) / 26)
        s.insert(s.begin(), static_cast<char>('A' + (c - 1) % 26));
    return s;
}

std::string cellAddress(std::int32_t column, std::int64_t row) { return columnLetters(column) + std::to_string(row); }

std::optional<std::int32_t> columnFromLetters(std::string_view letters) {
    if (letters.empty() || letters.size() > 3) return std::nullopt;
    std::int32_t n = 0;
    for (char ch : letters) {
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        if (ch < 'A' || ch > 'Z') return std::nullopt;
        n = n * 26 + (ch - 'A' + 1);
    }
    if (n > kMaxColumns) return std::nullopt;
    return n - 1;
}

}  // namespace orva::sheets
