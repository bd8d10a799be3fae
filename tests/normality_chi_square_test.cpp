// The chi-square panel: Start end to end, the expected probabilities against
// the exact normal distribution, the degrees of freedom and the table, the
// verdicts and the warning, the faults, and the panel's field handlers.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/normality_controls.h"
#include "app/reference_controls.h"
#include "core/numeric.h"
#include "normality/chi_square.h"
#include "normality/normal_density.h"
#include "support/loaded_app.h"

namespace orva {
namespace {

using test::normalSample;
using test::openValues;
using test::press;

const std::string kPasses =
    "* Il valore del CHI2 del campione corrisponde a quello che, con una probabilità del 95%, ha un campione "
    "della stessa numerosità proviente da una distribuzione Normale.";
const std::string kFails =
    "* Il valore del CHI2 del campione NON corrisponde a quello che, con una probabilità del 95%, ha un campione "
    "della stessa numerosità proviente da una distribuzione Normale.";
const std::string kConsult = "* Per verificare l'esito del Test consultare la tabella *";
const std::string kTooFewClasses =
    "* Con meno di 3 classi il test non è applicabile: aumentare il numero delle classi. *";
const std::string kWarning =
    "  Si fa presente che per un numero di dati inferiore a 100 e/o numero di dati per classe inferiore a 5, i "
    "risultati di questo test vanno presi con la dovuta cautela. Si consiglia di fare un'ulteriore analisi con il "
    "test W o D'.";

// Exponential quantiles: a skewed sample.
std::vector<double> exponentialSample(int n) {
    std::vector<double> v;
    for (int i = 1; i <= n; ++i) v.push_back(-std::log(1.0 - (i - 0.5) / n));
    return v;
}

// Opens the panel from the sub-menu, as a user does, optionally types a
// number of classes, and presses Start.
bool runChi2(OrvaApp& app, const std::string& classes = {}) {
    app.Label2_Click(0);
    if (!classes.empty()) app.forms().setText(chi2::kClasses, classes);
    return press(app, chi2::kStart);
}

double shownChi2(const OrvaApp& app) { return readNumber(app.forms().text(chi2::kStatistic)); }

// ---------------------------------------------------------------------------
// Start end to end.

TEST(Chi2Panel, StartListsTheClassesDrawsAndWritesTheVerdict) {
    OrvaApp app;
    openValues(app, normalSample(200, 50, 4));
    const Forms& f = app.forms();
    ASSERT_EQ(app.state().NumClassi, 8);
    ASSERT_FALSE(f.visible(chi2::kChart));
    ASSERT_FALSE(f.visible(chi2::kMargin));

    ASSERT_TRUE(runChi2(app)) << app.lastMessage();
    const AnalysisState& s = app.state();

    // One line per class: the counts, which add up to N, and the percentages.
    const auto& counts = f.lines(chi2::kCounts);
    const auto& percents = f.lines(chi2::kPercentages);
    ASSERT_EQ(counts.size(), 8u);
    ASSERT_EQ(percents.size(), 8u);
    double total = 0;
    for (int j = 1; j <= 8; ++j) {
        EXPECT_EQ(counts[j - 1], plainText(s.Freq(j)));
        EXPECT_EQ(percents[j - 1], patternText(s.FreqPerc(j), 1) + " %");
        total += readNumber(counts[j - 1]);
    }
    EXPECT_EQ(total, 200);

    // The chart controls appear unticked; the chart is drawn (bars and the
    // blue curve) into a window that stays hidden.
    EXPECT_TRUE(f.visible(chi2::kChart));
    EXPECT_TRUE(f.visible(chi2::kMargin));
    EXPECT_EQ(f.value(chi2::kChart), 0);
    EXPECT_TRUE(f.exists(windows::kChart));
    EXPECT_FALSE(f.visible(windows::kChart));
    int bars = 0, curve = 0;
    for (const DrawCommand& c : app.chartSurface().commands()) {
        bars += c.op == DrawOp::Rect;
        curve += c.op == DrawOp::Line && c.color.b == 255;
    }
    EXPECT_EQ(bars, 8);
    EXPECT_GT(curve, 900);

    // Normal data pass; N = 200 gives no warning; df is not written by Start.
    EXPECT_EQ(f.text(chi2::kVerdict), kPasses);
    EXPECT_EQ(f.text(chi2::kDf), "6");
    EXPECT_LT(shownChi2(app), LimiteChi2(6));
}

// The expected probability of a class is the integral of the fitted normal
// density from the class's lower to its upper limit, class 1 starting at -5
// and the last class ending at +5 standard deviations, over the integral from
// -5 to +5. On a class the rectangle rule with step h = sigma/2000 differs
// from the integral by at most h times the variation of the density there
// (at most twice its largest value), and its first and last abscissae stand
// at most h from the class limits: together at most 4·h·(largest density
// within h of the class).
TEST(Chi2Panel, ExpectedProbabilitiesMatchTheNormalDistribution) {
    struct Case { const char* name; std::vector<double> data; const char* classes; };
    const std::vector<Case> cases = {
        {"normal, 8 classes", normalSample(200, 50, 4), ""},
        {"normal, 13 classes", normalSample(1000, -3, 0.02), "13"},
        {"skewed, 6 classes", exponentialSample(150), "6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrvaApp app;
        openValues(app, c.data);
        ASSERT_TRUE(runChi2(app, c.classes)) << app.lastMessage();
        const AnalysisState& s = app.state();
        const int k = s.NumClassi;
        ASSERT_EQ(s.ProbClasse.upper(), k);

        const double mean = s.ValMedio, sd = s.DevStd, h = sd / 2000;
        const double lo = mean - 5 * sd, hi = mean + 5 * sd;
        const boost::math::normal fitted(mean, sd);
        auto cdf = [&](double x) { return boost::math::cdf(fitted, std::clamp(x, lo, hi)); };
        auto largestDensity = [&](double a, double b) {  // on [a, b]
            return boost::math::pdf(fitted, std::clamp(mean, a, b));
        };
        const double whole = cdf(hi) - cdf(lo);
        double sum = 0, tolerance = 1e-6;
        double exactChi2 = 0;
        for (int j = 1; j <= k; ++j) {
            SCOPED_TRACE("class " + std::to_string(j));
            // The class limits: the upper limit of class J is ValMin + J·(range/k).
            EXPECT_EQ(s.LimClasse(j), static_cast<float>(s.Ampiezza / static_cast<double>(k) * j + s.ValMin));
            const double upper = j == k ? hi : std::min<double>(s.LimClasse(j), hi);
            const double lower = j == 1 ? lo : std::max<double>(s.LimClasse(j - 1), lo);
            const double p = (cdf(upper) - cdf(lower)) / whole;
            const double dp = 4 * h * largestDensity(lower - h, upper + h) / whole + 1e-7;
            EXPECT_NEAR(s.ProbClasse(j), p, dp);
            sum += s.ProbClasse(j);
            const double o = s.Freq(j), expected = p * s.NumDati;
            exactChi2 += (o - expected) * (o - expected) / expected;
            // What an error dp in p does to the class's term (O - Np)²/(Np):
            // its first derivative in p is N - O²/(Np²), its second 2·O²/(Np³).
            tolerance += std::fabs(s.NumDati - o * o / (s.NumDati * p * p)) * dp +
                         o * o / (s.NumDati * p * p * p) * dp * dp;
        }
        EXPECT_NEAR(sum, 1.0, 1e-5);
        EXPECT_NEAR(shownChi2(app), exactChi2, tolerance + 5e-4);  // the text has three decimals
    }
}

// Each abscissa x of the grid belongs to the class whose limits enclose its
// 32-bit value: class J takes h·f(x) for LimClasse(J-1) <= x < LimClasse(J),
// class 1 everything below its limit, the last class everything from the
// limit before it. Summed in grid order, this set view gives the same numbers
// as the class-by-class walk of Start, when every class is wider than h.
TEST(Chi2Panel, EachAbscissaGoesToTheClassThatEnclosesIt) {
    OrvaApp app;
    openValues(app, exponentialSample(150));
    ASSERT_TRUE(runChi2(app, "7")) << app.lastMessage();
    const AnalysisState& s = app.state();
    const int k = s.NumClassi;

    const float hf = static_cast<float>(s.DevStd * 10.0 / 20000.0);
    const double h = hf;
    const double from = static_cast<double>(s.ValMedio) - 5.0 * s.DevStd;
    const double to = static_cast<double>(s.ValMedio) + 5.0 * s.DevStd;
    std::vector<double> classSum(static_cast<std::size_t>(k) + 1, 0.0);
    double total = 0;
    for (double x = from; x <= to; x += h) {
        const double f = std::exp(-std::pow(x - s.ValMedio, 2) / (2 * std::pow(s.DevStd, 2))) /
                         (s.DevStd * std::sqrt(2.0 * s.PiGreco));
        int j = 1;
        while (j < k && !(static_cast<float>(x) < s.LimClasse(j))) ++j;
        classSum[static_cast<std::size_t>(j)] += h * f;
        total += h * f;
    }
    EXPECT_EQ(s.Passo, hf);
    for (int j = 1; j <= k; ++j) {
        const double raw = classSum[static_cast<std::size_t>(j)];
        const float guarded = raw == 0.0 ? 1e-8f : static_cast<float>(raw);
        EXPECT_FLOAT_EQ(s.ProbClasse(j), static_cast<float>(guarded / total)) << "class " << j;
    }
}

// ---------------------------------------------------------------------------
// Degrees of freedom, the table and the verdict.

// For df = 1..30 the table holds the upper 5% points of chi-square to three
// significant figures; 7.82 at df = 3 (exactly 7.8147) is held as the panel
// has always shown it. df = 0 has the panel's own 1.3; any other df has none.
TEST(Chi2Table, CriticalValuesAreTheUpperFivePercentPoints) {
    for (int df = 1; df <= 30; ++df) {
        SCOPED_TRACE("df = " + std::to_string(df));
        const double exact = boost::math::quantile(
            boost::math::complement(boost::math::chi_squared(df), 0.05));
        const double printed = LimiteChi2(static_cast<std::int16_t>(df));
        EXPECT_NEAR(printed, exact, printed < 10 ? 0.006 : 0.05);
    }
    EXPECT_EQ(LimiteChi2(0), 1.3);
    EXPECT_EQ(LimiteChi2(30), 43.8);
    EXPECT_EQ(LimiteChi2(-1), 0.0);
    EXPECT_EQ(LimiteChi2(31), 0.0);
}

TEST(Chi2Table, VerdictAroundTheCriticalValue) {
    struct Case { double chi2; std::int16_t df; const std::string& verdict; };
    const Case cases[] = {
        {43.79, 30, kPasses}, {43.8, 30, kPasses}, {43.81, 30, kFails},  // equal is not beyond
        {3.83, 1, kPasses},   {3.85, 1, kFails},                          // 3 classes
        {1.29, 0, kTooFewClasses}, {1.31, 0, kTooFewClasses},             // 2 classes: no test
        {0.0, -1, kTooFewClasses}, {1e-12, -1, kTooFewClasses},           // 1 class
        {0.0, 31, kConsult},  {1e9, 31, kConsult},                        // 33 classes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("chi2 = " + std::to_string(c.chi2) + ", df = " + std::to_string(c.df));
        EXPECT_EQ(VerdettoChi2(c.chi2, c.df), c.verdict);
    }
}

TEST(Chi2Panel, NumberOfClassesDecidesDegreesOfFreedomAndTable) {
    OrvaApp app;
    openValues(app, exponentialSample(120));
    const Forms& f = app.forms();

    // 2 classes: df 0, no test; the statistic is still shown.
    ASSERT_TRUE(runChi2(app, "2")) << app.lastMessage();
    EXPECT_EQ(f.text(chi2::kDf), "0");
    EXPECT_GT(shownChi2(app), 1.3);
    EXPECT_LT(shownChi2(app), 3.84);
    EXPECT_EQ(f.text(chi2::kVerdict), kTooFewClasses);

    // 32 classes: df 30 and a verdict; 33 classes: the table, with the statistic shown.
    ASSERT_TRUE(runChi2(app, "32")) << app.lastMessage();
    EXPECT_EQ(f.text(chi2::kDf), "30");
    EXPECT_EQ(f.text(chi2::kVerdict), shownChi2(app) <= 43.8 ? kPasses : kFails);
    ASSERT_TRUE(runChi2(app, "33")) << app.lastMessage();
    EXPECT_EQ(f.text(chi2::kDf), "31");
    EXPECT_EQ(f.text(chi2::kVerdict), kConsult);
    EXPECT_FALSE(f.text(chi2::kStatistic).empty());
    EXPECT_EQ(f.lines(chi2::kCounts).size(), 33u);

    // 1 class takes the whole probability: statistic 0, df -1, no test.
    ASSERT_TRUE(runChi2(app, "1")) << app.lastMessage();
    EXPECT_EQ(f.text(chi2::kDf), "-1");
    EXPECT_EQ(app.state().ProbClasse(1), 1.0f);
    EXPECT_EQ(f.text(chi2::kStatistic), "0.000");
    EXPECT_EQ(f.text(chi2::kVerdict), kTooFewClasses);

    // 3 classes: df 1, a verdict again.
    ASSERT_TRUE(runChi2(app, "3")) << app.lastMessage();
    EXPECT_EQ(f.text(chi2::kDf), "1");
    EXPECT_EQ(f.text(chi2::kVerdict), shownChi2(app) <= 3.84 ? kPasses : kFails);
}

TEST(Chi2Panel, FewerThanOneHundredValuesAddTheWarningOnce) {
    for (int n : {99, 100}) {
        SCOPED_TRACE("N = " + std::to_string(n));
        OrvaApp app;
        openValues(app, normalSample(n, 10, 1));
        for (int run = 0; run < 2; ++run) {
            ASSERT_TRUE(runChi2(app)) << app.lastMessage();
            EXPECT_EQ(app.forms().text(chi2::kVerdict), n < 100 ? kPasses + kWarning : kPasses);
        }
        // Without a test the warning still follows the sentence.
        ASSERT_TRUE(runChi2(app, "2")) << app.lastMessage();
        EXPECT_EQ(app.forms().text(chi2::kVerdict), n < 100 ? kTooFewClasses + kWarning : kTooFewClasses);
    }
}

// A value far below the rest puts the first class limit below -5 standard
// deviations: the walk over the classes never starts, every class gets the
// guard value and the statistic is huge.
TEST(Chi2Panel, OneExtremeLowValueFailsEveryClass) {
    std::vector<double> data = normalSample(99, 0, 1);
    data.push_back(-1000);
    OrvaApp app;
    openValues(app, data);
    ASSERT_TRUE(runChi2(app)) << app.lastMessage();
    const AnalysisState& s = app.state();
    ASSERT_LE(s.LimClasse(1), s.ValMedio - 5.0 * s.DevStd);
    for (int j = 1; j <= s.NumClassi; ++j) EXPECT_NEAR(s.ProbClasse(j), 1e-8, 1e-12) << "class " << j;
    EXPECT_GT(shownChi2(app), 1e6);
    EXPECT_EQ(app.forms().text(chi2::kVerdict), kFails);
}

// ---------------------------------------------------------------------------
// Faults: the message names the fault and the test; what was written before
// it stays, nothing after it is written.

TEST(Chi2Panel, FaultsStopStartWhereTheyOccur) {
    struct Case {
        const char* name;
        std::vector<double> data;
        const char* classes;
        const char* message;
        bool listsWritten;  // the fault comes after the class lists
    };
    const std::vector<Case> cases = {
        {"no class", normalSample(120, 0, 1), "0", "Divisione per zero nel test del CHI2 (DistrNorm)", true},
        {"negative classes", normalSample(120, 0, 1), "-1",
         "Indice fuori dai limiti nel test del CHI2 (Command1_Click): dimensione negativa", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrvaApp app;
        openValues(app, c.data);
        Forms& f = app.forms();
        app.Label2_Click(0);
        if (*c.classes) f.setText(chi2::kClasses, c.classes);
        f.setText(chi2::kStatistic, "before");
        f.setText(chi2::kVerdict, "before");

        EXPECT_FALSE(press(app, chi2::kStart));
        EXPECT_EQ(app.lastMessage(), c.message);
        EXPECT_EQ(f.text(chi2::kStatistic), "before");
        EXPECT_EQ(f.text(chi2::kVerdict), "before");
        EXPECT_EQ(f.visible(chi2::kChart), c.listsWritten);
        EXPECT_EQ(f.lines(chi2::kCounts).size(), c.listsWritten ? static_cast<std::size_t>(app.state().NumClassi) : 0u);
        EXPECT_EQ(f.lines(chi2::kPercentages).size(), f.lines(chi2::kCounts).size());
    }
}

// All values equal: no range to divide into classes. The verdict box says so,
// before anything else is written.
TEST(Chi2Panel, EqualValuesAreRefusedInTheVerdictBox) {
    OrvaApp app;
    openValues(app, std::vector<double>(120, 5.0));
    Forms& f = app.forms();
    app.Label2_Click(0);
    f.setText(chi2::kStatistic, "before");
    EXPECT_TRUE(press(app, chi2::kStart)) << app.lastMessage();
    EXPECT_EQ(f.text(chi2::kVerdict), kValoriUguali);
    EXPECT_EQ(f.text(chi2::kStatistic), "before");
    EXPECT_FALSE(f.visible(chi2::kChart));
    EXPECT_TRUE(f.lines(chi2::kCounts).empty());
}

// Without a class the integration has no limit to look up.
TEST(Chi2Panel, ProbabilitiesNeedAClass) {
    AnalysisState s;
    s.formLoad();
    s.ValMedio = 10;
    s.DevStd = 1;
    s.NumClassi = 0;
    s.LimClasse.redim(0);
    s.ProbClasse.redim(0);
    try {
        ProbabilitaClassi(s);
        FAIL() << "no fault";
    } catch (const Fault& f) {
        EXPECT_EQ(f.kind(), FaultKind::IndexOutOfRange);
        EXPECT_EQ(f.routine(), "ProbabilitaClassi");
    }
}

// The densities of the walk are worked out ahead of it on the cores; the walk
// must still leave every figure, and at a fault every field, as the walk from
// point to point does. The reference here is that walk, point after point.
TEST(Chi2Panel, ProbabilitiesWorkedOutAheadAreTheWalksOwn) {
    const auto walk = [](AnalysisState& s) {
        FaultScope scope("ProbabilitaClassi");
        s.Passo = f32(s.DevStd * 10.0 / 20000.0);
        const double h = s.Passo, to = static_cast<double>(s.ValMedio) + 5.0 * s.DevStd;
        int j = 1;
        double classSum = 0.0, total = 0.0;
        for (s.X = static_cast<double>(s.ValMedio) - 5.0 * s.DevStd; s.X <= to; s.X = f64(s.X + h)) {
            s.Y = densitaNormale(s, s.X);
            classSum = f64(classSum + h * s.Y);
            const float limit = s.LimClasse(j);
            if (f32(s.X) < limit && j < s.NumClassi) {
                s.ProbClasse(j) = f32(classSum);
                if (!(f32(s.X + h) < limit)) {
                    classSum = 0.0;
                    ++j;
                }
            }
            if (j == s.NumClassi) s.ProbClasse(s.NumClassi) = f32(classSum);
            total = f64(total + h * s.Y);
        }
        return total;
    };
    struct Case {
        const char* name;
        float mean;
        double sd;
        int classes;
        std::optional<FaultKind> fault;
    };
    const Case cases[] = {
        {"measurements near 25.4", 25.4f, 0.01, 17, std::nullopt},
        {"a wide spread about 0, two classes", 0.0f, 3e3, 2, std::nullopt},
        {"no spread: the density divides by zero at its first point", 7.0f, 0.0, 5, FaultKind::DivisionByZero},
        {"abscissae beyond the 32-bit range halfway", 3.3e38f, 2e37, 6, FaultKind::Overflow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysisState ahead;
        ahead.formLoad();
        ahead.ValMedio = c.mean;
        ahead.DevStd = c.sd;
        ahead.NumClassi = static_cast<std::int16_t>(c.classes);
        ahead.ValMin = f32(c.mean - 2.5 * c.sd);
        ahead.Ampiezza = f32(5.0 * c.sd);
        ahead.LimClasse.redim(c.classes);
        ahead.ProbClasse.redim(c.classes);
        if (c.sd > 0 && !c.fault) LimitiClassi(ahead);
        AnalysisState inOrder = ahead;
        std::optional<FaultKind> metAhead, metInOrder;
        double totalAhead = 0, totalInOrder = 0;
        try {
            totalAhead = ProbabilitaClassi(ahead);
        } catch (const Fault& f) {
            metAhead = f.kind();
            EXPECT_EQ(f.routine(), "ProbabilitaClassi");
        }
        try {
            totalInOrder = walk(inOrder);
        } catch (const Fault& f) {
            metInOrder = f.kind();
        }
        EXPECT_EQ(metAhead, c.fault);
        EXPECT_EQ(metInOrder, c.fault);
        EXPECT_EQ(totalAhead, totalInOrder);
        EXPECT_EQ(ahead.X, inOrder.X);
        EXPECT_EQ(ahead.Y, inOrder.Y);
        for (int j = 1; j <= c.classes; ++j) EXPECT_EQ(ahead.ProbClasse(j), inOrder.ProbClasse(j)) << j;
        // The normal's mass within 5 standard deviations.
        if (!c.fault) {
            EXPECT_NEAR(totalAhead, 1.0, 1e-5);
        }
    }
}

// ---------------------------------------------------------------------------
// The panel's fields, check box and scroll bar.

TEST(Chi2Panel, FieldsSetClassesAndLimitsAsTheyChange) {
    OrvaApp app;
    openValues(app, normalSample(120, 20, 2));
    Forms& f = app.forms();
    app.Label2_Click(0);
    f.setText(chi2::kClasses, "12.5");  // halves to even
    EXPECT_EQ(app.state().NumClassi, 12);
    EXPECT_EQ(f.text(chi2::kDf), "10");
    f.setText(chi2::kClasses, "");
    EXPECT_EQ(app.state().NumClassi, 0);
    EXPECT_EQ(f.text(chi2::kDf), "-2");
    f.setText(chi2::kLsl, "14.5");
    f.setText(chi2::kUsl, "2.55E1");
    EXPECT_EQ(app.state().LimInfSpec, 14.5f);
    EXPECT_EQ(app.state().LimSupSpec, 25.5f);
    f.setText(chi2::kUsl, "");
    EXPECT_EQ(app.state().LimSupSpec, 0.0f);

    // -32767 is read, but NumClassi - 2 overflows: the degrees of freedom keep their text.
    EXPECT_FALSE(app.event(OrvaApp::contextOf(chi2::kClasses), [&] { f.setText(chi2::kClasses, "-32767"); }));
    EXPECT_EQ(app.lastMessage(), "Overflow nel test del CHI2 (Text1_Change)");
    EXPECT_EQ(app.state().NumClassi, -32767);
    EXPECT_EQ(f.text(chi2::kDf), "-2");
}

TEST(Chi2Panel, GraphCheckBoxAndScrollBarRedraw) {
    OrvaApp app;
    openValues(app, normalSample(120, 20, 2));
    Forms& f = app.forms();
    ASSERT_TRUE(runChi2(app)) << app.lastMessage();
    const AnalysisState& s = app.state();
    auto rects = [&] {
        int n = 0;
        for (const DrawCommand& c : app.chartSurface().commands()) n += c.op == DrawOp::Rect;
        return n;
    };

    // Ticking reads both limit fields again and shows the redrawn chart.
    f.setText(chi2::kLsl, "15");
    app.state().LimInfSpec = 0;
    ASSERT_TRUE(app.event("", [&] { f.setValue(chi2::kChart, 1); }));
    EXPECT_TRUE(f.visible(windows::kChart));
    EXPECT_EQ(s.LimInfSpec, 15.0f);
    EXPECT_EQ(rects(), s.NumClassi);

    // The scroll bar sets the margin and redraws, ticked or not.
    ASSERT_TRUE(app.event("", [&] { f.setValue(chi2::kChart, 0); }));
    EXPECT_FALSE(f.visible(windows::kChart));
    ASSERT_TRUE(app.event("", [&] { f.setValue(chi2::kMargin, 7); }));
    EXPECT_EQ(s.MargineClassi, 7);
    EXPECT_EQ(rects(), s.NumClassi);
    // The first bar starts 3.5 class widths from the left edge.
    const float w = app.chartSurface().LarghezzaGrafici() / (7 + s.NumClassi);
    for (const DrawCommand& c : app.chartSurface().commands())
        if (c.op == DrawOp::Rect) {
            EXPECT_FLOAT_EQ(c.x1, 3.5f * w);
            break;
        }

    // Start unticks the box, which hides a shown chart window.
    ASSERT_TRUE(app.event("", [&] { f.setValue(chi2::kChart, 1); }));
    ASSERT_TRUE(press(app, chi2::kStart));
    EXPECT_EQ(f.value(chi2::kChart), 0);
    EXPECT_FALSE(f.visible(windows::kChart));
    EXPECT_EQ(s.MargineClassi, 7);
}

}  // namespace
}  // namespace orva
