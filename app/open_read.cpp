/*
 * Reads what File, Open or Ctrl+V brings in and checks it without changing the application.
 * `readForOpen` reads the bytes and decides whether they form a table or a plain file. It then
 * returns either a finished data set (loaded or refused) or a stop at a question: the decimal
 * comma, or which column to take. For a column question it also returns what the window needs to
 * continue. `chosenColumn` packs the reading left after that answer into a callable for a worker.
 * Telling the format uses the first 30% of the progress, and reading the sheet uses the rest.
 */
#include "app/open_read.h"

#include "app/table_sentences.h"
#include "sheets/column.h"

namespace orva {

namespace {

// The shares of the progress: telling a text table from a plain file walks
// the text up to twice, reading it as a table three times.
constexpr double kFormatKnown = 0.3;

// Every result is built here with `next` left at Load; a caller that stops at a question sets
// `next` and the matching fields afterwards.
OpenRead loaded(std::string name, DataFileResult file, std::string note = {}) {
    OpenRead out;
    out.name = std::move(name);
    out.file = std::move(file);
    out.note = std::move(note);
    return out;
}

}  // namespace

DataFileResult refusedFile(const std::string& path, const std::string& sentence) {
    DataFileResult refused;
    refused.error = fileRefusalMessage(path, sentence);
    return refused;
}

OpenRead readForOpen(const std::string& path, const OpenRequest& request, Progress& progress) {
    FileBytes read = readFileBytes(path);
    if (!read.ok) {
        DataFileResult refused;
        refused.error = std::move(read.error);
        return loaded(path, std::move(refused));
    }
    // Throws Cancelled before the format walk when the user has already cancelled, so a cancelled
    // open never reads the text.
    checkCancelled(progress);
    // Shared with the reader of another sheet, which may outlive this call.
    const auto bytes = std::make_shared<const std::string>(std::move(read.bytes));
    ProgressStage telling(progress, 0, kFormatKnown), reading(progress, kFormatKnown, 1);
    sheets::TableFormat format = sheets::tableFormat(path, *bytes, telling);
    // When the bytes do not look like a table but the request asks for one, the format is taken
    // from the path alone.
    if (format == sheets::TableFormat::None && request.asTable) format = sheets::tableFormatForColumn(path);
    if (format == sheets::TableFormat::None) {
        OpenRead out = loaded(path, readDataText(*bytes, path, request.decimalComma));
        // Both readings are returned, so the window can act on either answer without reading the
        // file again.
        if (out.file.decimalComma) {
            out.next = OpenRead::Next::AskComma;
            out.withComma = readDataText(*bytes, path, DecimalComma::Read);
        }
        return out;
    }

    // Path and format are captured by value and the bytes by shared pointer, so this reader still
    // works after readForOpen returns.
    SheetReader readSheet = [path, bytes, format](const std::string& sheet, Progress& p) {
        return sheets::readTable(path, *bytes, format, sheet, p);
    };
    auto table = std::make_shared<const sheets::TableRead>(readSheet(request.sheet, reading));
    if (table->refusal) return loaded(path, refusedFile(path, tableRefusalReason(table->refusal)));
    // Column 0 stays only when the request names no column and the table has at most one.
    std::int32_t column = 0;
    if (request.column) {
        const sheets::ColumnFound found = sheets::findColumn(table->table, *request.column);
        if (found.refusal) return loaded(path, refusedFile(path, tableRefusalReason(found.refusal)));
        column = found.column;
    } else if (table->table.columnCount > 1) {
        OpenRead out = loaded(path, {});
        out.next = OpenRead::Next::ChooseColumn;
        out.table = std::move(table);
        out.readSheet = std::move(readSheet);
        return out;
    }
    TableDataSet set = columnDataSet(*table, column, path);
    return loaded(path, std::move(set.data), std::move(set.note));
}

OpenReader chosenColumn(std::string path, std::shared_ptr<const sheets::TableRead> table, std::string sheet,
                        std::int32_t column, SheetReader readSheet) {
    return [path = std::move(path), table = std::move(table), sheet = std::move(sheet), column,
            readSheet = std::move(readSheet)](Progress& progress) mutable {
        // The last hold of the table, released here at the end.
        std::shared_ptr<const sheets::TableRead> taken = std::move(table);
        // The held table is reused only when the chosen sheet is the one already read; otherwise
        // that sheet is read again under this progress.
        if (!taken || taken->sheet != sheet)
            taken = std::make_shared<const sheets::TableRead>(readSheet(sheet, progress));
        if (taken->refusal) return loaded(path, refusedFile(path, tableRefusalReason(taken->refusal)));
        TableDataSet set = columnDataSet(*taken, column, path);
        return loaded(path, std::move(set.data), std::move(set.note));
    };
}

OpenRead readClipboard(std::string_view text, Progress& progress) {
    TableDataSet set = clipboardDataSet(text, progress);
    return loaded(kClipboardName, std::move(set.data), std::move(set.note));
}

}  // namespace orva
