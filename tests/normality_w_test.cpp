// The W panel: the statistic against an exact computation of the
// Shapiro–Wilk W, the levels and verdicts, the sample sizes it refuses, the
// fault on equal values, and the sorted copy shared with the D' test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "app/main_window_controls.h"
#include "app/normality_controls.h"
#include "core/numeric.h"
#include "normality/sorted_copy.h"
#include "normality/w_test.h"
#include "support/loaded_app.h"

namespace orva {
namespace {

using test::oneTo;
using test::openValues;
using test::press;

const std::string kFirst =
    "Con il Livello di Probabilità fissato il valore del W di un campione DERIVANTE da una Distribuzione Normale "
    "risulta >= a quello Limite:";
const std::string kNormal = kFirst + " in questo caso la Distribuzione risulta Normale";
const std::string kNotNormal = kFirst + " in questo caso la distribuzione risulta NON Normale";
const std::string kSizeMessage = "Questo Test si può fare solamente se il numero di capioni >=3 e <=50.";

bool runW(OrvaApp& app, const std::string& level) {
    app.forms().setText(wtest::kLevel, level);
    return press(app, wtest::kStart);
}

// ---------------------------------------------------------------------------
// The sorted copy: identical to repeatedly selecting the first strictly
// smallest remaining value, down to the sign of a zero, and the data untouched.

std::vector<float> selectionOfMinima(const AnalysisState& s, int n) {
    std::vector<float> v(s.Dati.begin(), s.Dati.begin() + n + 1), z(static_cast<std::size_t>(n) + 1, 0.0f);
    for (int p = 1; p <= n; ++p) {
        double m = 1e28;
        int k = 0;
        for (int i = 1; i <= n; ++i)
            if (v[static_cast<std::size_t>(i)] < m) {
                m = v[static_cast<std::size_t>(i)];
                k = i;
            }
        z[static_cast<std::size_t>(p)] = static_cast<float>(m);
        v[static_cast<std::size_t>(k)] = 1e28f;
    }
    return z;
}

TEST(SortedCopy, SameAsSelectionOfMinimaAndDataKeepTheirOrder) {
    std::vector<std::vector<float>> samples = {
        {3, 1, 2},
        {0.0f, -0.0f, 1, -0.0f, 0.0f, -1},  // equal zeros of both signs
        {5, 5, 5, 5},
        {-1e20f, 1e20f, 0, -3.5f, 7.25f, -3.5f},
    };
    // 2000 values with many ties, from a linear congruential generator
    // (Numerical Recipes' constants 1664525, 1013904223).
    std::uint32_t seed = 12345;
    std::vector<float> ties;
    for (int i = 0; i < 2000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        ties.push_back(static_cast<float>(static_cast<int>(seed >> 24) % 37 - 18) * 0.5f);
    }
    samples.push_back(ties);

    for (const auto& sample : samples) {
        SCOPED_TRACE("n = " + std::to_string(sample.size()));
        AnalysisState s;
        const int n = static_cast<int>(sample.size());
        std::copy(sample.begin(), sample.end(), s.Dati.begin() + 1);
        const std::vector<float> before(s.Dati.begin(), s.Dati.begin() + n + 1);

        const std::vector<float> sorted = copiaOrdinata(s, static_cast<std::int16_t>(n));
        const std::vector<float> reference = selectionOfMinima(s, n);
        ASSERT_EQ(sorted.size(), reference.size());
        EXPECT_EQ(std::memcmp(sorted.data(), reference.data(), sorted.size() * sizeof(float)), 0);
        EXPECT_EQ(std::vector<float>(s.Dati.begin(), s.Dati.begin() + n + 1), before);
    }
}

// ---------------------------------------------------------------------------
// W against the Shapiro–Wilk W computed from first principles.
//
// Shapiro & Wilk (1965) define a = m'V^-1 / (m'V^-1 V^-1 m)^(1/2), with m the
// expected values and V the covariance matrix of the order statistics of a
// standard normal sample of size n. Both are computed here by quadrature of
// the order-statistic densities (e.g. David & Nagaraja, Order Statistics,
// 3rd ed., (2.1.4) and (2.2.1)):
//   E X(i)      = C_i  ∫ x Φ^(i-1) (1-Φ)^(n-i) φ dx,
//   E X(i)X(j)  = C_ij ∫∫_{x<y} x y Φ(x)^(i-1) (Φ(y)-Φ(x))^(j-i-1) (1-Φ(y))^(n-j) φ(x)φ(y),
// with composite Simpson over x in [-9, 9] (h = 0.015) and 48-point
// Gauss–Legendre over y in [x, 9]; the neglected tails are below 1e-17.

double Phi(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }
double upperTail(double x) { return 0.5 * std::erfc(x / std::sqrt(2.0)); }
double phi(double x) { return std::exp(-0.5 * x * x) / std::sqrt(2.0 * std::numbers::pi); }

// Nodes and weights of Gauss–Legendre quadrature on [-1, 1], by Newton's
// method on the Legendre polynomial (Press et al., Numerical Recipes, 3rd ed., §4.6).
void gaussLegendre(int n, std::vector<double>& nodes, std::vector<double>& weights) {
    nodes.assign(static_cast<std::size_t>(n), 0.0);
    weights.assign(static_cast<std::size_t>(n), 0.0);
    for (int i = 0; i < (n + 1) / 2; ++i) {
        double z = std::cos(std::numbers::pi * (i + 0.75) / (n + 0.5)), dp = 0;
        for (int it = 0; it < 100; ++it) {
            double p1 = 1, p2 = 0;
            for (int j = 1; j <= n; ++j) {
                const double p3 = p2;
                p2 = p1;
                p1 = ((2.0 * j - 1) * z * p2 - (j - 1.0) * p3) / j;
            }
            dp = n * (z * p1 - p2) / (z * z - 1);
            const double step = p1 / dp;
            z -= step;
            if (std::fabs(step) < 1e-15) break;
        }
        nodes[static_cast<std::size_t>(i)] = -z;
        nodes[static_cast<std::size_t>(n - 1 - i)] = z;
        weights[static_cast<std::size_t>(i)] = weights[static_cast<std::size_t>(n - 1 - i)] =
            2 / ((1 - z * z) * dp * dp);
    }
}

// The exact coefficients a(n), a(n-1), ..., a(n - floor(n/2) + 1).
std::vector<double> exactShapiroWilkCoefficients(int n) {
    const double L = 9, h = 0.015;
    const int intervals = static_cast<int>(std::lround(2 * L / h));
    std::vector<double> glx, glw;
    gaussLegendre(48, glx, glw);
    auto logFactorial = [](int k) { return std::lgamma(k + 1.0); };
    const auto N = static_cast<std::size_t>(n);
    std::vector<double> m(N, 0.0);
    std::vector<std::vector<double>> second(N, std::vector<double>(N, 0.0));  // E X(i)X(j)
    std::vector<double> pPow(N + 1), gapPow(N + 1), tailPow(N + 1), inner(N * N);

    for (int k = 0; k <= intervals; ++k) {
        const double x = -L + k * h;
        const double simpson = (k == 0 || k == intervals ? 1 : (k % 2 ? 4 : 2)) * h / 3;
        const double P = Phi(x), Pu = upperTail(x), fx = phi(x);
        pPow[0] = 1;
        for (std::size_t a = 1; a <= N; ++a) pPow[a] = pPow[a - 1] * P;
        std::vector<double> uPow(N + 1);
        uPow[0] = 1;
        for (std::size_t a = 1; a <= N; ++a) uPow[a] = uPow[a - 1] * Pu;
        for (int i = 1; i <= n; ++i) {
            const double c = std::exp(logFactorial(n) - logFactorial(i - 1) - logFactorial(n - i));
            const double w = simpson * c * pPow[static_cast<std::size_t>(i - 1)] *
                             uPow[static_cast<std::size_t>(n - i)] * fx;
            m[static_cast<std::size_t>(i - 1)] += x * w;
            second[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(i - 1)] += x * x * w;
        }
        // Inner integral over y in [x, L] for every pair i < j.
        std::fill(inner.begin(), inner.end(), 0.0);
        const double half = (L - x) / 2, mid = (L + x) / 2;
        for (std::size_t g = 0; g < glx.size(); ++g) {
            const double y = mid + half * glx[g];
            const double Qu = upperTail(y);
            const double gap = y > 0 ? Pu - Qu : Phi(y) - P;  // Φ(y) - Φ(x), without cancellation
            const double wy = half * glw[g] * y * phi(y);
            gapPow[0] = tailPow[0] = 1;
            for (std::size_t a = 1; a <= N; ++a) {
                gapPow[a] = gapPow[a - 1] * gap;
                tailPow[a] = tailPow[a - 1] * Qu;
            }
            for (int i = 1; i < n; ++i)
                for (int j = i + 1; j <= n; ++j)
                    inner[static_cast<std::size_t>((i - 1) * n + (j - 1))] +=
                        wy * gapPow[static_cast<std::size_t>(j - i - 1)] * tailPow[static_cast<std::size_t>(n - j)];
        }
        for (int i = 1; i < n; ++i)
            for (int j = i + 1; j <= n; ++j) {
                const double c = std::exp(logFactorial(n) - logFactorial(i - 1) - logFactorial(j - i - 1) -
                                          logFactorial(n - j));
                second[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] +=
                    simpson * c * x * fx * pPow[static_cast<std::size_t>(i - 1)] *
                    inner[static_cast<std::size_t>((i - 1) * n + (j - 1))];
            }
    }

    // V, then c = V^-1 m by Gaussian elimination with partial pivoting.
    std::vector<std::vector<double>> a(N, std::vector<double>(N + 1));
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t j = 0; j < N; ++j) {
            const double sij = i <= j ? second[i][j] : second[j][i];
            a[i][j] = sij - m[i] * m[j];
        }
        a[i][N] = m[i];
    }
    for (std::size_t col = 0; col < N; ++col) {
        std::size_t pivot = col;
        for (std::size_t r = col + 1; r < N; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        std::swap(a[col], a[pivot]);
        for (std::size_t r = 0; r < N; ++r) {
            if (r == col) continue;
            const double f = a[r][col] / a[col][col];
            for (std::size_t c = col; c <= N; ++c) a[r][c] -= f * a[col][c];
        }
    }
    std::vector<double> c(N);
    double norm = 0;
    for (std::size_t i = 0; i < N; ++i) {
        c[i] = a[i][N] / a[i][i];
        norm += c[i] * c[i];
    }
    std::vector<double> coefficients;
    for (int i = 1; i <= n / 2; ++i) coefficients.push_back(c[static_cast<std::size_t>(n - i)] / std::sqrt(norm));
    return coefficients;
}

// Three samples of our own: a small skewed one, one of body heights with an
// outlier, and one of 20 with a tie. The published coefficients for n <= 20
// are the exact ones rounded to four decimals, so each of the n/2 weights is
// off by at most 5e-5; with d the differences Z(n+1-i) - Z(i), |Δb| <=
// 5e-5·sqrt(n/2)·|d| <= 5e-5·sqrt(n)·S, hence |ΔW| <= 5e-5·sqrt(n)·(2·sqrt(W) +
// 5e-5·sqrt(n)), plus the 32-bit arithmetic of b (1e-5 at most here).
TEST(WTest, AgreesWithTheExactShapiroWilkW) {
    const std::vector<std::vector<double>> samples = {
        {12.1, 14.8, 11.2, 19.7, 13.3},
        {166, 154, 195, 160, 148, 162, 170, 158, 182, 161},
        {3.21, 2.87, 4.05, 3.66, 3.02, 3.44, 2.51, 3.90, 3.13, 3.57,
         3.29, 4.48, 2.96, 3.38, 3.71, 3.29, 2.74, 3.85, 3.50, 3.17},
    };
    for (const auto& sample : samples) {
        const int n = static_cast<int>(sample.size());
        SCOPED_TRACE("n = " + std::to_string(n));
        OrvaApp app;
        openValues(app, sample);
        app.Label2_Click(1);
        ASSERT_TRUE(runW(app, "95")) << app.lastMessage();

        // The exact W of the loaded (32-bit) values.
        const AnalysisState& s = app.state();
        std::vector<double> z(s.Dati.begin() + 1, s.Dati.begin() + n + 1);
        std::sort(z.begin(), z.end());
        double mean = 0, ss = 0, b = 0;
        for (double v : z) mean += v / n;
        for (double v : z) ss += (v - mean) * (v - mean);
        const std::vector<double> exact = exactShapiroWilkCoefficients(n);
        DatiTestW table;
        table.CaricaDatiW(n);
        for (int i = 1; i <= n / 2; ++i) {
            // The premise of the bound: the printed weights are the exact ones to four decimals.
            EXPECT_NEAR(table.CoeffW[static_cast<std::size_t>(i)], exact[static_cast<std::size_t>(i - 1)], 5.1e-5)
                << "a(" << n - i + 1 << ")";
            const double difference = z[static_cast<std::size_t>(n - i)] - z[static_cast<std::size_t>(i - 1)];
            b += exact[static_cast<std::size_t>(i - 1)] * difference;
        }
        const double exactW = b * b / ss;
        const double rootN = std::sqrt(static_cast<double>(n));
        const double bound = 5.1e-5 * rootN * (2 * std::sqrt(exactW) + 5.1e-5 * rootN) + 1e-5;

        DatiTestW used;
        const RisultatoW r = StatisticaW(s, used);
        EXPECT_NEAR(r.W, exactW, bound);
        EXPECT_EQ(app.forms().text(wtest::kStatistic), patternText(r.W, 3));
    }
}

// ---------------------------------------------------------------------------
// The panel.

TEST(WPanel, OneTwoThreeIsNormal) {
    OrvaApp app;
    openValues(app, {1, 2, 3});
    ASSERT_TRUE(runW(app, "95")) << app.lastMessage();
    const Forms& f = app.forms();
    EXPECT_EQ(f.text(wtest::kStatistic), "1.000");
    EXPECT_EQ(f.text(wtest::kLimit), "0.767");
    EXPECT_EQ(f.text(wtest::kVerdict), kNormal);

    // b = 0.7071 · (3 - 1) and SommaQuad = 2: W just below 1.
    DatiTestW table;
    const RisultatoW r = StatisticaW(app.state(), table);
    EXPECT_EQ(r.b, static_cast<float>(0.7071f * 2.0));
    EXPECT_NEAR(r.W, 0.99998, 1e-5);
    EXPECT_LT(r.W, 1.0);
}

// The level is read as a number and matched exactly against 99, 98, 95, 90
// and 50; any other level shows W alone and leaves the limit and the verdict
// as they were.
TEST(WPanel, LevelsSelectTheirLimit) {
    // Exponential quantiles to the power 0.93: a skewed sample whose W lies
    // between the 1% and the 2% points for n = 20, so that the verdict turns
    // with the level.
    std::vector<double> data;
    for (int i = 1; i <= 20; ++i) data.push_back(std::pow(-std::log(1.0 - (i - 0.5) / 20), 0.93));
    OrvaApp app;
    openValues(app, data);
    const Forms& f = app.forms();
    DatiTestW table;
    const double w = StatisticaW(app.state(), table).W;
    ASSERT_GE(w, 0.868);
    ASSERT_LT(w, 0.884);
    const std::string shown = patternText(w, 3);

    struct Case { const char* level; const char* limit; bool normal; };
    const Case cases[] = {
        {"99", "0.868", true}, {"98", "0.884", false}, {"95", "0.905", false}, {"90", "0.920", false},
        {"50", "0.959", false}, {"95.0", "0.905", false}, {"95 %", "0.905", false}, {" 9 9", "0.868", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("level '") + c.level + "'");
        ASSERT_TRUE(runW(app, c.level)) << app.lastMessage();
        EXPECT_EQ(f.text(wtest::kStatistic), shown);
        EXPECT_EQ(f.text(wtest::kLimit), c.limit);
        EXPECT_EQ(f.text(wtest::kVerdict), c.normal ? kNormal : kNotNormal);
    }

    // A level the table does not have: W is shown, and in place of the
    // limit and the verdict (which the run at 99 left) the levels it has.
    for (const char* level : {"96", "", "95.5", "0.95"}) {
        SCOPED_TRACE(std::string("level '") + level + "'");
        ASSERT_TRUE(runW(app, "99"));
        app.forms().setText(wtest::kStatistic, "");
        ASSERT_TRUE(runW(app, level)) << app.lastMessage();
        EXPECT_EQ(f.text(wtest::kStatistic), shown);
        EXPECT_EQ(f.text(wtest::kLimit), "");
        EXPECT_EQ(f.text(wtest::kVerdict), kLivelloWNonInTabella);
    }
}

// W is compared in 64 bits with the 32-bit limit: equal is normal, and a W
// that only its 32-bit rounding would lift to the limit is not.
TEST(WPanel, VerdictAtTheLimit) {
    const float limit = 0.905f;
    const double at = limit;
    EXPECT_EQ(VerdettoW(at, limit), kNormal);
    EXPECT_EQ(VerdettoW(std::nextafter(at, 2.0), limit), kNormal);
    const double justBelow = std::nextafter(at, 0.0);
    ASSERT_EQ(static_cast<float>(justBelow), limit);
    EXPECT_EQ(VerdettoW(justBelow, limit), kNotNormal);
}

TEST(WPanel, SizesOutsideThreeToFiftyShowOnlyTheMessage) {
    OrvaApp app;
    const Forms& f = app.forms();
    openValues(app, oneTo(50));
    ASSERT_TRUE(runW(app, "95"));
    const std::string w50 = f.text(wtest::kStatistic), limit50 = f.text(wtest::kLimit);
    ASSERT_EQ(limit50, "0.947");
    for (int n : {2, 51}) {
        SCOPED_TRACE("N = " + std::to_string(n));
        // A load empties the panel: write the earlier results back, as a
        // user would still see them had the load left them.
        openValues(app, oneTo(n));
        app.forms().setText(wtest::kStatistic, w50);
        app.forms().setText(wtest::kLimit, limit50);
        ASSERT_TRUE(runW(app, "95")) << app.lastMessage();
        EXPECT_EQ(f.text(wtest::kVerdict), kSizeMessage);
        EXPECT_EQ(f.text(wtest::kStatistic), w50);
        EXPECT_EQ(f.text(wtest::kLimit), limit50);
    }
    // Before any load there are no data at all.
    OrvaApp empty;
    ASSERT_TRUE(runW(empty, "95"));
    EXPECT_EQ(empty.forms().text(wtest::kVerdict), kSizeMessage);
}

// Equal values: W would be 0 divided by 0. The result field says so.
TEST(WPanel, EqualValuesAreRefusedInTheResultField) {
    OrvaApp app;
    openValues(app, {4, 4, 4, 4, 4, 4});
    app.forms().setText(wtest::kStatistic, "before");
    EXPECT_TRUE(runW(app, "95")) << app.lastMessage();
    EXPECT_EQ(app.forms().text(wtest::kVerdict), kValoriUguali);
    EXPECT_EQ(app.forms().text(wtest::kStatistic), "before");
    EXPECT_EQ(app.forms().text(wtest::kLimit), "");
}

// Equal values each keep a place in the sorted copy, the data keep their
// loaded order and the list shows them as loaded.
TEST(WPanel, DataKeepTheirLoadedOrder) {
    const std::vector<double> data = {5, 1, 4, 1, 3, 9, 2, 6, 5, 3};
    OrvaApp app;
    openValues(app, data);
    const std::vector<std::string> list = app.forms().lines(mainwin::kDataList);
    ASSERT_TRUE(runW(app, "95")) << app.lastMessage();
    ASSERT_TRUE(press(app, chi2::kStart)) << app.lastMessage();
    for (std::size_t i = 0; i < data.size(); ++i) EXPECT_EQ(app.state().Dati[i + 1], data[i]);
    EXPECT_EQ(app.forms().lines(mainwin::kDataList), list);
    EXPECT_EQ(copiaOrdinata(app.state(), 10), (std::vector<float>{0, 1, 1, 2, 3, 3, 4, 5, 5, 6, 9}));
}

}  // namespace
}  // namespace orva
