// The base of the result windows on the offscreen platform, with an analysis
// of the test's own whose job waits until the test lets it go: the busy bar,
// its progress and "Annulla" appear once the work passes 0.2 s and not
// before, "Annulla" stops the work and shows nothing of it, a fault in the
// work is one message at the event boundary, a quick job needs no worker,
// and a window closed while its job runs goes without waiting for it. With
// an analysis of figures, two charts and a table of rows: a refusal, before
// the work or of its result, greys what was shown before; new data empty the
// figures, or compute them again at once when they are few, also when they
// come while a job runs.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "app/forms.h"
#include "core/fault.h"
#include "support/temp_files.h"
#include "ui/result_window.h"
#include "window_fixture.h"

namespace orva::ui {
namespace {

// What the job does when it runs.
struct Gate {
    std::atomic<bool> open{false};     // the test lets the job end
    std::atomic<bool> started{false};  // the job is running
    std::atomic<bool> fault{false};    // the job meets a fault instead
    std::atomic<bool> overflow{false};  // a library the job calls raises its own error instead
    std::atomic<bool> quick{false};    // the job is small enough for the window's thread
    std::atomic<int> computed{0};      // jobs that have run
};

class WaitingAnalysis final : public AnalysisController {
public:
    WaitingAnalysis(OrvaApp& app, Gate& gate) : AnalysisController(app), gate_(gate) {}
    static std::vector<ReportOption> reportOptions() { return {}; }

    std::string key() const override { return "waiting"; }
    std::string window() const override { return "TestForm"; }
    std::string title() const override { return "Analisi di prova"; }
    std::string menuText() const override { return "Analisi di prova"; }
    std::string faultContext() const override { return "nell'analisi di prova"; }
    std::string calcolaControl() const override { return "TestForm.Command1"; }

    void declare(Forms& f) override {
        Control w;
        w.name = "TestForm";
        w.kind = ControlKind::Window;
        w.caption = title();
        w.exists = false;
        w.visible = false;
        f.addControl(w);
        for (const auto& [name, kind, readOnly] :
             {std::tuple{"TestForm.Text1(0)", ControlKind::Text, false}, {"TestForm.Command1", ControlKind::Button, true},
              {"TestForm.Text2(0)", ControlKind::Text, true}}) {
            Control c;
            c.name = name;
            c.kind = kind;
            c.parent = "TestForm";
            c.caption = kind == ControlKind::Button ? "Calcola" : "Campo:";
            c.readOnly = readOnly;
            f.addControl(c);
        }
    }

    std::unique_ptr<AnalysisJob> start() override {
        const std::string typed = app_.forms().text("TestForm.Text1(0)");
        Gate* gate = &gate_;
        return makeJob<std::string, std::string>(
            typed,
            [gate](const std::string& in, Progress& progress) {
                gate->started = true;
                progress.advance(0.5);
                if (gate->fault) raise(FaultKind::DivisionByZero);
                if (gate->overflow) throw std::overflow_error("Error in function boost::math::erfc_inv<double>");
                while (!gate->open && !gate->quick) {
                    checkCancelled(progress);
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                return "fatto con " + in;
            },
            [this](const std::string&, const std::string& out) { app_.forms().setText("TestForm.Text2(0)", out); },
            gate_.quick);
    }
    void cancelled() override { app_.forms().setText("TestForm.Text2(0)", "Calcolo annullato."); }

    bool inReport(const ReportActions&) const override { return false; }
    void reportStep(ReportActions&) override {}
    Json values() const override { return nullptr; }

private:
    Gate& gate_;
};

class ResultWindowTest : public test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        analysis = std::make_unique<WaitingAnalysis>(w->app(), gate);
        analysis->declare(forms());
        window = makeResultWindow(*w, *analysis);
        win = qobject_cast<ResultWindow*>(window);
        ASSERT_NE(win, nullptr);
        win->show();
    }
    void TearDown() override {
        gate.open = true;
        delete window;
        WindowTest::TearDown();
    }
    QProgressBar* bar() const { return win->findChild<QProgressBar*>(); }
    QPushButton* button(const char* name) const { return win->findChild<QPushButton*>(name); }
    QString outcome() const { return win->findChild<QLabel*>("TestForm.Text2(0)")->text(); }

