// Every failure a user can meet, reached as a user reaches it: one program
// walks through them all, each click and each field typed one event of its
// own. Each ends as decided: a message naming the fault and where it
// happened (the handler stops there, what it wrote before stays), or the
// panel's own sentence with nothing else changed, or a refused file with the
// data in force kept; and the program goes on with the next case.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/johnson_controls.h"
#include "app/limits_controls.h"
#include "app/main_window_controls.h"
#include "app/normality_controls.h"
#include "app/skewness_controls.h"
#include "app/capability_controller.h"
#include "johnson/sb_fit.h"
#include "johnson/su_fit.h"
#include "limits/sentences.h"
#include "normality/d_prime.h"
#include "normality/w_test.h"
#include "core/state.h"
#include "support/loaded_app.h"

namespace orva {
namespace {

using test::TempDir;

// Drives one application instance through a table of failure rows, then checks that an ordinary
// chi-square run still works; a second test raises library exceptions straight at the event
// boundary. Walk plays the user: each click, typed field, tick or menu action runs as its own
// event, and an event that reports a fault adds the app's last message to Walk::messages. For each
// row the loop runs `before`, clears the messages, snapshots the main window and the analysis
// state, runs `reach`, matches the joined messages against the row's text, checks that a refused
// file left the data alone, then runs `promised`. The same Walk serves every row, so state carries
// over from one row to the next. `repeated` builds n copies of v.
std::vector<double> repeated(double v, int n) { return std::vector<double>(static_cast<std::size_t>(n), v); }

// Eight values near 25 on which the SB fit faults after finding ε, λ and η.
const std::vector<double> kEightNearTwentyFive = {24.9974, 25.0051, 24.9977, 24.9968,
                                                   24.9907, 24.9979, 25.0111, 25.0042};

// The user at the window, and every message the window showed.
class Walk {
public:
    // The one application under test; f and s are declared after it so they bind to its forms and
    // state only once it is built, since members are initialised in declaration order.
    OrvaApp app;
    Forms& f = app.forms();
    AnalysisState& s = app.state();
    // Gathers messages across events until a caller clears it; the test loop clears it after each
    // row's `before`, so only the failing steps are judged.
    std::vector<std::string> messages;
    // Holds the files that open(name, content) writes, so each refused-file row reads from a real
    // path.
    TempDir dir;

    // An ASSERT inside a void helper returns from the helper only; the failure is recorded and the
    // calling row carries on.
    void load(const std::vector<double>& values) {
        test::openValues(app, values);
        ASSERT_EQ(static_cast<std::size_t>(s.NumDati), values.size()) << app.lastMessage();
    }
    // File, Open of a file holding `content`.
    void open(const std::string& name, const std::string& content) { open(dir.write(name, content)); }
    // Calls Open_Click directly instead of going through event(), so a refused file is recorded
    // whenever any message is left, even though no fault context is set up.
    void open(const std::string& path) {
        app.clearMessage();
        app.Open_Click(path);
        if (!app.lastMessage().empty()) messages.push_back(app.lastMessage());
    }
    // click, type and tick each wrap one form action as a separate event, under the context that
    // app.faultContext builds from the control's name.
    void click(const std::string& control) {
        event(control, [&] { f.click(control); });
    }
    void type(const std::string& field, const std::string& text) {
        event(field, [&] { f.setText(field, text); });
    }
    void tick(const std::string& control, int value) {
        event(control, [&] { f.setValue(control, value); });
    }
    // Used for menu entries that are not form controls; the row passes the handler call to run
    // under that entry's context.
    void menu(const std::string& entry, const std::function<void()>& action) { event(entry, action); }
    // Hands back the capability controller that app.analysis returns, as a reference.
    CapabilityController& capability() { return *app.analysis<CapabilityController>(); }

