// File, Open in the main window's logic: the list, the reset of the panels,
// the number of classes, and the all-or-nothing load.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "app/johnson_controls.h"
#include "app/limits_controls.h"
#include "app/main_window_controls.h"
#include "app/normality_controls.h"
#include "app/orva_app.h"
#include "app/skewness_controls.h"
#include "core/numeric.h"
#include "support/random_data_file.h"
#include "support/temp_files.h"

namespace orva {
namespace {

using test::TempDir;

TEST(Open, ListsTheValuesAndTheFiveSummaryLines) {
    TempDir dir;
    OrvaApp app;
    app.Open_Click(dir.write("a.txt", "1.5,2.5\n3.5\n"));
    EXPECT_EQ(app.forms().lines(mainwin::kDataList),
              (std::vector<std::string>{"1.5", "2.5", "3.5", "Number of data=  3", "Mean Value=  2.5",
                                        "Std. deviation=  1", "Min Value=  1.5", "Max Value=  3.5"}));
    app.Open_Click(dir.write("b.txt", "-0.25\n0.75\n"));
    const auto& lines = app.forms().lines(mainwin::kDataList);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "-0.25");
    EXPECT_EQ(lines[3], "Mean Value=  .25");
    EXPECT_EQ(lines[5], "Min Value= -.25");