    Gate gate;
    std::unique_ptr<WaitingAnalysis> analysis;
    QWidget* window = nullptr;
    ResultWindow* win = nullptr;
};

// An analysis whose result is a figure (the number of values), a chart, a
// further chart and a table of one row. "no" typed is refused before the
// work; "rifiuto" is refused by the work, as an analysis refuses data it
// cannot judge. The job is quick unless the gate says otherwise.
class FiguresAnalysis final : public AnalysisController {
public:
    FiguresAnalysis(OrvaApp& app, Gate& gate) : AnalysisController(app), gate_(gate) {}
    static std::vector<ReportOption> reportOptions() { return {}; }
    static constexpr const char* kInput = "FigForm.Text1(0)";
    static constexpr const char* kOutcome = "FigForm.Text2(0)";
    static constexpr const char* kFigure = "FigForm.Text3(0)";

    std::string key() const override { return "figures"; }
    std::string window() const override { return "FigForm"; }
    std::string title() const override { return "Figure di prova"; }
    std::string menuText() const override { return "Figure di prova"; }
    std::string faultContext() const override { return "nelle figure di prova"; }
    std::string calcolaControl() const override { return "FigForm.Command1"; }
    std::string outcomeControl() const override { return kOutcome; }

    void declare(Forms& f) override {
        declareWindow(f, 9000, 9000);
        declareControl(f, kInput, ControlKind::Text, "Campo:", false);
        declareControl(f, calcolaControl(), ControlKind::Button, "Calcola");
        declareControl(f, kOutcome, ControlKind::Text, "Esito:");
        declareControl(f, kFigure, ControlKind::Text, "N:");
    }

