// The reading half of File, Open (app/open_read.h), which the window runs on
// a worker: what it leaves for the window's thread, its progress over a table
// of 100000 rows, its stop when the progress is cancelled; and the finishing
// half taking the sheet the column dialog has read without reading it again.
#include <gtest/gtest.h>

#include <vector>

#include "app/orva_app.h"
#include "support/temp_files.h"
#include "workbook/results_workbook.h"

namespace orva {
namespace {

// Records every share the reading reports; cancelled from the start when asked.
class RecordedProgress final : public Progress {
public:
    explicit RecordedProgress(bool cancel = false) : cancel_(cancel) {}
    void advance(double fraction) override { shares.push_back(fraction); }
    bool cancelled() const override { return cancel_; }
    std::vector<double> shares;

private:
    bool cancel_;
};

// n rows of three columns, ";" and decimal commas, and the values of column B.
std::string table(int n, std::vector<double>* values = nullptr) {
    std::string t = "Pezzo;Diametro;Lotto\n";
    for (int i = 1; i <= n; ++i) {
        const int tenThousandths = 250000 + (i * 37) % 500;
        const std::string d = std::to_string(tenThousandths);
        if (values) values->push_back(std::stod(d.substr(0, 2) + "." + d.substr(2)));
        t += std::to_string(i) + ";" + d.substr(0, 2) + "," + d.substr(2) + ";L1\n";
    }
    return t;
}

OpenRequest columnNamed(const char* name) {
    OpenRequest r;
    r.column = name;
    return r;
}
OpenRequest sheetNamed(const char* name) {
    OpenRequest r;
    r.sheet = name;
    return r;
}
OpenRequest withDecimalComma() {
    OpenRequest r;
    r.decimalComma = DecimalComma::Read;
    return r;
}

TEST(OpenRead, LeavesTheWindowOnlyWhatNeedsTheUser) {
    test::TempDir dir;
    struct Case {
        const char* name;
        std::string text;
        OpenRequest request;
        OpenRead::Next next;
        bool loaded;  // a data set read (for Next::Load)
    };
    const Case cases[] = {
        {"piano.txt", "1\n2\n3\n", {}, OpenRead::Next::Load, true},
        {"virgola.txt", "24,98\n25,01\n", {}, OpenRead::Next::AskComma, false},
        {"virgola_letta.txt", "24,98\n25,01\n", withDecimalComma(), OpenRead::Next::Load, true},
        {"tre.csv", table(3), {}, OpenRead::Next::ChooseColumn, false},
        {"tre_colonna.csv", table(3), columnNamed("Diametro"), OpenRead::Next::Load, true},
        {"tre_assente.csv", table(3), columnNamed("Altezza"), OpenRead::Next::Load, false},
        {"una.csv", "Diametro\n1\n2\n", {}, OpenRead::Next::Load, true},
        {"uno.txt", "7\n", {}, OpenRead::Next::Load, false},
    };
    for (const Case& c : cases) {
        const std::string path = dir.write(c.name, c.text);
        const OpenRead read = readForOpen(path, c.request, Progress::none());
        EXPECT_EQ(read.next, c.next) << c.name;
        EXPECT_EQ(read.name, path);
        if (c.next == OpenRead::Next::Load) {
            EXPECT_EQ(read.file.ok, c.loaded) << c.name << ": " << read.file.error;
        }
        if (c.next == OpenRead::Next::AskComma) {
            ASSERT_TRUE(read.withComma.has_value());
            EXPECT_EQ(read.withComma->exact, (std::vector<double>{24.98, 25.01}));
        }
        if (c.next == OpenRead::Next::ChooseColumn) {
            ASSERT_NE(read.table, nullptr);
            EXPECT_EQ(read.table->table.columnCount, 3);
        }
    }
    // A file that cannot be read: refused by its sentence, nothing else.
    const OpenRead gone = readForOpen((dir.path() / "assente.txt").string(), {}, Progress::none());
    EXPECT_EQ(gone.next, OpenRead::Next::Load);
    EXPECT_FALSE(gone.file.ok);
    EXPECT_NE(gone.file.error.find("assente.txt"), std::string::npos);
}

TEST(OpenRead, ATableOf100000RowsTellsItsProgressAndStopsWhenCancelled) {
    test::TempDir dir;
    std::vector<double> expected;
    const std::string csv = dir.write("grande.csv", table(100000, &expected));
    ResultsWorkbook book{"Dati", "Risultati", "Diametro", expected, {}, {}};
    const std::string xlsx = (dir.path() / "grande.xlsx").string();
    ASSERT_TRUE(writeResultsWorkbook(xlsx, book));

    for (const auto& [path, request] : {std::pair{csv, columnNamed("Diametro")}, std::pair{xlsx, OpenRequest{}}}) {
        RecordedProgress progress;
        const OpenRead read = readForOpen(path, request, progress);
        ASSERT_TRUE(read.file.ok) << path << ": " << read.file.error;
        EXPECT_EQ(read.file.exact, expected) << path;
        // Told along the way, never backwards, up to near the end.
        ASSERT_GE(progress.shares.size(), 10u) << path;
        for (std::size_t i = 1; i < progress.shares.size(); ++i)
            EXPECT_LE(progress.shares[i - 1], progress.shares[i]) << path << " at " << i;
        EXPECT_GT(progress.shares.back(), 0.9) << path;
        EXPECT_LE(progress.shares.back(), 1.0) << path;

        RecordedProgress stopped(true);
        EXPECT_THROW(readForOpen(path, request, stopped), Cancelled) << path;
    }
    // The clipboard's column too.
    std::string column = "Diametro\n";
    for (double x : expected) column += std::to_string(x) + "\n";
    RecordedProgress stopped(true);
    EXPECT_THROW(readClipboard(column, stopped), Cancelled);
}

// The column dialog read the sheet it shows: the choice carries it, and
// the finishing half loads it without reading the file again.
TEST(OpenRead, TheSheetTheHostReadIsNotReadAgain) {
    test::TempDir dir;
    // The results sheet holds two columns: File, Open of it asks for one.
    ResultsWorkbook book{"Dati", "Risultati", "Diametro", {1.5, 2.5, 3.5}, {},
                         {{"Titolo", {"Grandezza", "Valore"}, {{std::string("media"), 2.5}}}}};
    const std::string xlsx = (dir.path() / "due.xlsx").string();
    ASSERT_TRUE(writeResultsWorkbook(xlsx, book));

    struct Host final : AppHost {
        void showMessage(const std::string& text) override { messages.push_back(text); }
        bool askDecimalComma(const std::string&) override { return false; }
        void quit() override {}
        bool choosesColumns() const override { return true; }
        std::optional<ColumnChoice> chooseColumn(const std::string&, std::shared_ptr<const sheets::TableRead>,
                                                 const SheetReader& readSheet) override {
            auto shown = std::make_shared<const sheets::TableRead>(readSheet("Dati", Progress::none()));
            return ColumnChoice{"Dati", 0, shown};
        }
        std::vector<std::string> messages;
    } host;
    OrvaApp app;
    app.setHost(&host);
    OpenRead read = readForOpen(xlsx, sheetNamed("Risultati"), Progress::none());
    ASSERT_EQ(read.next, OpenRead::Next::ChooseColumn);
    int reads = 0;
    read.readSheet = [reads = &reads, inner = read.readSheet](const std::string& sheet, Progress& p) {
        ++*reads;
        return inner(sheet, p);
    };
    // The column is taken from the host's table by a reading of its own,
    // which the window runs on a worker.
    std::optional<OpenReader> more = app.finishOpen(std::move(read));
    ASSERT_TRUE(more.has_value());
    EXPECT_TRUE(app.values().empty());
    EXPECT_FALSE(app.finishOpen((*more)(Progress::none())).has_value());
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(reads, 1);  // the host's own reading, and no other
    EXPECT_EQ(std::vector<double>(app.values().begin(), app.values().end()), (std::vector<double>{1.5, 2.5, 3.5}));
}

}  // namespace
}  // namespace orva