    app.Open_Click(dir.write("c.txt", test::numbers(1, 20)));
    EXPECT_EQ(app.forms().lines(mainwin::kDataList).size(), 25u);
    EXPECT_EQ(app.state().NumClassi, 6);
}

TEST(Open, ResetsEveryPanelAndChoosesTheClassesLast) {
    TempDir dir;
    OrvaApp app;
    Forms& f = app.forms();
    app.Open_Click(dir.write("a.txt", test::numbers(1, 60)));
    app.Label1_Click(3);
    for (int i = 0; i <= 5; ++i) app.Label2_Click(i);
    f.setText(chi2::kClasses, "12");
    f.setText(chi2::kLsl, "5");
    f.setText(wtest::kLevel, "99");
    f.setText(limits::kPopulation, "90");
    f.setText(limits::kBelow, "kept");
    f.setText(limits::kEta, "kept too");
    ASSERT_EQ(app.state().NumClassi, 12);
    ASSERT_EQ(app.state().LimInfSpec, 5.0f);
    app.state().LimSupSpec = 8;  // its field is empty: a load leaves it alone

    app.Open_Click(dir.write("b.txt", test::numbers(1, 19)));
    for (const char* frame : {submenu::kFrame, chi2::kFrame, wtest::kFrame, dprime::kFrame, skewness::kFrame,
                              johnson::kFrame, sb::kFrame, su::kFrame, sl::kFrame, limits::kFrame})
        EXPECT_FALSE(f.visible(frame)) << frame;
    EXPECT_TRUE(f.visible(menu::kFrame));
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(f.text(ctl(chi2::kFields, i)), "") << i;
    EXPECT_EQ(f.text(chi2::kDf), "-2");  // emptying Text1(0) ran its change handler
    EXPECT_EQ(f.text(wtest::kLevel), "95");
    EXPECT_EQ(f.text(limits::kConfidence), "95");
    EXPECT_EQ(f.text(limits::kPopulation), "90");
    EXPECT_EQ(f.text(limits::kBelow), "kept");
    EXPECT_EQ(f.text(limits::kEta), "kept too");
    for (const char* field : {wtest::kStatistic, dprime::kGuide, skewness::kCount, johnson::kBeta1, sb::kEps, su::kEta,
                              sl::kAbove, limits::kMean, limits::kCount})
        EXPECT_EQ(f.text(field), "") << field;
    EXPECT_EQ(app.state().LimInfSpec, 0.0f);
    EXPECT_EQ(app.state().LimSupSpec, 8.0f);
    EXPECT_EQ(app.state().NumClassi, 5);  // the table's value for N = 19, after the reset
    EXPECT_EQ(app.state().AsimmetriaFatta, 0);
}

TEST(Open, ARefusedFileChangesNothing) {
    TempDir dir;
    OrvaApp app;
    const std::string good = dir.write("good.txt", test::numbers(1, 30));
    app.Open_Click(good);
    app.Label1_Click(3);
    app.Label2_Click(0);
    app.forms().setText(chi2::kLsl, "3");
    const AnalysisState before = app.state();
    const std::vector<std::string> listBefore = app.forms().lines(mainwin::kDataList);

    struct Bad { const char* name; std::string content; };
    for (const Bad& bad : {Bad{"empty.txt", ""}, Bad{"one.txt", "42"}, Bad{"range.txt", "1,2,3,4e38,5"},
                           Bad{"sum.txt", "3e38,3e38,1"},
                           Bad{"unicode.txt", std::string("\xFF\xFE" "1\0\r\0\n\0" "2\0\r\0\n\0", 14)}}) {
        SCOPED_TRACE(bad.name);
        app.clearMessage();
        const std::string path = dir.write(bad.name, bad.content);
        app.Open_Click(path);
        EXPECT_NE(app.lastMessage().find(path), std::string::npos) << app.lastMessage();
        EXPECT_EQ(app.fileName(), good);
        EXPECT_EQ(app.forms().lines(mainwin::kDataList), listBefore);
        EXPECT_TRUE(app.forms().visible(chi2::kFrame));
        EXPECT_EQ(app.forms().text(chi2::kLsl), "3");
        EXPECT_EQ(app.state().Dati, before.Dati);
        EXPECT_EQ(app.state().NumDati, before.NumDati);
        EXPECT_EQ(app.state().ValMedio, before.ValMedio);
        EXPECT_EQ(app.state().DevStd, before.DevStd);
        EXPECT_EQ(app.state().NumClassi, before.NumClassi);
        EXPECT_EQ(app.state().LimInfSpec, 3.0f);
    }
    // A cancelled dialog changes nothing either.
    app.clearMessage();
    app.Open_Click("");
    EXPECT_EQ(app.lastMessage(), "");
    EXPECT_EQ(app.fileName(), good);
}

// A header is left out and named, and the fields read as 0 for want of a
// number are counted, for the note after the load; a refused file leaves the
// note of the data in force.
TEST(Open, NotesTheHeaderAndTheFieldsReadAsZero) {
    TempDir dir;
    OrvaApp app;
    app.Open_Click(dir.write("header.txt", "Riempimento %\n25.001\n\n25.007\n"));
    EXPECT_EQ(app.state().NumDati, 3.0f);
    EXPECT_EQ(app.forms().lines(mainwin::kDataList)[0], "25.001");
    EXPECT_EQ(app.forms().lines(mainwin::kDataList)[1], "0");
    EXPECT_EQ(app.loadNote(),
              "intestazione ignorata: «Riempimento %»; 1 campo non numerico letto come 0 (valore 2, riga 3)");
    app.Open_Click(dir.write("words.txt", "x\ny\n"));
    EXPECT_NE(app.lastMessage().find("non contiene alcun numero"), std::string::npos) << app.lastMessage();
    EXPECT_EQ(app.nonNumericFields().count, 1);
    EXPECT_EQ(app.headerLines(), std::vector<std::string>{"Riempimento %"});
    app.Open_Click(dir.write("clean.txt", "1.5 mm\n2.5 mm\n"));
    EXPECT_EQ(app.loadNote(), "");
    EXPECT_EQ(app.state().ValMedio, 2.0f);
}

// A file of numbers with a decimal comma: without a window it is refused,
// saying how the report reads it; the window asks, and reads it so or leaves
// everything as it was.
TEST(Open, NumbersWithADecimalCommaAreReadSoOnlyWhenTheUserSays) {
    struct Asking : AppHost {
        bool answer = false;
        std::vector<std::string> questions, messages;
        void showMessage(const std::string& text) override { messages.push_back(text); }
        bool askDecimalComma(const std::string& question) override {
            questions.push_back(question);
            return answer;
        }
        void quit() override {}
    };
    TempDir dir;
    const std::string good = dir.write("good.txt", test::numbers(1, 30));
    const std::string comma = dir.write("virgola.txt", "24,98\n25,01\n25,03\n24,99\n");
    OrvaApp app;
    app.Open_Click(good);
    app.Open_Click(comma);
    EXPECT_EQ(app.fileName(), good);
    EXPECT_NE(app.lastMessage().find("virgola decimale (per esempio «24,98»)"), std::string::npos) << app.lastMessage();
    EXPECT_NE(app.lastMessage().find("--decimal-comma"), std::string::npos) << app.lastMessage();

    Asking host;
    app.setHost(&host);
    app.clearMessage();
    app.Open_Click(comma);  // "Annulla"
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0].rfind("Le righe sembrano numeri con la virgola decimale (per esempio «24,98»).", 0), 0u)
        << host.questions[0];
    EXPECT_EQ(app.fileName(), good);
    EXPECT_EQ(app.state().NumDati, 30.0f);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(app.lastMessage(), "");

    host.answer = true;  // "Leggi con la virgola decimale"
    app.Open_Click(comma);
    EXPECT_EQ(app.fileName(), comma);
    EXPECT_EQ(app.state().NumDati, 4.0f);
    EXPECT_EQ(app.state().ValMin, 24.98f);
    EXPECT_EQ(app.state().ValMax, 25.03f);
    EXPECT_TRUE(host.messages.empty());
}