    std::unique_ptr<AnalysisJob> start() override {
        const std::string typed = app_.forms().text(kInput);
        if (typed == "no") {
            app_.forms().setText(kOutcome, "Valore rifiutato.");
            return nullptr;
        }
        Gate* gate = &gate_;
        return makeJob<std::size_t, std::size_t>(
            app_.values().size(),
            [gate](const std::size_t& n, Progress& progress) {
                ++gate->computed;
                while (!gate->open && !gate->quick) {
                    checkCancelled(progress);
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                return n;
            },
            [this, typed](const std::size_t&, const std::size_t& n) {
                Forms& f = app_.forms();
                if (typed == "rifiuto") {
                    f.setText(kOutcome, "Dati rifiutati dall'analisi.");
                    return;
                }
                f.setText(kFigure, std::to_string(n));
                f.setText(kOutcome, "Calcolo eseguito.");
                n_ = n;
                chart_.Pulisci();
                chart_.Linea(0, 0, 1000, 1000);
                page_.Pulisci();
                page_.Linea(0, 1000, 1000, 0);
                auto rows = std::make_shared<ResultRows>();
                rows->columns = {"N"};
                rows->rows = {{RowCell{std::to_string(n), static_cast<double>(n)}}};
                rows_ = rows;
                resultShown();
            },
            gate_.quick);
    }
    void cancelled() override { app_.forms().setText(kOutcome, "Calcolo annullato."); }
    void clearResult() override {
        n_.reset();
        chart_.Pulisci();
        page_.Pulisci();
        rows_ = std::make_shared<ResultRows>();
    }
    const ChartSurface* chart() const override { return &chart_; }

    bool inReport(const ReportActions&) const override { return false; }
    void reportStep(ReportActions&) override {}
    Json values() const override { return n_ ? Json{{"N", *n_}} : Json(nullptr); }

    const ChartSurface& page() const { return page_; }
    std::shared_ptr<const ResultRows> rows() const { return rows_; }

private:
    Gate& gate_;
    std::optional<std::size_t> n_;
    ChartSurface chart_, page_;
    std::shared_ptr<const ResultRows> rows_ = std::make_shared<ResultRows>();
};

class FiguresWindow final : public ResultWindow {
public:
    FiguresWindow(WindowHost& host, FiguresAnalysis& analysis) : ResultWindow(host, analysis) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(inputField(FiguresAnalysis::kInput));
        layout->addWidget(calcolaRow());
        layout->addWidget(sentenceField(FiguresAnalysis::kOutcome));
        layout->addWidget(outputField(FiguresAnalysis::kFigure));
        layout->addWidget(makeChart());
        layout->addWidget(makeChart({[&analysis] { return &analysis.page(); }, [](float, float) {}, "Pagina di prova",
                                     "FigForm.Pagina"}));
        layout->addWidget(rowsView([&analysis] { return analysis.rows(); }, 0));
    }
};

class FiguresWindowTest : public test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        gate.quick = true;
        analysis = std::make_unique<FiguresAnalysis>(w->app(), gate);
        analysis->declare(forms());
        win = new FiguresWindow(*w, *analysis);
        win->show();
    }
    void TearDown() override {
        gate.open = true;
        delete win;
        WindowTest::TearDown();
    }
    QLabel* label(const char* name) const { return win->findChild<QLabel*>(name); }
    QWidget* page() const { return win->findChild<QWidget*>("FigForm.Pagina"); }
    QTableView* table() const { return win->rowsTable(); }
    void type(const QString& text) {
        auto* e = win->findChild<QLineEdit*>(FiguresAnalysis::kInput);
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    void calcola() { QTest::mouseClick(win->findChild<QPushButton*>("FigForm.Command1"), Qt::LeftButton); }
    // A data set of n values loaded in the main window, as its File, Open
    // tells the analyses and their windows.
    void load(int n) {
        std::string text;
        for (int i = 0; i < n; ++i) text += std::to_string(25 + 0.001 * (i % 97)) + "\n";
        w->openFile(QString::fromStdString(dir.write("dati" + std::to_string(n) + ".txt", text)));
        analysis->dataChanged();
        win->dataChanged();
    }
    // Whether the figures, both charts and the table are greyed.
    std::vector<bool> greyed() const {
        return {!label(FiguresAnalysis::kFigure)->isEnabled(), !win->chart()->isEnabled(), !page()->isEnabled(),
                !table()->isEnabled()};
    }
    const std::vector<bool> kAllGreyed{true, true, true, true}, kNoneGreyed{false, false, false, false};

    Gate gate;
    std::unique_ptr<FiguresAnalysis> analysis;
    FiguresWindow* win = nullptr;
    test::TempDir dir;
};

