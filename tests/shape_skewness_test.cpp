// The skewness and kurtosis panel: the moments and both statistics against
// Boost.Math on real-looking data, the limits interpolated from the gamma
// table, the verdicts, the signed γ1, β1 and β2 in the Johnson panel, the
// faults, and the check boxes of the reference windows.
#include <gtest/gtest.h>

#include <boost/math/distributions/exponential.hpp>
#include <boost/math/distributions/lognormal.hpp>
#include <boost/math/statistics/univariate_statistics.hpp>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "app/johnson_controls.h"
#include "app/reference_controls.h"
#include "app/skewness_controls.h"
#include "core/numeric.h"
#include "shape/skewness_kurtosis.h"
#include "support/loaded_app.h"

namespace orva {
namespace {

using test::oneTo;
using test::openValues;
using test::press;

const std::string kSimmetria =
    "In un campione derivante da una distribuzione Simmetrica vi è una probabilità del 99% che il valore calcolato "
    "di Gamma1 sia <= del valore limite tabellato. ";
const std::string kSimmetriaNo = kSimmetria +
    "In questo caso il valore calcolato per Gamma1 è > di quello limite e pertanto si deve RIGETTARE l'ipotesi di "
    "Simmetria della distribuzione.";
const std::string kSimmetriaSi = kSimmetria +
    "In questo caso il valore calcolato per Gamma1 è proprio <= di quello limite e pertanto si ACCETTA l'ipotesi di "
    "Simmetria della distribuzione.";
const std::string kCurtosi =
    "In un campione derivante da una distribuzione con Curtosi nulla vi è una probabilità del 99% che il valore "
    "calcolato di Gamma2 sia <= del valore limite tabellato. ";
const std::string kNota =
    " Per MAGGIORE SICUREZZA si consultino anche le tabelle GAMMA1 e GAMMA2 che danno i valori limite anche per "
    "livello di conf. = 95%.";
const std::string kCurtosiNo = kCurtosi +
    "In questo caso il valore calcolato per Gamma2 è > di quello limite e pertanto si deve RIGETTARE l'ipotesi di "
    "Curtosi nulla della distribuzione." + kNota;
const std::string kCurtosiSi = kCurtosi +
    "In questo caso il valore calcolato per Gamma2 è proprio <= di quello limite e pertanto si ACCETTA l'ipotesi di "
    "Curtosi nulla della distribuzione." + kNota;

// Opens the panel from the sub-menu and presses Start.
bool start(OrvaApp& app) {
    app.Label2_Click(3);
    return press(app, skewness::kStart);
}

// n quantiles (i − 1/2)/n of a distribution, scaled to mean `mu` and
// deviation `sigma` of the distribution, in a scrambled order.
template <class Dist>
std::vector<double> quantileSample(const Dist& d, int n, double mu, double sigma) {
    const double m = boost::math::mean(d), sd = boost::math::standard_deviation(d);
    std::vector<double> v;
    for (int k = 0; k < n; ++k) {
        const int i = static_cast<int>((static_cast<long>(k) * 7919) % n);
        v.push_back(mu + sigma * (boost::math::quantile(d, (i + 0.5) / n) - m) / sd);
    }
    return v;
}

std::vector<double> fileValues(const std::string& path) {
    std::ifstream in(path);
    std::vector<double> v;
    for (double x; in >> x;) v.push_back(x);
    return v;
}

// The data as the state holds them (32-bit values).
std::vector<double> loaded(const OrvaApp& app) {
    const AnalysisState& s = app.state();
    return std::vector<double>(s.Dati.begin() + 1, s.Dati.begin() + 1 + static_cast<long>(s.NumDati));
}

// ---------------------------------------------------------------------------

TEST(Skewness, MomentsAndStatisticsAgreeWithBoost) {
    const boost::math::lognormal skewed(0.0, 0.4);
    const boost::math::exponential exponential(1.0);
    struct Case {
        const char* name;
        std::vector<double> values;
    };
    std::vector<double> shaft = fileValues(std::string(ORVA_EXAMPLES_DIR) + "/diametro_albero.txt");
    std::vector<double> leftSkewed = quantileSample(exponential, 37, 0, 1);
    for (double& x : leftSkewed) x = -x;
    const Case cases[] = {
        {"shaft diameters", shaft},
        {"100000 values near 1000.3, sd 0.5, right-skewed", quantileSample(skewed, 100000, 1000.3, 0.5)},
        {"37 exponential quantiles, reflected", leftSkewed},
        {"200 values near 25.4, sd 0.01", quantileSample(boost::math::normal(), 200, 25.4, 0.01)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrvaApp app;
        openValues(app, c.values);
        ASSERT_TRUE(start(app)) << app.lastMessage();
        const AnalysisState& s = app.state();

        // Population moments of the 32-bit data about their exact mean, in
        // long double; then moved to the stored 32-bit mean, about which the
        // panel takes them: with e = mean − ValMedio,
        //   m2' = m2 + e², m3' = m3 + 3e·m2 + e³, m4' = m4 + 4e·m3 + 6e²·m2 + e⁴.
        const std::vector<double> values = loaded(app);
        const std::vector<long double> data(values.begin(), values.end());
        const auto [mean, m2, m3, m4] = boost::math::statistics::first_four_moments(data);
        const long double e = mean - s.ValMedio;
        const Momenti m = MomentiCentrali(s);
        EXPECT_NEAR(m.m2, m2 + e * e, 1e-12 * m2);
        EXPECT_NEAR(m.m3, m3 + 3 * e * m2 + e * e * e, 1e-9 * std::pow(m2, 1.5L));
        EXPECT_NEAR(m.m4, m4 + 4 * e * m3 + 6 * e * e * m2 + e * e * e * e, 1e-9 * m2 * m2);

        // The statistics from those moments, rounded to 32 bits.
        const long double p2 = m2 + e * e, p3 = m3 + 3 * e * m2 + e * e * e;
        const long double p4 = m4 + 4 * e * m3 + 6 * e * e * m2 + e * e * e * e;
        EXPECT_FLOAT_EQ(s.Gamma1, static_cast<float>(p3 / std::pow(p2, 1.5L)));
        EXPECT_FLOAT_EQ(s.Gamma2, static_cast<float>(p4 / (p2 * p2) - 3));
        EXPECT_FLOAT_EQ(s.Beta1, static_cast<float>(p3 * p3 / (p2 * p2 * p2)));

        // And against Boost's own statistics, which centre on the exact mean:
        // moving the centre by e changes γ1 by about 3e/σ and γ2 by about
        // 4γ1·e/σ.
        const double g1 = static_cast<double>(boost::math::statistics::skewness(data));
        const double g2 = static_cast<double>(boost::math::statistics::excess_kurtosis(data));
        const double shift = std::fabs(static_cast<double>(e)) / std::sqrt(static_cast<double>(m2));
        EXPECT_NEAR(s.Gamma1, g1, 3.1 * shift + 1e-6 * (1 + std::fabs(g1)));
        EXPECT_NEAR(s.Gamma2, g2, (4.1 * std::fabs(g1) + 0.1) * shift + 1e-6 * (1 + std::fabs(g2)));
        EXPECT_EQ(s.Beta2 - s.Gamma2, 3.0f);

        const AnalysisState& st = app.state();
        const Forms& f = app.forms();
        EXPECT_EQ(f.text(skewness::kGamma1), patternText(st.Gamma1, 3));
        EXPECT_EQ(f.text(skewness::kGamma2), patternText(st.Gamma2, 3));
        EXPECT_EQ(f.text(johnson::kBeta1), patternText(st.Beta1, 3));
        EXPECT_EQ(f.text(johnson::kBeta2), patternText(st.Beta2, 3));
    }
}

TEST(Skewness, TheLargeSampleDefeatsOnePassThirtyTwoBitSums) {
    // What the sample of 100000 values near 1000.3 guards against: γ1 and γ2
    // from raw power sums accumulated in 32 bits in one pass.
    OrvaApp app;
    openValues(app, quantileSample(boost::math::lognormal(0.0, 0.4), 100000, 1000.3, 0.5));
    ASSERT_TRUE(start(app));
    float s1 = 0, s2 = 0, s3 = 0, s4 = 0;
    for (const double x : loaded(app)) {
        const float f = static_cast<float>(x);
        s1 += f;
        s2 += f * f;
        s3 += f * f * f;
        s4 += f * f * f * f;
    }
    const float n = 100000, mu = s1 / n;
    const float m2 = s2 / n - mu * mu;
    const float m3 = s3 / n - 3 * mu * s2 / n + 2 * mu * mu * mu;
    const float m4 = s4 / n - 4 * mu * s3 / n + 6 * mu * mu * s2 / n - 3 * mu * mu * mu * mu;
    const float naiveG1 = m3 / std::pow(m2, 1.5f), naiveG2 = m4 / (m2 * m2) - 3;
    const AnalysisState& s = app.state();
    EXPECT_FALSE(std::fabs(naiveG1 - s.Gamma1) < 0.5f && std::fabs(naiveG2 - s.Gamma2) < 0.5f)
        << naiveG1 << " " << naiveG2 << " against " << s.Gamma1 << " " << s.Gamma2;
}

TEST(Skewness, SignedGammaOneIsJudgedByItsMagnitude) {
    // A sample of 30 whose skewness lies between the limit 0.985 and its
    // square root: |γ1| ≈ 0.99 exceeds the limit, while b1 = γ1² ≈ 0.98 would
    // not. Built as exp(a·z) on normal quantiles, a found by bisection.
    auto sample = [](double a) {
        std::vector<double> v;
        for (const double z : quantileSample(boost::math::normal(), 30, 0, 1)) v.push_back(10 * std::exp(a * z));
        return v;
    };
    auto skew = [](const std::vector<double>& v) {
        std::vector<double> f;
        for (double x : v) f.push_back(static_cast<float>(x));
        return boost::math::statistics::skewness(f);
    };
    double lo = 0, hi = 1;
    for (int i = 0; i < 60; ++i) ((skew(sample((lo + hi) / 2)) < 0.99) ? lo : hi) = (lo + hi) / 2;
    const std::vector<double> right = sample(lo);
    std::vector<double> left;
    for (double x : right) left.push_back(-x);

    for (const auto& [values, sign] : {std::pair{right, 1.0f}, std::pair{left, -1.0f}}) {
        OrvaApp app;
        openValues(app, values);
        ASSERT_TRUE(start(app));
        const AnalysisState& s = app.state();
        EXPECT_EQ(s.Gamma1 > 0 ? 1.0f : -1.0f, sign);
        EXPECT_GT(std::fabs(s.Gamma1), 0.985f);
        EXPECT_LT(s.Beta1, 0.985f);
        EXPECT_EQ(app.forms().text(skewness::kGamma1), sign > 0 ? "0.990" : "-0.990");
        EXPECT_EQ(app.forms().text(skewness::kLimit1), "0.985");
        EXPECT_EQ(app.forms().text(skewness::kSymmetry), kSimmetriaNo);
        EXPECT_EQ(app.forms().text(johnson::kBeta1), "0.980");
    }
}

TEST(Skewness, LimitsAreInterpolatedFromTheRowOfTheSampleSize) {
    struct Case {
        int n;
        const char* lim1;
        float lim2;  // the limit on the side of the sample's γ2
    };
    // Uniform samples 1..n: γ2 < 0, so the lower γ2 limit is shown.
    const Case flat[] = {
        {30, "0.985", -1.21f},              // a row key: no interpolation
        {42, "0.8514", -1.098f},            // 0.869 + (0.825 − 0.869)/5 × 2
        {1000, "0.18", -0.32f},             // row 750 reaches the values of 1000
        {26, "1.0554", -1.266f},
    };
    for (const Case& c : flat) {
        SCOPED_TRACE(c.n);
        OrvaApp app;
        openValues(app, oneTo(c.n));
        ASSERT_TRUE(start(app));
        const Forms& f = app.forms();
        EXPECT_NEAR(readNumber(f.text(skewness::kLimit1)), readNumber(c.lim1), 1e-6);
        EXPECT_NEAR(readNumber(f.text(skewness::kLimit2)), c.lim2, 1e-6);
        EXPECT_EQ(f.text(skewness::kLimit2)[0], '-');
    }
    // N = 30 exactly 0.985 and N = 42 exactly as computed, as the panel shows them.
    {
        OrvaApp app;
        openValues(app, oneTo(42));
        ASSERT_TRUE(start(app));
        EXPECT_EQ(app.forms().text(skewness::kLimit1), "0.8514");
    }
    // Peaked samples (Laplace quantiles): γ2 > 0 shows the upper limit,
    // 2.04 + (1.96 − 2.04)/5 × 2 at 42 and the value of 1000 at 1000.
    for (const auto& [n, lim2] : {std::pair{42, 2.008}, std::pair{1000, 0.41}}) {
        std::vector<double> v;
        for (int i = 0; i < n; ++i) {
            const double p = (i + 0.5) / n;
            v.push_back(p < 0.5 ? std::log(2 * p) : -std::log(2 * (1 - p)));
        }
        OrvaApp app;
        openValues(app, v);
        ASSERT_TRUE(start(app));
        ASSERT_GT(app.state().Gamma2, 0.0f);
        EXPECT_NEAR(readNumber(app.forms().text(skewness::kLimit2)), lim2, 1e-6) << n;
        if (n == 42) {
            EXPECT_EQ(app.forms().text(skewness::kLimit2), "2.008");
        }
    }
}

TEST(Skewness, VerdictsCompareMagnitudesAndAcceptAStatisticAtItsLimit) {
    // 1..30: γ1 = 0 and γ2 = −6(n² + 1)/(5(n² − 1)) = −1.2027, within the lower
    // limit −1.21 by magnitude (a signed comparison would reject it).
    OrvaApp app;
    openValues(app, oneTo(30));
    ASSERT_TRUE(start(app));
    const Forms& f = app.forms();
    EXPECT_EQ(f.text(skewness::kGamma1), "0.000");
    EXPECT_EQ(f.text(skewness::kGamma2), "-1.203");
    EXPECT_EQ(f.text(skewness::kLimit2), "-1.21");
    EXPECT_EQ(f.text(skewness::kSymmetry), kSimmetriaSi);
    EXPECT_EQ(f.text(skewness::kKurtosis), kCurtosiSi);

    // 1..100: |γ2| = 1.2002 beyond 0.82.
    openValues(app, oneTo(100));
    ASSERT_TRUE(start(app));
    EXPECT_EQ(f.text(skewness::kLimit2), "-0.82");
    EXPECT_EQ(f.text(skewness::kKurtosis), kCurtosiNo);

    // The comparisons themselves, at and just past the limit.
    EXPECT_EQ(VerdettoSimmetria(0.5f, 0.5f), kSimmetriaSi);
    EXPECT_EQ(VerdettoSimmetria(-0.5f, 0.5f), kSimmetriaSi);
    EXPECT_EQ(VerdettoSimmetria(-std::nextafter(0.5f, 1.0f), 0.5f), kSimmetriaNo);
    EXPECT_EQ(VerdettoCurtosi(-1.21f, -1.21f), kCurtosiSi);
    EXPECT_EQ(VerdettoCurtosi(1.5f, -1.21f), kCurtosiNo);
}

// 1..n ordered as the centre, then pairs the same distance below and above
// it: each pair adds ±d³/N to m3 and cancels exactly, so γ1 is exactly 0.
std::vector<double> pairedOneTo(int n) {
    const int centre = (n + 1) / 2;
    std::vector<double> v{static_cast<double>(centre)};
    for (int d = 1; centre - d >= 1; ++d) {
        v.push_back(centre - d);
        v.push_back(centre + d);
    }
    return v;
}

TEST(Skewness, OutsideTheTableNoLimitIsWrittenAndOnlyAZeroStatisticPasses) {
    for (const int n : {25, 1001}) {
        SCOPED_TRACE(n);
        OrvaApp app;
        openValues(app, pairedOneTo(n));
        app.Label2_Click(3);
        app.forms().setText(skewness::kLimit1, "kept");
        app.forms().setText(skewness::kLimit2, "kept too");
        ASSERT_TRUE(press(app, skewness::kStart));
        const Forms& f = app.forms();
        EXPECT_EQ(app.state().Gamma1, 0.0f);
        EXPECT_EQ(f.text(skewness::kLimit1), "kept");
        EXPECT_EQ(f.text(skewness::kLimit2), "kept too");
        EXPECT_EQ(f.text(skewness::kSymmetry), kSimmetriaSi);
        EXPECT_EQ(f.text(skewness::kKurtosis), kCurtosiNo);
    }
}

TEST(Skewness, StartTwiceGivesTheSameFieldsAndFeedsTheJohnsonPanel) {
    OrvaApp app;
    openValues(app, quantileSample(boost::math::lognormal(0.0, 0.5), 150, 20, 3));
    ASSERT_TRUE(start(app));
    std::vector<std::string> first;
    for (int i = 0; i <= 6; ++i) first.push_back(app.forms().text(ctl(skewness::kFields, i)));
    const std::string beta1 = app.forms().text(johnson::kBeta1), beta2 = app.forms().text(johnson::kBeta2);
    ASSERT_TRUE(press(app, skewness::kStart));
    for (int i = 0; i <= 6; ++i)
        EXPECT_EQ(app.forms().text(ctl(skewness::kFields, i)), first[static_cast<std::size_t>(i)]);
    EXPECT_EQ(app.forms().text(johnson::kBeta1), beta1);
    EXPECT_EQ(app.forms().text(johnson::kBeta2), beta2);

    // β1 and β2 stand in the Johnson panel while it is hidden, and opening it
    // keeps them; its warning is gone.
    EXPECT_FALSE(app.forms().visible(johnson::kFrame));
    app.Label2_Click(4);
    EXPECT_EQ(app.forms().text(johnson::kBeta1), beta1);
    EXPECT_EQ(app.forms().text(johnson::kBeta2), beta2);
    EXPECT_FALSE(app.forms().visible(johnson::kSkewnessFirst));
}

// No data at all: the moments divide by zero once the analysis counts as
// done. Data whose values are all equal are refused in the symmetry verdict's
// field before anything is computed, and the Johnson panel stays locked.
TEST(Skewness, NoDataFaultsAndEqualValuesAreRefused) {
    OrvaApp empty;
    empty.forms().setText(skewness::kGamma1, "before");
    EXPECT_FALSE(press(empty, skewness::kStart));
    EXPECT_EQ(empty.lastMessage(), "Divisione per zero nell'analisi di asimmetria e curtosi (Command4_Click)");
    EXPECT_EQ(empty.state().AsimmetriaFatta, 1);
    EXPECT_EQ(empty.forms().text(skewness::kGamma1), "before");
    EXPECT_EQ(empty.forms().text(johnson::kBeta1), "");

    OrvaApp equal;
    openValues(equal, {4, 4, 4, 4});
    equal.forms().setText(skewness::kGamma1, "before");
    EXPECT_TRUE(press(equal, skewness::kStart)) << equal.lastMessage();
    EXPECT_EQ(equal.forms().text(skewness::kSymmetry), kValoriUguali);
    EXPECT_EQ(equal.state().AsimmetriaFatta, 0);
    EXPECT_EQ(equal.forms().text(skewness::kGamma1), "before");
    EXPECT_EQ(equal.forms().text(johnson::kBeta1), "");
    // The program goes on: a good data set runs afterwards.
    openValues(equal, oneTo(30));
    EXPECT_TRUE(start(equal));
}

TEST(Skewness, CheckBoxesShowAndHideTheReferenceWindows) {
    OrvaApp app;
    Forms& f = app.forms();
    for (const auto& [check, form] :
         {std::pair{skewness::kPlane, windows::kPlane}, std::pair{skewness::kGammaTable, windows::kGammaTable}}) {
        EXPECT_FALSE(f.exists(form));
        f.setValue(check, 1);
        EXPECT_TRUE(f.exists(form));
        EXPECT_TRUE(f.visible(form));
        f.setValue(check, 0);
        EXPECT_TRUE(f.exists(form));
        EXPECT_FALSE(f.visible(form));
    }
}

}  // namespace
}  // namespace orva
