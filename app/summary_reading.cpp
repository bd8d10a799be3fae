#include "app/summary_reading.h"

#include <map>

#include "app/table_load.h"
#include "app/table_sentences.h"
#include "core/data_set.h"
#include "sheets/column.h"

namespace orva {

namespace {

CharacteristicData refused(const std::string& path, const std::string& column, const std::string& reason) {
    CharacteristicData d;
    d.column = column;
    d.data.error = fileRefusalMessage(path, reason);
    return d;
}

// The names of a table's columns: the header's, or the letters without one;
// a header given twice takes its letters too ("Diametro (B)").
std::vector<std::string> columnNames(const sheets::Table& table) {
    std::vector<std::string> names;
    std::map<std::string, int> uses;
    for (std::int32_t c = 0; c < table.columnCount; ++c) {
        names.push_back(table.columnName(c));
        ++uses[names.back()];
    }
    for (std::int32_t c = 0; c < table.columnCount; ++c) {
        std::string& name = names[static_cast<std::size_t>(c)];
        if (name.empty()) name = sheets::columnLetters(c);
        else if (uses[name] > 1) name += " (" + sheets::columnLetters(c) + ")";
    }
    return names;
}

// Whether any row below the header holds a cell in the column.
bool holdsCells(const sheets::Table& table, std::int32_t column) {
    for (std::size_t r = table.hasHeader() ? 1 : 0; r < table.rows.size(); ++r)
        if (table.find(table.rows[r], column)) return true;
    return false;
}

}  // namespace

std::vector<CharacteristicData> readCharacteristics(const std::string& path, const SummaryColumns& request) {
    std::vector<CharacteristicData> out;
    FileBytes bytes = readFileBytes(path);
    if (!bytes.ok) {
        DataFileResult refused;
        refused.error = std::move(bytes.error);
        out.push_back({{}, std::move(refused)});
        return out;
    }
    const bool columnsNamed = !request.columns.empty();
    sheets::TableFormat format = sheets::tableFormat(path, bytes.bytes);
    if (format == sheets::TableFormat::None && columnsNamed) format = sheets::tableFormatForColumn(path);
    if (format == sheets::TableFormat::None) {
        CharacteristicData d{{}, readDataText(bytes.bytes, path)};
        checkedStatistics(d.data, path);
        out.push_back(std::move(d));
        return out;
    }

    const sheets::TableRead table = sheets::readTable(path, bytes.bytes, format, request.sheet);
    bytes = {};
    if (table.refusal) {
        out.push_back(refused(path, {}, tableRefusalReason(table.refusal)));
        return out;
    }
    auto take = [&](std::int32_t column, const std::string& name) {
        CharacteristicData d{name, columnDataSet(table, column, path).data};
        checkedStatistics(d.data, path);
        out.push_back(std::move(d));
    };
    if (columnsNamed) {
        const std::vector<std::string> names = columnNames(table.table);
        for (const std::string& wanted : request.columns) {
            const sheets::ColumnFound found = sheets::findColumn(table.table, wanted);
            if (found.refusal) out.push_back(refused(path, wanted, tableRefusalReason(found.refusal)));
            else take(found.column, names[static_cast<std::size_t>(found.column)]);
        }
    } else if (table.table.columnCount <= 1) {
        take(0, {});  // the file's only column is the file itself, as File, Open takes it
    } else {
        const std::vector<std::string> names = columnNames(table.table);
        for (std::int32_t c = 0; c < table.table.columnCount; ++c)
            if (holdsCells(table.table, c)) take(c, names[static_cast<std::size_t>(c)]);
    }
    return out;
}

}  // namespace orva
