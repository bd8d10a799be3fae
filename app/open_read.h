// The reading half of File, Open and of Ctrl+V in the data list: the file's
// bytes, a plain file's values, a table's sheet and, when the column is known
// without asking, the column's values, all read and checked with no question
// asked and nothing changed. It may take long (a table of 100000 rows takes
// tens of milliseconds), so the window runs it on a worker and hands what it
// read to OrvaApp::finishOpen on its own thread; the report runs both at
// once (OrvaApp::Open_Click).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/table_load.h"
#include "core/data_file.h"
#include "core/progress.h"
#include "sheets/table_file.h"

namespace orva {

// Another sheet of the file being opened, read on the user's choice: on any
// thread, as long as its progress is watched.
using SheetReader = std::function<sheets::TableRead(const std::string& sheet, Progress& progress)>;

struct OpenRead;
// Reading still to do, on any thread, once the user has answered.
using OpenReader = std::function<OpenRead(Progress& progress)>;

struct OpenRead {
    std::string name;  // the file's path, or the clipboard's name
    // What is left to do on the window's thread, and with what.
    enum class Next {
        Load,          // a data set read (or refused): `file`, `note`
        AskComma,      // a plain file that looks written with a decimal comma: `file` refused, `withComma` read so
        ChooseColumn,  // a table of several columns, none asked for: `table`, `readSheet`
    } next = Next::Load;
    DataFileResult file;
    std::string note;  // where a table's values came from
    std::optional<DataFileResult> withComma;
    std::shared_ptr<const sheets::TableRead> table;
    SheetReader readSheet;
};

// File, Open's reading of `path` as `request` asks. Throws Cancelled when
// `progress` is cancelled; every refusal is a data set refused (`file`).
OpenRead readForOpen(const std::string& path, const OpenRequest& request, Progress& progress);

// The column `column` of the table the user chose it in (`table`, the
// sheet `sheet`: read again by `readSheet` when `table` is of another
// sheet), taken and checked. The table goes with the reading: its cells
// are let go where the reading runs, not on the window's thread.
OpenReader chosenColumn(std::string path, std::shared_ptr<const sheets::TableRead> table, std::string sheet,
                        std::int32_t column, SheetReader readSheet);

// Ctrl+V's reading of the clipboard's text (app/table_load.h).
OpenRead readClipboard(std::string_view text, Progress& progress);

// The refusal of a file with one sentence: 'Il file "…" non è stato caricato: …'.
DataFileResult refusedFile(const std::string& path, const std::string& sentence);

}  // namespace orva
