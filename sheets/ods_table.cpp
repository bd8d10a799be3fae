// The cells of a table of an .ods spreadsheet (OpenDocument 1.2 Part 1:
// §9.1 tables, rows and cells, §19.385 office:value-type, §6.1 paragraph
// text with text:s, text:tab and text:line-break).
#include <algorithm>
#include <charconv>

#include "sheets/archive_table.h"
#include "sheets/table_builder.h"
#include "sheets/xml_part.h"
#include "sheets/zip_archive.h"

namespace orva::sheets {

namespace {

// Blanks that text:s stands for: its count, within reason (a count of a
// billion in a few bytes would otherwise make a text of a gigabyte).
constexpr std::int64_t kMaxSpaces = 1000;

std::int64_t repeated(pugi::xml_node node, std::string_view attribute) {
    const long long n = attributeNamed(node, attribute).as_llong(1);
    return n < 1 ? 1 : n;
}

// The text of a paragraph as the spreadsheet shows it: its characters, the
// blanks and tabs and line breaks its elements stand for; notes left out.
void paragraphText(pugi::xml_node node, std::string& out) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
            out += c.value();
            continue;
        }
        if (c.type() != pugi::node_element) continue;
        const std::string_view name = localName(c.name());
        if (name == "s") {
            out.append(static_cast<std::size_t>(std::clamp<std::int64_t>(repeated(c, "c"), 1, kMaxSpaces)), ' ');
        } else if (name == "tab") {
            out += '\t';
        } else if (name == "line-break") {
            out += '\n';
        } else if (name != "note" && name != "annotation") {
            paragraphText(c, out);
        }
    }
}

std::string cellText(pugi::xml_node cell) {
    std::string s;
    for (pugi::xml_node p = cell.first_child(); p; p = p.next_sibling()) {
        if (p.type() != pugi::node_element || localName(p.name()) != "p") continue;
        if (!s.empty()) s += '\n';
        paragraphText(p, s);
    }
    return s;
}

class TableCells {
public:
    explicit TableCells(Refusal& refusal) : refusal_(refusal) {}

    // The rows of a table, and of the groups that hold rows (header rows,
    // row groups).
    bool rows(pugi::xml_node parent) {
        for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling()) {
            if (n.type() != pugi::node_element) continue;
            const std::string_view name = localName(n.name());
            if (name == "table-row") {
                if (!row(n)) return false;
            } else if (name == "table-header-rows" || name == "table-row-group" || name == "table-rows") {
                if (!rows(n)) return false;
            }
        }
        return true;
    }

    Table take() { return builder_.take('.'); }

private:
    bool row(pugi::xml_node row) {
        // Rows past the last a spreadsheet can have are only the empty
        // rows it writes to fill the sheet.
        const std::int64_t times = std::min(repeated(row, "number-rows-repeated"), kMaxRows + 1 - next_);
        if (times <= 0) return true;
        const std::int64_t number = next_;
        next_ += times;
        builder_.beginRow(number);
        std::int64_t column = 0;
        for (pugi::xml_node c = row.first_child(); c && column < kMaxColumns; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) continue;
            const std::string_view name = localName(c.name());
            if (name != "table-cell" && name != "covered-table-cell") continue;
            const std::int64_t across = std::min<std::int64_t>(repeated(c, "number-columns-repeated"), kMaxColumns - column);
            if (!cell(c, static_cast<std::int32_t>(column), across)) return tooMany();
            column += across;
        }
        const Row& built = builder_.currentRow();
        if (built.cells.empty()) return true;
        if (built.cells.size() * static_cast<std::uint64_t>(times - 1) >
            static_cast<std::uint64_t>(kMaxFilledCells))
            return tooMany();
        const Row copy = built;
        for (std::int64_t k = 1; k < times; ++k)
            if (!builder_.addRowCopy(number + k, copy)) return tooMany();
        return true;
    }

    // One cell, repeated across `across` columns from `column`.
    bool cell(pugi::xml_node c, std::int32_t column, std::int64_t across) {
        const std::string_view type = attributeNamed(c, "value-type").as_string();
        std::optional<double> number;
        if (type == "float" || type == "percentage" || type == "currency")
            number = fieldNumber(attributeNamed(c, "value").as_string(), '.');
        std::string text;
        if (!number) {
            text = cellText(c);
            if (text.empty() && type == "boolean")
                text = attributeNamed(c, "boolean-value").as_string();
            if (trimBlanks(text).empty()) return true;
        }
        if (builder_.filledCells() + across > kMaxFilledCells) return false;
        for (std::int64_t k = 0; k < across; ++k) {
            const auto col = static_cast<std::int32_t>(column + k);
            if (!(number ? builder_.addNumber(col, *number) : builder_.addText(col, text))) return false;
        }
        return true;
    }

    bool tooMany() {
        refusal_.problem = Problem::TooManyCells;
        refusal_.number = kMaxFilledCells;
        return false;
    }

    Refusal& refusal_;
    TableBuilder builder_;
    std::int64_t next_ = 1;
};

}  // namespace

SheetRead readOds(std::string_view bytes, std::string_view sheet) {
    SheetRead out;
    Refusal& refusal = out.refusal;
    ZipArchive zip(bytes, refusal);
    if (refusal) return out;
    XmlPart content;
    if (!content.load(zip, "content.xml", refusal)) return out;

    const pugi::xml_node body = childNamed(content.document.document_element(), "body");
    const pugi::xml_node spreadsheet = childNamed(body, "spreadsheet");
    std::vector<pugi::xml_node> tables;
    for (pugi::xml_node t = spreadsheet.first_child(); t; t = t.next_sibling()) {
        if (t.type() != pugi::node_element || localName(t.name()) != "table") continue;
        tables.push_back(t);
        out.sheets.emplace_back(attributeNamed(t, "name").as_string());
    }
    const auto chosen = pickSheet(out, sheet);
    if (!chosen) return out;
    TableCells cells(refusal);
    if (!cells.rows(tables[*chosen])) return out;
    keepTable(out, cells.take());
    return out;
}

}  // namespace orva::sheets