TEST_F(FiguresWindowTest, ARefusalGreysTheFiguresChartsAndRowsOfBefore) {
    load(150);
    calcola();
    ASSERT_EQ(label(FiguresAnalysis::kFigure)->text(), QStringLiteral("150"));
    EXPECT_EQ(greyed(), kNoneGreyed);
    EXPECT_FALSE(win->stale());

    // Refused before the work, and refused by the work: the same greying.
    const std::pair<QString, QString> refusals[] = {{"no", "Valore rifiutato."},
                                                    {"rifiuto", "Dati rifiutati dall'analisi."}};
    for (const auto& [typed, sentence] : refusals) {
        type(typed);
        calcola();
        EXPECT_EQ(label(FiguresAnalysis::kOutcome)->text(), sentence);
        EXPECT_TRUE(label(FiguresAnalysis::kOutcome)->isEnabled()) << "the refusal itself is never greyed";
        EXPECT_EQ(label(FiguresAnalysis::kFigure)->text(), QStringLiteral("150")) << "kept, as it was";
        EXPECT_EQ(table()->model()->rowCount(), 1);
        EXPECT_EQ(greyed(), kAllGreyed) << typed.toStdString();
        EXPECT_TRUE(win->stale());
        // A good input shows its figures as current again.
        type(QStringLiteral("x"));
        calcola();
        EXPECT_EQ(greyed(), kNoneGreyed) << typed.toStdString();
        EXPECT_FALSE(win->stale());
    }
    // Before any result there is nothing to grey.
    load(20000);
    type(QStringLiteral("no"));
    calcola();
    EXPECT_EQ(greyed(), kNoneGreyed);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(FiguresWindowTest, NewDataEmptyTheFiguresOrComputeThemAgainWhenFew) {
    load(150);
    type(QStringLiteral("no"));
    calcola();  // refused: nothing shown yet, so nothing to compute again
    type(QStringLiteral("x"));
    load(10000);
    EXPECT_EQ(gate.computed, 0);
    calcola();
    ASSERT_EQ(label(FiguresAnalysis::kFigure)->text(), QStringLiteral("10000"));

    // Up to 10000 values: computed again at once, on the new values.
    load(40);
    EXPECT_EQ(gate.computed, 2);
    EXPECT_EQ(label(FiguresAnalysis::kFigure)->text(), QStringLiteral("40"));
    EXPECT_EQ(table()->model()->index(0, 0).data().toString(), QStringLiteral("40"));
    EXPECT_EQ(analysis->values(), (Json{{"N", 40}}));

    // A greyed result and more values: emptied, charts, rows and all, until Calcola.
    type(QStringLiteral("no"));
    calcola();
    ASSERT_TRUE(win->stale());
    type(QStringLiteral("x"));
    load(10001);
    EXPECT_EQ(gate.computed, 2);
    EXPECT_EQ(label(FiguresAnalysis::kOutcome)->text(), QStringLiteral("Dati cambiati: premere Calcola."));
    EXPECT_EQ(label(FiguresAnalysis::kFigure)->text(), QString());
    EXPECT_TRUE(analysis->chart()->commands().empty());
    EXPECT_TRUE(analysis->page().commands().empty());
    EXPECT_EQ(table()->model()->rowCount(), 0);
    EXPECT_EQ(analysis->values(), nullptr);
    EXPECT_EQ(greyed(), kNoneGreyed);
    EXPECT_FALSE(win->stale());
    // Not computed again at the next data either: nothing was shown.
    load(40);
    EXPECT_EQ(gate.computed, 2);
    EXPECT_EQ(label(FiguresAnalysis::kOutcome)->text(), QStringLiteral("Dati cambiati: premere Calcola."));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(FiguresWindowTest, NewDataWhileTheJobRunsStopItAndComputeAgain) {
    load(150);
    gate.quick = false;
    calcola();
    QTRY_COMPARE_WITH_TIMEOUT(gate.computed.load(), 1, 5000);
    ASSERT_TRUE(win->busy());
    // Its result would be of the data before: never shown.
    QSignalSpy shown(win, &ResultWindow::resultShown);
    load(40);
    gate.open = true;
    QTRY_COMPARE_WITH_TIMEOUT(label(FiguresAnalysis::kFigure)->text(), QStringLiteral("40"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!win->busy(), 5000);
    EXPECT_EQ(label(FiguresAnalysis::kOutcome)->text(), QStringLiteral("Calcolo eseguito."));
    EXPECT_FALSE(win->stale());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ResultWindowTest, LongWorkShowsItsProgressAndItsResultWhenItEnds) {
    QTest::keyClicks(win->findChild<QLineEdit*>("TestForm.Text1(0)"), "x");
    QSignalSpy shown(win, &ResultWindow::resultShown);
    QTest::mouseClick(button("TestForm.Command1"), Qt::LeftButton);
    ASSERT_TRUE(win->busy());
    EXPECT_FALSE(button("TestForm.Command1")->isEnabled());
    // Nothing busy on screen before the work has lasted 0.2 s.
    EXPECT_FALSE(bar()->isVisible());
    EXPECT_FALSE(button("TestForm.Annulla")->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(bar()->isVisible(), 5000);
    EXPECT_TRUE(button("TestForm.Annulla")->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(bar()->value(), 500, 5000);  // the job said it is half done
    gate.open = true;
    ASSERT_TRUE(shown.wait(5000));
    EXPECT_FALSE(win->busy());
    EXPECT_FALSE(bar()->isVisible());
    EXPECT_FALSE(button("TestForm.Annulla")->isVisible());
    EXPECT_TRUE(button("TestForm.Command1")->isEnabled());
    EXPECT_EQ(outcome(), QStringLiteral("fatto con x"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ResultWindowTest, AnnullaStopsTheWorkAndShowsNothingOfIt) {
    QSignalSpy shown(win, &ResultWindow::resultShown);
    QTest::mouseClick(button("TestForm.Command1"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(button("TestForm.Annulla")->isVisible(), 5000);
    QTest::mouseClick(button("TestForm.Annulla"), Qt::LeftButton);
    ASSERT_TRUE(shown.wait(5000));  // the job ends at its next look at the progress
    EXPECT_FALSE(win->busy());
    EXPECT_EQ(outcome(), QStringLiteral("Calcolo annullato."));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ResultWindowTest, AFaultInTheWorkIsOneMessageAndTheWindowGoesOn) {
    gate.fault = true;
    QSignalSpy shown(win, &ResultWindow::resultShown);
    QTest::mouseClick(button("TestForm.Command1"), Qt::LeftButton);
    ASSERT_TRUE(shown.wait(5000));
    ASSERT_EQ(messages.size(), 1);
    // (The context of a registered analysis follows; this one is the test's own.)
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Divisione per zero"))) << messages[0].toStdString();
    EXPECT_FALSE(win->busy());
    EXPECT_EQ(outcome(), QString());
    // The next "Calcola" works.
    gate.fault = false;
    gate.open = true;
    QTest::mouseClick(button("TestForm.Command1"), Qt::LeftButton);
    ASSERT_TRUE(shown.wait(5000));
    EXPECT_EQ(outcome(), QStringLiteral("fatto con "));
}

// What a library raises in the work (Boost.Math's overflow) travels in the
// job like a fault and is the same one message; the program goes on.
TEST_F(ResultWindowTest, AnErrorALibraryRaisesInTheWorkIsOneMessage) {
    gate.overflow = true;
    QSignalSpy shown(win, &ResultWindow::resultShown);
    QTest::mouseClick(button("TestForm.Command1"), Qt::LeftButton);
    ASSERT_TRUE(shown.wait(5000));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Overflow"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral("errore della libreria di calcolo"))) << messages[0].toStdString();
    EXPECT_FALSE(win->busy());
    gate.overflow = false;
    gate.open = true;
    QTest::mouseClick(button("TestForm.Command1"), Qt::LeftButton);
    ASSERT_TRUE(shown.wait(5000));
    EXPECT_EQ(outcome(), QStringLiteral("fatto con "));
}

TEST_F(ResultWindowTest, AQuickJobEndsWithinTheClick) {
    gate.quick = true;
    QSignalSpy shown(win, &ResultWindow::resultShown);
    QTest::mouseClick(button("TestForm.Command1"), Qt::LeftButton);
    EXPECT_EQ(shown.count(), 1);
    EXPECT_FALSE(win->busy());
    EXPECT_EQ(outcome(), QStringLiteral("fatto con "));
}

TEST_F(ResultWindowTest, AWindowClosedWhileItsJobRunsGoesAtOnce) {
    QTest::mouseClick(button("TestForm.Command1"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(gate.started.load(), 5000);
    delete window;  // the job is told to stop, and nobody waits for it
    window = nullptr;
    QTest::qWait(50);
    EXPECT_EQ(forms().text("TestForm.Text2(0)"), "");  // its result is never shown
}

}  // namespace
}  // namespace orva::ui