    // Every control of a panel (and of its sub-panels) as it stands, but
    // for the control `except`.
    std::string panel(const std::string& frame, const std::string& except = "") const {
        // Builds one line per control, with name, caption, text, value, visibility and list length
        // joined by '|', so two snapshots compare equal only if none of these changed.
        std::string o;
        for (const Control* c : f.childrenOf(frame)) {
            // Skipping `except` lets limitsRefused compare the whole panel while leaving out the
            // outcome field it expects to change.
            if (c->name == except) continue;
            o += c->name + '|' + c->caption + '|' + c->text + '|' + std::to_string(c->value) + '|' +
                 std::to_string(c->visible) + '|' + std::to_string(c->lines.size()) + '\n';
            // Recurses into sub-frames with the same `except`, so a frame's line is followed by
            // the lines of everything it contains.
            if (c->kind == ControlKind::Frame) o += panel(c->name, except);
        }
        return o;
    }

private:
    // Clearing first makes lastMessage belong to this event alone; a message is kept only when
    // app.event returns false. A refusal written into a panel leaves messages empty, which is what
    // the rows with "" expect.
    void event(const std::string& control, const std::function<void()>& action) {
        app.clearMessage();
        if (!app.event(app.faultContext(control), action)) messages.push_back(app.lastMessage());
    }
};

// One row of the walk; rows are aggregates, so a row may stop after `message`, and `promised` and
// `refusedFile` then take their defaults.
struct Failure {
    const char* what;
    std::function<void(Walk&)> before;  // loading and clicks that do not fail
    std::function<void(Walk&)> reach;   // the user's clicks that meet the failure
    std::string message;                // the message shown ("" for none)
    // Checks made after the message; the default does nothing, so rows that only expect a message
    // leave it out.
    std::function<void(Walk&)> promised = [](Walk&) {};
    bool refusedFile = false;           // a file refused: the data in force and the panels stay
};

// File, Open of a file that is refused, with data loaded before.
Failure refusedFile(const char* what, const std::vector<double>& loaded, std::function<void(Walk&)> open,
                    std::string message) {
    // The fields appear in declaration order: the load goes in `before`, the open goes in `reach`,
    // no extra check, and refusedFile is set. `loaded` is captured by value because the lambda is
    // kept after this call returns.
    return {what, [loaded](Walk& w) { w.load(loaded); }, std::move(open), std::move(message), [](Walk&) {}, true};
}

// A run the confidence-limit panel refuses: after `prepare`, a click on
// `button` writes `sentence` into Text9(14) and changes nothing else.
Failure limitsRefused(const char* what, std::function<void(Walk&)> before, std::function<void(Walk&)> prepare,
                      std::string button, const char* sentence) {
    // Shared between the reach and promised lambdas, which each copy the pointer, so the snapshot
    // taken in reach is what promised compares against. Each call makes its own, so rows do not
    // interfere with each other.
    auto panelBefore = std::make_shared<std::string>();
    return {what, std::move(before),
            [=](Walk& w) {
                // prepare runs before the snapshot, so the fields it types are part of the
                // baseline and only the effect of the click is judged.
                prepare(w);
                *panelBefore = w.panel(limits::kFrame, limits::kOutcome);
                w.click(button);
            },
            "",
            [=](Walk& w) {
                // The refusal must write exactly `sentence` into the outcome field, and every
                // other control of the panel must match the snapshot.
                EXPECT_EQ(w.f.text(limits::kOutcome), sentence);
                EXPECT_EQ(w.panel(limits::kFrame, limits::kOutcome), *panelBefore);
            }};
}

// Loads `values` and opens the panel of the analysis sub-menu `entry`.
std::function<void(Walk&)> loadAndOpen(std::vector<double> values, std::vector<int> entries) {
    // Copies values and entries into the closure, then opens the Analysis 1 menu and clicks each
    // sub-menu item in turn. The rows pair index 0 with the chi-square controls, 1 with W, 2 with
    // D', 3 with skewness, 4 with Johnson and 5 with the limits panel.
    return [values, entries](Walk& w) {
        w.load(values);
        w.click(menu::kAnalysis1);
        for (int e : entries) w.click(ctl(submenu::kItems, e));
    };
}

TEST(FailureWalk, EveryFailureEndsAsDecidedAndTheProgramGoesOn) {
    // normal gives 60 values around 25.4 with spread 0.01; equal gives 60 threes, whose spread is
    // zero; uniform gives 1 to 60.
    const std::vector<double> normal = test::normalSample(60, 25.4, 0.01);
    const std::vector<double> equal = repeated(3, 60);
    const std::vector<double> uniform = test::oneTo(60);  // the Johnson panel chooses SB
    // Rows capture this by reference and copy the state into it just before the click under test,
    // so promised can check that fields were left as they were.
    AnalysisState stateBefore;

    // The rows run in this order on one Walk. Every row but the first loads data in its `before`,
    // while field texts typed by earlier rows can still stand.
    const Failure failures[] = {
        // ---- the histogram of the View menu ----------------------------------------------
        {"Istogram+Normal Distr. before any file: no classes, no range", [](Walk&) {},
         [](Walk& w) { w.menu(menubar::kHistogram, [&] { w.app.Istogram_Click(); }); },
         "Divisione per zero nel disegno dell'istogramma (Istogramma)",
         [](Walk& w) { EXPECT_EQ(w.app.chartSurface().commands().size(), 1u); }},  // the base line only
        {"Istogram+Normal Distr. with all values equal", [&](Walk& w) { w.load(equal); },
         [](Walk& w) { w.menu(menubar::kHistogram, [&] { w.app.Istogram_Click(); }); },
         "Divisione per zero nel disegno dell'istogramma (Istogramma)"},

        // ---- File, Open: refused files leave the data in force ----------------------------
        refusedFile(
            "a file that does not exist", normal, [](Walk& w) { w.open((w.dir.path() / "manca.txt").string()); },
            "non si può aprire"),
        refusedFile(
            "an empty file", normal, [](Walk& w) { w.open("vuoto.txt", ""); }, "è vuoto"),
        refusedFile(
            "one value", normal, [](Walk& w) { w.open("uno.txt", "7\n"); }, "un solo valore"),
        refusedFile(
            "100001 values", normal,
            [](Walk& w) { w.open("troppi.txt", std::string(100001 * 2, '\n').replace(0, 1, "1")); },
            "più di 100000 valori"),
        refusedFile(
            "a sum beyond the 32-bit range", normal, [](Walk& w) { w.open("somma.txt", "3e38,3e38,1\n"); },
            "Overflow in Media"),
        refusedFile(
            "a value beyond the 32-bit range", normal, [](Walk& w) { w.open("valore.txt", "1\n5e38\n"); },
            "il valore numero 2 (riga 2)"),

        // ---- chi-square panel -------------------------------------------------------------
        {"Text1(0) negative: no class table", loadAndOpen(normal, {0}),
         [](Walk& w) {
             // A negative class count; the expected message names Command1_Click, and neither the
             // statistic nor the count list may be written.
             w.type(chi2::kClasses, "-3");
             w.click(chi2::kStart);
         },
         "Indice fuori dai limiti nel test del CHI2 (Command1_Click): dimensione negativa",
         [](Walk& w) {
             EXPECT_EQ(w.f.text(chi2::kStatistic), "");
             EXPECT_TRUE(w.f.lines(chi2::kCounts).empty());
         }},
        {"Text1(0) empty: 0 classes", loadAndOpen(normal, {0}),
         [](Walk& w) {
             // An empty field counts as 0 classes, and the division happens in DistrNorm.
             w.type(chi2::kClasses, "");
             w.click(chi2::kStart);
         },
         "Divisione per zero nel test del CHI2 (DistrNorm)",
         [](Walk& w) {
             EXPECT_EQ(w.f.text(chi2::kStatistic), "");
             EXPECT_EQ(w.f.text(chi2::kVerdict), "");
         }},
        {"Text1(0) beyond 16 bits", loadAndOpen(normal, {0}), [](Walk& w) { w.type(chi2::kClasses, "40000"); },
         "Overflow nel test del CHI2 (Text1_Change)"},
        {"Text1(0) = -32767: its degrees of freedom overflow", loadAndOpen(normal, {0}),
         [](Walk& w) { w.type(chi2::kClasses, "-32767"); }, "Overflow nel test del CHI2 (Text1_Change)",
         [](Walk& w) { EXPECT_EQ(w.s.NumClassi, -32767); }},
        {"all values equal", loadAndOpen(equal, {0}), [](Walk& w) { w.click(chi2::kStart); }, "",
         [](Walk& w) {
             // With zero spread the panel writes its own sentence and leaves the table and the
             // statistic empty, with no fault message.
             EXPECT_EQ(w.f.text(chi2::kVerdict), kValoriUguali);
             EXPECT_TRUE(w.f.lines(chi2::kCounts).empty());
             EXPECT_EQ(w.f.text(chi2::kStatistic), "");
         }},
        {"Grafico with as many negative classes as margin", loadAndOpen(normal, {0}),
         [](Walk& w) {
             // The table is built first with the default count, and then -4 classes are typed, so
             // the chart that the tick asks for draws from a table that no longer fits.
             w.click(chi2::kStart);
             w.type(chi2::kClasses, "-4");
             w.tick(chi2::kChart, 1);
         },
         "Divisione per zero nel test del CHI2 (Istogramma)"},
        {"the margin moved after more classes were typed than the table holds", loadAndOpen(normal, {0}),
         [](Walk& w) {
             // The table is built with its default count, then 8 is typed and the margin is moved
             // to 6, which indexes past the table built earlier.
             w.click(chi2::kStart);
             w.type(chi2::kClasses, "8");
             w.tick(chi2::kMargin, 6);
         },
         "Indice fuori dai limiti nel test del CHI2 (Istogramma)"},

        // ---- W and D' ---------------------------------------------------------------------
        {"W: 60 values", loadAndOpen(normal, {1}), [](Walk& w) { w.click(wtest::kStart); }, "",
         [](Walk& w) {
             // With 60 values the W panel refuses with its own sentence and computes nothing.
             EXPECT_EQ(w.f.text(wtest::kVerdict), kCampioniW);
             EXPECT_EQ(w.f.text(wtest::kStatistic), "");
         }},
        {"W: all values equal", loadAndOpen(repeated(3, 20), {1}), [](Walk& w) { w.click(wtest::kStart); }, "",
         [](Walk& w) {
             EXPECT_EQ(w.f.text(wtest::kVerdict), kValoriUguali);
             EXPECT_EQ(w.f.text(wtest::kStatistic), "");
         }},
        {"W: a level the table does not have", loadAndOpen(test::normalSample(20, 10, 1), {1}),
         [](Walk& w) {
             // With 97 typed as the level, the statistic is still shown but the limit stays empty,
             // since the table has no entry for that level.
             w.type(wtest::kLevel, "97");
             w.click(wtest::kStart);
         },
         "",
         [](Walk& w) {
             EXPECT_EQ(w.f.text(wtest::kVerdict), kLivelloWNonInTabella);
             EXPECT_NE(w.f.text(wtest::kStatistic), "");
             EXPECT_EQ(w.f.text(wtest::kLimit), "");
         }},
        {"D': 40 values", loadAndOpen(test::normalSample(40, 10, 1), {2}), [](Walk& w) { w.click(dprime::kStart); }, "",
         [](Walk& w) {
             EXPECT_EQ(w.f.text(dprime::kGuide), kCampioniD);
             EXPECT_EQ(w.f.text(dprime::kStatistic), "");
         }},
        {"D': all values equal", loadAndOpen(equal, {2}), [](Walk& w) { w.click(dprime::kStart); }, "",
         [](Walk& w) {
             EXPECT_EQ(w.f.text(dprime::kGuide), kValoriUguali);
             EXPECT_EQ(w.f.text(dprime::kStatistic), "");
         }},

        // ---- skewness and the Johnson family ---------------------------------------------
        {"skewness: all values equal", loadAndOpen(equal, {3}), [](Walk& w) { w.click(skewness::kStart); }, "",
         [](Walk& w) {
             EXPECT_EQ(w.f.text(skewness::kSymmetry), kValoriUguali);
             // After the refusal the skewness flag must still read 0 and gamma1 must not be shown.
             EXPECT_EQ(w.s.AsimmetriaFatta, 0);
             EXPECT_EQ(w.f.text(skewness::kGamma1), "");
         }},
        {"Johnson Start before the skewness analysis", loadAndOpen(normal, {4}),
         [](Walk& w) { w.click(johnson::kStart); }, "", [](Walk& w) { EXPECT_FALSE(w.f.visible(johnson::kFrame)); }},
        {"Johnson Start with all values equal", loadAndOpen(equal, {3, 4}),
         [](Walk& w) {
             w.click(skewness::kStart);
             // The specification limits are typed before Start, yet LimInfSpec must stay 0.0f, so
             // the refusal keeps the typed lower limit out of the state.
             w.type(johnson::kLsl, "1");
             w.type(johnson::kUsl, "5");
             w.click(johnson::kStart);
         },
         "",
         [](Walk& w) {
             EXPECT_EQ(w.f.text(johnson::kChoice), kValoriUguali);
             EXPECT_EQ(w.s.LimInfSpec, 0.0f);
             EXPECT_EQ(w.f.text(johnson::kLowerIndex), "");
         }},
        {"Johnson Start with Text5(1) beyond 16 bits", loadAndOpen(normal, {3, 4}),
         [](Walk& w) {
             // 40000 does not fit in 16 bits; the overflow is reported from Command5_Click.
             w.click(skewness::kStart);
             w.type(johnson::kClasses, "40000");
             w.click(johnson::kStart);
         },
         "Overflow nella scelta della distribuzione di Johnson (Command5_Click)"},
        {"a point outside the plane of the families",
         loadAndOpen(
             [] {
                 // 199 zeros and a single 1 give a proportion p = 0.005 of ones, so gamma1 = (1 −
                 // 2p)/√(p(1 − p)) ≈ 0.99/0.0705 ≈ 14. The panel names GAMMA1 and shows none of
                 // the SB, SU or SL sub-panels.
                 std::vector<double> v = repeated(0, 199);
                 v.push_back(1);
                 return v;
             }(),
             {3, 4}),
         [](Walk& w) {
             w.click(skewness::kStart);
             w.click(johnson::kStart);
         },
         "",
         [](Walk& w) {
             EXPECT_EQ(w.f.text(johnson::kChoice), "*** Analisi impossibile: valore troppo grande di GAMMA1***");
             for (const char* sub : {sb::kFrame, su::kFrame, sl::kFrame}) EXPECT_FALSE(w.f.visible(sub)) << sub;
         }},

        // ---- the fits ---------------------------------------------------------------------
        {"SB with Text5(1) reading 0", loadAndOpen(uniform, {3, 4}),
         [](Walk& w) {
             w.click(skewness::kStart);
             w.click(johnson::kStart);
             // Emptying the class field makes it read 0 for the SB fit, which then divides by it.
             w.type(johnson::kClasses, "");
             w.click(sb::kFit);
         },
         "Divisione per zero nel fit Johnson SB (Label9_Click)"},
        {"SB with Text5(1) beyond 16 bits", loadAndOpen(uniform, {3, 4}),
         [](Walk& w) {
             w.click(skewness::kStart);
             w.click(johnson::kStart);
             w.type(johnson::kClasses, "-40000");
             w.click(sb::kFit);
         },
         "Overflow nel fit Johnson SB (Label9_Click)"},
        {"SB with a λ not above x95 − ε", loadAndOpen(uniform, {3, 4}),
         [](Walk& w) {
             w.click(skewness::kStart);
             w.click(johnson::kStart);
             // With λ = 10 on the values 1 to 60, the row's label says λ is not above x95 − ε, so
             // a logarithm gets a non-positive argument and the sub-panel shows what would make
             // the fit possible.
             w.type(sb::kLam, "10");
             w.click(sb::kFit);
         },
         "Operazione non valida nel fit Johnson SB (Label9_Click): logaritmo di un numero non positivo",
         // The sub-panel says what makes the fit possible.
         [](Walk& w) { EXPECT_EQ(w.f.get(sb::kWarning).caption, kSuggerimentoEpsLam); }},
        {"SB with a λ that leaves the grid no step", loadAndOpen(uniform, {3, 4}),
         [&](Walk& w) {
             w.click(skewness::kStart);
             w.click(johnson::kStart);
             // The state is copied after λ is typed but before the click, so the check shows that
             // a refused fit leaves Lam and Eps as they were.
             w.type(sb::kLam, "1e-7");
             stateBefore = w.s;
             w.click(sb::kFit);
         },
         "",
         [&](Walk& w) {
             EXPECT_EQ(w.f.get(sb::kWarning).caption, std::string(kLambdaTroppoPiccolo) + " " + kSuggerimentoEpsLam);
             EXPECT_EQ(w.f.text(sb::kEta), "");
             EXPECT_EQ(w.s.Lam, stateBefore.Lam);
             EXPECT_EQ(w.s.Eps, stateBefore.Eps);
         }},
        {"SU with η empty", loadAndOpen(normal, {3, 4}),
         [](Walk& w) {
             w.click(skewness::kStart);
             w.click(johnson::kStart);
             // η is left empty; the SU sub-panel answers with its own warning, and no fault is
             // raised.
             w.click(su::kFit);
         },
         "", [](Walk& w) { EXPECT_EQ(w.f.get(su::kWarning).caption, kEtaNonPositivo); }},
        {"SU with η negative", loadAndOpen(normal, {4}),
         [](Walk& w) {
             // These rows open only the Johnson panel (index 4) and type γ and η into the SU
             // sub-panel directly.
             w.type(su::kGam, "0");
             w.type(su::kEta, "-2");
             w.click(su::kFit);
         },
         "",
         [](Walk& w) {
             EXPECT_EQ(w.f.get(su::kWarning).caption, kEtaNonPositivo);
             EXPECT_EQ(w.f.text(su::kLam), "");
         }},
        {"SU with η so small that 1/η² overflows the exponential", loadAndOpen(normal, {4}),
         [](Walk& w) {
             w.type(su::kGam, "0");
             // 1/0.03² ≈ 1111, far beyond the largest exponent a double can take (about 709.8), so
             // exp overflows.
             w.type(su::kEta, "0.03");
             w.click(su::kFit);
         },
         "Overflow nel fit Johnson SU (Label11_Click)"},
        {"SU with η so large that ω rounds to 1", loadAndOpen(normal, {4}),
         [](Walk& w) {
             w.type(su::kGam, "0");
             // 1/η² = 1e-18 is below half the double epsilon (about 1.1e-16), so ω = exp(1e-18)
             // rounds to exactly 1 and ω − 1 is zero.
             w.type(su::kEta, "1e9");
             w.click(su::kFit);
         },
         "Divisione per zero nel fit Johnson SU (Label11_Click)"},
        {"SU with all values equal", loadAndOpen(equal, {4}),
         [](Walk& w) {
             w.type(su::kGam, "0");
             w.type(su::kEta, "2");
             w.click(su::kFit);
         },
         "", [](Walk& w) { EXPECT_EQ(w.f.get(su::kWarning).caption, kValoriUguali); }},
        {"SB on data at 25 ± 0.006 whose fit faults: no limits from what it left", loadAndOpen(kEightNearTwentyFive, {3, 4, 5}),
         [](Walk& w) {
             w.click(skewness::kStart);
             w.click(johnson::kStart);
             // An ASSERT here returns from this lambda only, skipping the clicks after it; the
             // failure is recorded and the walk moves on to the next row.
             ASSERT_EQ(w.s.JohnsonScelta, "SB");
             w.click(sb::kFit);
             // The limits run that follows the faulted fit must report that SB was not computed,
             // rather than use what the fit left half done.
             w.click(limits::kJohnson);
         },
         "Operazione non valida nel fit Johnson SB (Label9_Click): logaritmo di un numero non positivo",
         [](Walk& w) {
             EXPECT_EQ(w.f.text(limits::kOutcome), kSBNonCalcolata);
             EXPECT_EQ(w.f.text(limits::kTwoSidedLower), "");
         }},
        {"an SB fit with the lower limit above the upper one", loadAndOpen(uniform, {3, 4}),
         [](Walk& w) {
             w.click(skewness::kStart);
             w.click(johnson::kStart);
             // LSL 50 above USL 10: the fit is shown, but the shares below and above are left
             // empty and a warning names the inverted limits.
             w.type(johnson::kLsl, "50");
             w.type(johnson::kUsl, "10");
             w.click(sb::kFit);
         },
         "",
         [](Walk& w) {
             EXPECT_EQ(w.f.get(sb::kWarning).caption, kLimitiInvertiti);
             EXPECT_EQ(w.f.text(sb::kBelow), "");
             EXPECT_EQ(w.f.text(sb::kAbove), "");
             EXPECT_NE(w.f.text(sb::kEta), "");  // the fit itself is shown
         }},
        {"SL with Text5(1) reading 0", loadAndOpen(normal, {4}),
         [](Walk& w) {
             w.type(johnson::kClasses, "0");
             w.click(sl::kFit);
         },
         "Divisione per zero nel fit Johnson SL (Label13_Click)"},
        {"SL with a known ε above a datum of 0",
         loadAndOpen(
             [] {
                 // Values 1 to 59 plus a single 0; with ε = 0.5 typed, the logarithm of 0 − 0.5 is
                 // taken.
                 std::vector<double> v = test::oneTo(59);
                 v.push_back(0);
                 return v;
             }(),
             {4}),
         [](Walk& w) {
             w.type(sl::kEps, "0.5");
             w.click(sl::kFit);
         },
         "Operazione non valida nel fit Johnson SL (Label13_Click): logaritmo di un numero non positivo"},
        {"SL by percentiles on data not skewed to the right", loadAndOpen(uniform, {4}),
         [](Walk& w) { w.click(sl::kFit); },
         "Operazione non valida nel fit Johnson SL (Label13_Click): logaritmo di un numero non positivo"},

        // ---- confidence limits ------------------------------------------------------------
        limitsRefused("Text9(0) empty", loadAndOpen(normal, {5}), [](Walk& w) { w.type(limits::kConfidence, ""); },
                      limits::kNormal, kLivelloNonAmmesso),
        limitsRefused("Text9(0) = 100", loadAndOpen(normal, {5}), [](Walk& w) { w.type(limits::kConfidence, "100"); },
                      limits::kJohnson, kLivelloNonAmmesso),
        limitsRefused("Text9(9) empty", loadAndOpen(normal, {5}), [](Walk& w) { w.type(limits::kPopulation, ""); },
                      limits::kNormal, kQuotaNonAmmessa),
        limitsRefused("Text9(9) = 100", loadAndOpen(normal, {5}), [](Walk& w) { w.type(limits::kPopulation, "100"); },
                      limits::kNormal, kQuotaNonAmmessa),
        limitsRefused("the normal limits with all values equal", loadAndOpen(equal, {5}),
                      [](Walk& w) { w.type(limits::kPopulation, "95"); },  // a load leaves the share as it was
                      limits::kNormal, kValoriUguali),
        limitsRefused("a level whose limit of the deviation does not exist at N = 31", loadAndOpen(test::oneTo(31), {5}),
                      [](Walk& w) { w.type(limits::kConfidence, "99.99999999999999"); }, limits::kNormal, kLivelloTroppoAlto),
        {"the normal limits with the lower specification limit above the upper one", loadAndOpen(normal, {5}),
         [](Walk& w) {
             // The lower limit 25.43 is above the upper limit 25.37 around data centred near 25.4;
             // the tail fields stay empty and the outcome sentence must end with the
             // inverted-limits text.
             w.type(limits::kLsl, "25.43");
             w.type(limits::kUsl, "25.37");
             w.click(limits::kNormal);
         },
         "",
         [](Walk& w) {
             EXPECT_EQ(w.f.text(limits::kBelow), "");
             EXPECT_EQ(w.f.text(limits::kAbove), "");
             const std::string sentence = w.f.text(limits::kOutcome);
             EXPECT_EQ(sentence.substr(sentence.size() - std::string(kLimitiInvertiti).size()), kLimitiInvertiti);
         }},
        {"a share of 99.9999999%, beyond a walk over ±5σ", loadAndOpen(normal, {5}),
         [](Walk& w) {
             // A share of 99.9999999% leaves a two-sided tail of 1e-9, whose normal quantile is
             // near 6.1σ. That is why the limits must lie beyond the mean bounds by more than six
             // times DevStdMax.
             w.type(limits::kPopulation, "99.9999999");
             w.click(limits::kNormal);
         },
         "",
         [](Walk& w) {
             EXPECT_LT(w.s.LimConfInfBil, w.s.ValMedioInf - 6 * w.s.DevStdMax);
             EXPECT_GT(w.s.LimConfSupBil, w.s.ValMedioSup + 6 * w.s.DevStdMax);
         }},
        limitsRefused("an SB run before any SB fit", loadAndOpen(uniform, {3, 4, 5}),
                      [](Walk& w) {
                          // The ASSERT checks that the Johnson panel chose SB, since only then
                          // does the refusal sentence concern SB.
                          w.click(skewness::kStart);
                          w.click(johnson::kStart);
                          ASSERT_EQ(w.s.JohnsonScelta, "SB");
                      },
                      limits::kJohnson, kSBNonCalcolata),
        limitsRefused("an SB run with Text9(9) empty", loadAndOpen(uniform, {3, 4, 5}),
                      [](Walk& w) {
                          w.click(skewness::kStart);
                          w.click(johnson::kStart);
                          w.click(sb::kFit);
                          w.type(limits::kPopulation, "");
                      },
                      limits::kJohnson, kQuotaNonAmmessa),
        {"the chart of the limits with Text9(5) emptied", loadAndOpen(normal, {5}),
         [&](Walk& w) {
             // A normal run first fills the panel; then σmax is emptied and the state copied, so
             // the fault from the chart tick can be shown to leave ValMedio and DevStd alone.
             w.click(limits::kNormal);
             w.type(limits::kSdMax, "");
             stateBefore = w.s;
             w.tick(limits::kChart, 1);
         },
         "Divisione per zero nel calcolo dei limiti di confidenza (DistrNorm)",
         [&](Walk& w) {
             EXPECT_EQ(w.s.ValMedio, stateBefore.ValMedio);
             EXPECT_EQ(w.s.DevStd, stateBefore.DevStd);
         }},

        // ---- the window "Capacità di processo" ----------------------------------------------
        {"capability at a level 1e-14 from 100, whose upper tail point is 1 in 64 bits",
         [](Walk& w) { w.load(test::normalSample(150, 25, 0.007)); },
         [](Walk& w) {
             // The capability window has no form control for its menu entry, so it is opened
             // through menu() under the context "capability".
             w.menu("capability", [&] { w.capability().open(); });
             w.type(capacita::field(capacita::kInput, capacita::kUsl), "25.03");
             // Here 1 − level = 1e-16, half of it is 5e-17, and 1 − 5e-17 rounds to exactly 1 in a
             // double; its quantile cannot be computed, so the panel writes its sentence and the
             // Ppk interval stays empty.
             w.type(capacita::field(capacita::kInput, capacita::kConfidence), "99.99999999999999");
             w.click(capacita::kCalcola);
         },
         "",
         [](Walk& w) {
             EXPECT_EQ(w.f.text(capacita::kOutcomeField),
                       "Il livello di confidenza è troppo vicino a 100: i suoi quantili non si possono calcolare.");
             EXPECT_EQ(w.f.text(capacita::field(capacita::kIndexArray, capacita::kPpkInterval)), "");
         }},
        {"capability with an upper limit at 1e300", [](Walk& w) { w.load(test::normalSample(150, 25, 0.007)); },
         [](Walk& w) {
             w.menu("capability", [&] { w.capability().open(); });
             w.type(capacita::field(capacita::kInput, capacita::kLsl), "24.98");
             // With USL 1e300 the index Cp is about 1e300 divided by a small spread; it must be
             // printed in exponent form (containing "e+30") and in fewer than 12 characters, while
             // the run still completes.
             w.type(capacita::field(capacita::kInput, capacita::kUsl), "1e300");
             w.type(capacita::field(capacita::kInput, capacita::kConfidence), "99.9999999");
             w.click(capacita::kCalcola);
         },
         "",
         [](Walk& w) {
             const std::string cp = w.f.text(capacita::field(capacita::kIndexArray, capacita::kCp));
             EXPECT_NE(cp.find("e+30"), std::string::npos) << cp;
             EXPECT_LT(cp.size(), 12u) << cp;
             EXPECT_EQ(w.f.text(capacita::kOutcomeField),
                       "Calcolo eseguito su 150 valori; intervalli di confidenza al 99.9999999%.");
         }},

        // ---- files that look like something else ------------------------------------------
        refusedFile("numbers with a decimal comma, one a line", normal,
                    [](Walk& w) { w.open("virgola.txt", "24,98\n25,01\n25,03\n"); },
                    "le righe sembrano numeri con la virgola decimale (per esempio «24,98»)"),
        refusedFile("a NUL byte in the first line", normal,
                    [](Walk& w) { w.open("binario.bin", std::string("25.1\0\x89PNG\n25.2\n", 13)); },
                    "non è un file di testo"),
        {"a header line", [&](Walk& w) { w.load(normal); },
         [](Walk& w) { w.open("intestazione.txt", "Riempimento %\n98.5\n99.1\n97.8\n"); }, "",
         [](Walk& w) {
             EXPECT_EQ(w.s.NumDati, 3.0f);
             EXPECT_EQ(w.s.ValMin, 97.8f);
             EXPECT_EQ(w.app.loadNote(), "intestazione ignorata: «Riempimento %»");
         }},

        // ---- the analysis menu -------------------------------------------------------------
        {"the chi-square entry with -32767 classes typed in the Johnson panel", loadAndOpen(normal, {3, 4}),
         [](Walk& w) {
             // -32767 is typed in the Johnson class field; opening the chi-square entry copies it
             // into Text1, whose change handler overflows, and NumClassi keeps -32767.
             w.click(skewness::kStart);
             w.type(johnson::kClasses, "-32767");
             w.click(johnson::kStart);
             w.click(submenu::kChi2);
         },
         "Overflow nel menu Analisi Statistica 1 (Text1_Change)", [](Walk& w) { EXPECT_EQ(w.s.NumClassi, -32767); }},
    };

    // One Walk for all rows, so the final check shows that the program still works after every
    // failure above.
    Walk w;
    for (const Failure& c : failures) {
        // Failure output is tagged with the row's label.
        SCOPED_TRACE(c.what);
        c.before(w);
        // Messages raised while loading or preparing are dropped, so only `reach` is judged.
        w.messages.clear();
        // A snapshot of the main window plus the number of lines in the data list, compared
        // afterwards only for refused files.
        const std::string listBefore = w.panel(mainwin::kWindow) + std::to_string(w.f.lines(mainwin::kDataList).size());
        const AnalysisState before = w.s;
        c.reach(w);
        std::string shown;
        // All messages are joined with newlines; an expected text only has to appear inside them,
        // so each message can carry its context around it.
        for (const std::string& m : w.messages) shown += (shown.empty() ? "" : "\n") + m;
        // An empty expected text means no event may report a fault at all.
        if (c.message.empty()) EXPECT_EQ(shown, "");
        else EXPECT_NE(shown.find(c.message), std::string::npos) << shown;
        // A refused file must leave the data, their count, their mean and the main window exactly
        // as they were before the open.
        if (c.refusedFile) {
            EXPECT_EQ(w.s.Dati, before.Dati);
            EXPECT_EQ(w.s.NumDati, before.NumDati);
            EXPECT_EQ(w.s.ValMedio, before.ValMedio);
            EXPECT_EQ(w.panel(mainwin::kWindow) + std::to_string(w.f.lines(mainwin::kDataList).size()), listBefore);
        }
        // Row-specific checks run last, after the shared ones.
        c.promised(w);
    }

    // And the program goes on: a file loads and the chi-square test runs.
    w.messages.clear();
    // loadAndOpen builds the steps and they are run right away, reloading data and reopening the
    // chi-square panel.
    loadAndOpen(normal, {0})(w);
    w.click(chi2::kStart);
    EXPECT_TRUE(w.messages.empty());
    EXPECT_FALSE(w.f.text(chi2::kStatistic).empty());
}

// What a library raises (Boost.Math's policies throw std::overflow_error and
// std::domain_error, an allocation std::bad_alloc) is the program's fault at
// the event boundary: one message naming it and where, and the program goes
// on. The inputs that reached such an exception are the rows above; these are
// the exceptions themselves.
TEST(FailureWalk, AnExceptionFromALibraryIsAFaultAtTheEventBoundary) {
    // Each case throws directly inside the event. A vector of SIZE_MAX/2 doubles exceeds max_size,
    // so std::vector throws std::length_error, which must show the same message as bad_alloc; a
    // thrown int must still be caught and reported.
    const struct {
        const char* what;
        std::function<void()> raise;
        const char* message;
    } cases[] = {
        {"Boost's overflow", [] { throw std::overflow_error("Error in function boost::math::erfc_inv<double>"); },
         "Overflow nel calcolo della capacità di processo: errore della libreria di calcolo"},
        {"Boost's domain error", [] { throw std::domain_error("Error in function boost::math::quantile"); },
         "Operazione non valida nel calcolo della capacità di processo: errore della libreria di calcolo"},
        {"a failed allocation", [] { throw std::bad_alloc(); },
         "Memoria insufficiente nel calcolo della capacità di processo"},
        {"a vector too long", [] { std::vector<double>(std::size_t(-1) / 2); },
         "Memoria insufficiente nel calcolo della capacità di processo"},
        {"something that is no exception", [] { throw 7; },
         "Operazione non valida nel calcolo della capacità di processo"},
    };
    Walk w;
    // Twenty values give the app data, so the chi-square click at the end has something to work
    // on.
    w.load(test::normalSample(20, 5, 1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w.app.clearMessage();
        // Every case runs under the capability window's Calcola context; app.event must return
        // false and leave exactly the expected message.
        EXPECT_FALSE(w.app.event(w.app.faultContext(capacita::kCalcola), c.raise));
        EXPECT_EQ(w.app.lastMessage(), c.message);
    }
    // And the program goes on.
    EXPECT_TRUE(w.app.event(OrvaApp::contextOf(chi2::kStart), [&] { w.f.click(chi2::kStart); }));
    EXPECT_FALSE(w.f.text(chi2::kStatistic).empty());
}

}  // namespace
}  // namespace orva