TEST(Open, ASmallerFileLeavesOlderValuesBeyondN) {
    TempDir dir;
    OrvaApp app;
    app.Open_Click(dir.write("a.txt", "1\n2\n3\n4\n"));
    app.Open_Click(dir.write("b.txt", "9\n8\n"));
    EXPECT_EQ(app.state().NumDati, 2.0f);
    EXPECT_EQ(app.state().Dati[3], 3.0f);
    EXPECT_EQ(app.state().ValMax, 9.0f);
    EXPECT_EQ(app.state().ValMedio, 8.5f);
}

TEST(Open, StartValuesBeforeAnyFile) {
    OrvaApp app;
    EXPECT_EQ(app.state().NumDati, 0.0f);
    EXPECT_EQ(app.state().NumClassi, 0);
    EXPECT_EQ(app.state().PiGreco, 3.1415927f);
    EXPECT_EQ(app.state().NumPassi, 1000.0f);
    EXPECT_EQ(app.forms().text(wtest::kLevel), "95");
    EXPECT_EQ(app.forms().text(limits::kConfidence), "95");
    EXPECT_EQ(app.forms().text(limits::kPopulation), "95");
    for (const char* hidden :
         {chi2::kChart, chi2::kMargin, limits::kChart, limits::kMargin, submenu::kFrame, chi2::kFrame, limits::kFrame})
        EXPECT_FALSE(app.forms().visible(hidden)) << hidden;
}

