// Loads read on a worker: File, Open of a table of 100000 rows leaves the
// window free while it is read, with its progress and "Annulla" once it
// lasts; "Annulla" drops what was read and keeps the data set in use; a
// second load requested while one is read replaces it.
//
// The tests hold a load at a gate wrapped around the window's own reader
// (readForOpen), so that they look at the window while the load runs; the
// reading itself is the window's.
#include <QPushButton>
#include <QThreadPool>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include "support/temp_files.h"
#include "ui/busy_row.h"
#include "ui/recent_files.h"
#include "window_fixture.h"

namespace orva::test {
namespace {

// A table of `rows` rows as a measuring machine exports it: a header, three
// columns separated by ";", decimal commas; the values of its column B.
struct TableFile {
    std::string text;
    std::vector<double> diametro;
};
TableFile measurementTable(int rows) {
    TableFile t;
    t.text = "Pezzo;Diametro;Operatore\n";
    for (int i = 1; i <= rows; ++i) {
        // 25 + i·0.0001 mod 0.05, four decimals: exact in the text, and
        // converted by the same rule as the table's reader (the nearest double).
        const int tenThousandths = 250000 + (i * 37) % 500;
        const std::string digits = std::to_string(tenThousandths);
        const std::string pointed = digits.substr(0, 2) + "." + digits.substr(2);
        t.diametro.push_back(std::stod(pointed));
        t.text += std::to_string(i) + ";" + digits.substr(0, 2) + "," + digits.substr(2) + ";Rossi\n";
    }
    return t;
}

// Holds every load at its start until opened, and says what it saw.
struct Gate {
    std::atomic<bool> open{false};
    std::atomic<int> started{0};
    std::atomic<int> abandoned{0};  // loads that saw their progress cancelled at the gate
    std::mutex mutex;
    std::set<std::thread::id> threads;
};

class LoadWindow : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        w->setColumnChooser([](const QString&, std::shared_ptr<const sheets::TableRead>, const SheetReader&) {
            return std::optional<AppHost::ColumnChoice>(AppHost::ColumnChoice{"", 1});
        });
    }
    void TearDown() override {
        gate.open = true;
        QThreadPool::globalInstance()->waitForDone();
        WindowTest::TearDown();
    }
    void holdLoads() {
        w->setFileReader([this](const std::string& path, const OpenRequest& request, Progress& progress) {
            ++gate.started;
            {
                const std::lock_guard lock(gate.mutex);
                gate.threads.insert(std::this_thread::get_id());
            }
            while (!gate.open) {
                if (progress.cancelled()) {
                    ++gate.abandoned;
                    throw Cancelled{};
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return readForOpen(path, request, progress);
        });
    }
    // Every worker done and every event it posted delivered.
    void drainWorkers() {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
    std::vector<double> values() const { return {w->app().values().begin(), w->app().values().end()}; }
    ui::BusyRow* busyRow() const { return qobject_cast<ui::BusyRow*>(w->loadAnnulla()->parentWidget()); }

    Gate gate;
    TempDir dir;
};

TEST_F(LoadWindow, ATableIsReadOnAWorkerWhileTheWindowGoesOn) {
    const TableFile table = measurementTable(100000);
    const QString path = QString::fromStdString(dir.write("grande.csv", table.text));
    holdLoads();
    w->openFile(path);
    // The handler has returned with the load under way and nothing changed.
    EXPECT_TRUE(w->loading());
    EXPECT_TRUE(values().empty());
    EXPECT_EQ(w->loadStatus(), QString());
    // Once it lasts, its sign and "Annulla" show; the window answers meanwhile.
    QTRY_VERIFY_WITH_TIMEOUT(w->loadAnnulla()->isVisible(), 5000);
    EXPECT_TRUE(busyRow()->isVisible());
    press("Label1(3)");
    EXPECT_TRUE(w->loading());

    gate.open = true;
    w->waitForLoad();
    EXPECT_FALSE(w->loading());
    EXPECT_FALSE(busyRow()->isVisible());
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
    EXPECT_EQ(values(), table.diametro);
    EXPECT_EQ(w->loadStatus(), QStringLiteral("grande.csv: 100000 valori — colonna «Diametro» (B)"));
    EXPECT_EQ(w->recentFiles()->files(), QStringList{path});
    const std::lock_guard lock(gate.mutex);
    ASSERT_EQ(gate.threads.size(), 1u);
    EXPECT_NE(*gate.threads.begin(), std::this_thread::get_id());
}

TEST_F(LoadWindow, AnnullaDropsTheLoadAndKeepsTheDataSetInUse) {
    w->openFile(kExampleFile);
    w->waitForLoad();
    const std::vector<double> before = values();
    ASSERT_EQ(before.size(), 150u);
    const QString status = w->loadStatus();

    holdLoads();
    const QString path = QString::fromStdString(dir.write("grande.csv", measurementTable(100000).text));
    w->openFile(path);
    QTRY_VERIFY_WITH_TIMEOUT(w->loadAnnulla()->isVisible(), 5000);
    QTest::mouseClick(w->loadAnnulla(), Qt::LeftButton);
    // At once: nothing busy, nothing changed.
    EXPECT_FALSE(w->loading());
    EXPECT_FALSE(busyRow()->isVisible());
    // The worker stops at its next look at the progress; nothing it read arrives.
    QTRY_COMPARE_WITH_TIMEOUT(gate.abandoned.load(), 1, 5000);
    gate.open = true;
    drainWorkers();
    EXPECT_EQ(values(), before);
    EXPECT_EQ(w->loadStatus(), status);
    EXPECT_EQ(w->recentFiles()->files(), QStringList{kExampleFile});
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();

    // A load read to its end after an "Annulla" that came too late for the
    // worker is dropped as well: the reading was let go, not its result kept.
    gate.open = true;
    w->openFile(path);
    w->cancelLoad();
    drainWorkers();
    EXPECT_EQ(values(), before);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(LoadWindow, ASecondLoadRequestedWhileOneIsReadReplacesIt) {
    holdLoads();
    const QString first = QString::fromStdString(dir.write("grande.csv", measurementTable(100000).text));
    const QString second = QString::fromStdString(dir.write("piccolo.txt", "24.5\n25.5\n26\n"));
    w->openFile(first);
    w->openFile(second);
    EXPECT_TRUE(w->loading());
    // The first is let go at once, the second goes on.
    QTRY_COMPARE_WITH_TIMEOUT(gate.abandoned.load(), 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(gate.started.load(), 2, 5000);
    gate.open = true;
    w->waitForLoad();
    drainWorkers();
    EXPECT_EQ(values(), (std::vector<double>{24.5, 25.5, 26}));
    EXPECT_EQ(w->loadStatus(), QStringLiteral("piccolo.txt: 3 valori"));
    EXPECT_EQ(w->recentFiles()->files(), QStringList{second});
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();

    // A refused second load leaves the data set in use, not the first's.
    const QString refused = QString::fromStdString(dir.write("uno.txt", "7\n"));
    gate.open = false;
    w->openFile(first);
    w->openFile(refused);
    gate.open = true;
    w->waitForLoad();
    drainWorkers();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().contains("uno.txt")) << messages.front().toStdString();
    EXPECT_EQ(values(), (std::vector<double>{24.5, 25.5, 26}));
}

}  // namespace
}  // namespace orva::test
