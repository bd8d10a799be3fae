// The base of the result windows on the offscreen platform, with an analysis
// of the test's own whose job waits until the test lets it go: the busy bar,
// its progress and "Annulla" appear once the work passes 0.2 s and not
// before, "Annulla" stops the work and shows nothing of it, a fault in the
// work is one message at the event boundary, a quick job needs no worker,
// and a window closed while its job runs goes without waiting for it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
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
