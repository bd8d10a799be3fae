#include "app/table_load.h"

#include <cfloat>
#include <algorithm>
#include <cmath>

#include "app/table_sentences.h"
#include "core/state.h"
#include "sheets/column.h"
#include "sheets/text_table.h"

namespace orva {

namespace {

// The largest magnitude that rounds to a finite 32-bit float: FLT_MAX plus
// half its last unit (2^103) rounds up to infinity, anything below it down
// to FLT_MAX.
const double kMaxFloatMagnitude = std::nextafter(static_cast<double>(FLT_MAX) + 0x1p103, 0.0);

std::string emptyCellsNote(const sheets::ColumnValues& v) {
    if (v.emptyCells == 0) return {};
    if (v.emptyCells == 1) return "1 cella vuota saltata (" + v.firstEmpty + ")";
    return std::to_string(v.emptyCells) + " celle vuote saltate (la prima: " + v.firstEmpty + ")";
}

}  // namespace

TableDataSet columnDataSet(const sheets::TableRead& read, std::int32_t column, const std::string& source) {
    TableDataSet out;
    const sheets::ColumnValues v = sheets::takeColumn(read.table, {column, kMaxDati, kMaxFloatMagnitude});
    if (v.refusal) {
        out.data.error = tableRefusalMessage(source, v.refusal);
        return out;
    }
    DataFileResult& d = out.data;
    d.values.reserve(v.values.size() + 1);
    d.values.push_back(0.0f);  // index 0 is never used
    for (double x : v.values) d.values.push_back(static_cast<float>(x));
    d.exact = v.values;
    d.ok = true;
    out.note = "colonna " + sheets::columnLabel(read.table, column);
    if (!read.sheet.empty() && read.sheets.size() > 1) out.note += " del foglio " + quotedText(read.sheet);
    if (const std::string empty = emptyCellsNote(v); !empty.empty()) out.note += ", " + empty;
    return out;
}

TableDataSet clipboardDataSet(std::string_view text) {
    sheets::TableRead read;
    sheets::TextTableRead t = sheets::readTextTable(text, sheets::TextTableName::Tsv);
    TableDataSet out;
    const std::string source = "Gli appunti non sono stati caricati: ";
    if (t.refusal) {
        out.data.error = source + tableRefusalReason(t.refusal);
        return out;
    }
    if (t.table.columnCount > 1) {
        out.data.error = source + "contengono " + std::to_string(t.table.columnCount) +
                         " colonne; copiare una colonna sola.";
        return out;
    }
    read.table = std::move(t.table);
    out = columnDataSet(read, 0, kClipboardName);
    if (!out.data.ok) {
        // The sentence of a file, said of the clipboard.
        const std::string prefix = std::string("Il file \"") + kClipboardName + "\" non è stato caricato: ";
        if (out.data.error.starts_with(prefix)) out.data.error = source + out.data.error.substr(prefix.size());
        return out;
    }
    if (!read.table.hasHeader()) {
        // Only the empty cells are worth a word: the column is the clipboard.
        const std::string column = "colonna " + sheets::columnLabel(read.table, 0);
        out.note.erase(0, std::min(out.note.size(), column.size() + 2));
    }
    return out;
}

std::string severalColumnsSentence(const sheets::Table& table) {
    std::string names;
    for (std::int32_t c = 0; c < table.columnCount && c < 12; ++c)
        names += (c ? ", " : "") + sheets::columnLabel(table, c);
    if (table.columnCount > 12) names += ", …";
    return "è una tabella di " + std::to_string(table.columnCount) + " colonne (" + names +
           "): indicare quale leggere con --column NOME o NUMERO.";
}

}  // namespace orva
