#include "sheets/table_file.h"

#include "sheets/archive_table.h"
#include "sheets/text_table.h"

namespace orva::sheets {

namespace {

bool hasExtension(std::string_view path, std::string_view extension) {
    if (path.size() < extension.size()) return false;
    const std::string_view tail = path.substr(path.size() - extension.size());
    for (std::size_t i = 0; i < tail.size(); ++i) {
        char c = tail[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != extension[i]) return false;
    }
    return true;
}

TextTableName textName(std::string_view path) {
    if (hasExtension(path, ".csv")) return TextTableName::Csv;
    if (hasExtension(path, ".tsv")) return TextTableName::Tsv;
    return TextTableName::Other;
}

}  // namespace

TableFormat tableFormatForColumn(std::string_view path) {
    if (hasExtension(path, ".xlsx")) return TableFormat::Xlsx;
    if (hasExtension(path, ".ods")) return TableFormat::Ods;
    return TableFormat::Text;
}

TableFormat tableFormat(std::string_view path, std::string_view bytes) {
    const TableFormat byName = tableFormatForColumn(path);
    if (byName != TableFormat::Text) return byName;
    return isTextTable(bytes, textName(path)) ? TableFormat::Text : TableFormat::None;
}

TableRead readTable(std::string_view path, std::string_view bytes, TableFormat format, std::string_view sheet) {
    TableRead out;
    out.format = format;
    if (format == TableFormat::Xlsx || format == TableFormat::Ods) {
        SheetRead s = format == TableFormat::Xlsx ? readXlsx(bytes, sheet) : readOds(bytes, sheet);
        out.table = std::move(s.table);
        out.refusal = std::move(s.refusal);
        out.sheet = std::move(s.sheet);
        out.sheets = std::move(s.sheets);
        return out;
    }
    TextTableRead t = readTextTable(bytes, textName(path));
    out.table = std::move(t.table);
    out.refusal = std::move(t.refusal);
    return out;
}

}  // namespace orva::sheets