// Whatever File, Open is given, it is read or refused, promptly; a refused
// file leaves the data in force. Files that change while they are read are
// read as far as they go, or refused, never read for ever.
TEST(Open, AnyFileIsReadOrRefusedWithoutHarm) {
    TempDir dir;
    OrvaApp app;
    const std::string good = dir.write("good.txt", test::numbers(1, 30));
    std::string hundredThousand;
    for (int i = 1; i <= 100000; ++i) hundredThousand += std::to_string(i % 97) + "\n";
    std::string noise(300000, '\0');
    std::mt19937 rng(7);  // a seed whose first line holds a NUL byte
    for (char& c : noise) c = static_cast<char>(rng() & 0xff);
    ASSERT_NE(noise.substr(0, noise.find('\n')).find('\0'), std::string::npos);
    const test::RandomDataFile randomText = test::randomDataFile(11, 5000);

    struct Case {
        const char* what;
        std::function<std::string()> make;  // makes the file, returns its path
        long n;                              // the values read, or 0 when refused
        const char* reason;                  // part of the refusal
    };
    const Case cases[] = {
        {"empty", [&] { return dir.write("empty.txt", ""); }, 0, "vuoto"},
        {"one value", [&] { return dir.write("one.txt", "5\n"); }, 0, "un solo valore"},
        {"100000 values", [&] { return dir.write("full.txt", hundredThousand); }, 100000, ""},
        {"100001 values", [&] { return dir.write("over.txt", hundredThousand + "5\n"); }, 0, "più di 100000"},
        {"200 MB of digits", [&] {
             const auto p = dir.path() / "digits.txt";
             std::ofstream out(p, std::ios::binary);
             const std::string block(1 << 20, '7');
             for (int i = 0; i < 200; ++i) out << block;
             return p.string();
         }, 0, "supera il campo dei numeri a 32 bit"},
        {"random bytes, NUL among them", [&] { return dir.write("noise.bin", noise); }, 0, "non è un file di testo"},
        {"random text", [&] { return dir.write("random.txt", randomText.content); },
         static_cast<long>(randomText.values.size()), ""},
        {"UTF-16", [&] { return dir.write("utf16.txt", std::string("\xFF\xFE" "1\0\n\0" "2\0\n\0", 10)); }, 0,
         "UTF-16"},
        {"a folder", [&] { return dir.path().string(); }, 0, "è una cartella"},
        {"a FIFO nobody writes to", [&] {
             const std::string p = (dir.path() / "fifo").string();
             mkfifo(p.c_str(), 0600);
             return p;
         }, 0, "non è un file di dati ordinario"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app.Open_Click(good);
        app.clearMessage();
        const std::string path = c.make();
        app.Open_Click(path);
        if (c.n > 0) {
            EXPECT_EQ(app.state().NumDati, static_cast<float>(c.n)) << app.lastMessage();
            EXPECT_EQ(app.fileName(), path);
        } else {
            EXPECT_NE(app.lastMessage().find(path), std::string::npos) << app.lastMessage();
            EXPECT_NE(app.lastMessage().find(c.reason), std::string::npos) << app.lastMessage();
            EXPECT_EQ(app.fileName(), good);
            EXPECT_EQ(app.state().NumDati, 30.0f);
        }
    }

    // Without permission to read (root reads it all the same: then it loads).
    const std::string locked = dir.write("locked.txt", "1\n2\n3\n");
    ::chmod(locked.c_str(), 0);
    app.clearMessage();
    app.Open_Click(locked);
    if (::access(locked.c_str(), R_OK) != 0) {
        EXPECT_NE(app.lastMessage().find("non si può aprire"), std::string::npos) << app.lastMessage();
    } else {
        EXPECT_EQ(app.state().NumDati, 3.0f);
    }

    // A file written to, or cut short, while it is read: read as far as it
    // goes, or refused; never read for ever. What is read is the file as it
    // stood at some moment: its first values, then (growing) the pairs 1, 2
    // appended, or (shrinking) its first values, the last perhaps cut short.
    const std::string start = hundredThousand.substr(0, hundredThousand.rfind('\n', 200000) + 1);
    std::vector<float> startValues;
    for (std::size_t at = 0, next; (next = start.find('\n', at)) != std::string::npos; at = next + 1)
        startValues.push_back(std::stof(start.substr(at, next - at)));
    for (const bool grows : {true, false}) {
        SCOPED_TRACE(grows ? "growing" : "shrinking");
        const std::string path = dir.write("moving.txt", start);
        std::atomic<bool> done{false};
        std::thread other([&] {
            for (int i = 0; !done; ++i) {
                if (grows) std::ofstream(path, std::ios::app) << "1\n2\n";
                // Only ever shorter: a resize past the end would pad the file
                // with NUL bytes, which is another file than the one cut short.
                else std::filesystem::resize_file(
                    path, start.size() - std::min<std::size_t>(static_cast<std::size_t>(i) * 4099, start.size() - 1));
            }
        });
        int loaded = 0;
        for (int k = 0; k < 20; ++k) {
            app.clearMessage();
            app.Open_Click(path);
            if (!app.lastMessage().empty()) {
                // Refused for what it held at that moment, never for a read error.
                EXPECT_NE(app.lastMessage().find(path), std::string::npos) << app.lastMessage();
                EXPECT_EQ(app.lastMessage().find("errore di lettura"), std::string::npos) << app.lastMessage();
                continue;
            }
            ++loaded;
            const auto n = static_cast<std::size_t>(app.state().NumDati);
            const std::vector<float> read(app.state().Dati.begin() + 1, app.state().Dati.begin() + 1 + static_cast<long>(n));
            if (grows) {
                ASSERT_GE(n, startValues.size());
                EXPECT_TRUE(std::equal(startValues.begin(), startValues.end(), read.begin()));
                for (std::size_t i = startValues.size(); i < n; ++i) {
                    const float appended = (i - startValues.size()) % 2 == 0 ? 1.0f : 2.0f;
                    // The last value may be cut mid-append ("1\n2" read as far as "1\n").
                    if (read[i] != appended) ADD_FAILURE() << "value " << i + 1 << " is " << read[i];
                }
            } else {
                ASSERT_LE(n, startValues.size());
                EXPECT_TRUE(std::equal(read.begin(), read.end() - 1, startValues.begin()));
                // The last one may have lost its last digits: "45" read as "4".
                const std::string full = std::to_string(static_cast<int>(startValues[n - 1]));
                EXPECT_EQ(full.rfind(std::to_string(static_cast<int>(read[n - 1])), 0), 0u) << read[n - 1];
            }
        }
        EXPECT_GT(loaded, 0);
        done = true;
        other.join();
    }
}

}  // namespace
}  // namespace orva
