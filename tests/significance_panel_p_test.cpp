// The p-values beside the panels' verdicts: χ² and W against R, the W of the
// panel (published coefficients) against R's where the two agree, γ1 and γ2
// against the program's simulated percentage points within their simulation
// error, and the D' range read from the simulated points.
#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "normality/w_test.h"
#include "significance/panel_p_values.h"
#include "support/loaded_app.h"
#include "tables/d_prime_table.h"
#include "tables/moment_points.h"

namespace orva {
namespace {

// ---- χ² ---------------------------------------------------------------------------------

TEST(ChiSquareP, UpperTailAsR) {
    // R 4.2: sprintf("%.17g", pchisq(q, df, lower.tail = FALSE))
    struct Case {
        double q;
        int df;
        double p;
    };
    const Case cases[] = {
        {3.5, 1, 0.061368829139401948},   {7.8, 3, 0.050331097859853374},   {12.6, 6, 0.049846493172449699},
        {0.1, 2, 0.95122942450071402},    {43.8, 30, 0.049720356041608731}, {150, 40, 1.2397921541617169e-14},
        {1e-06, 5, 1},                    {300, 10, 1.5546747543803181e-58},
    };
    for (const Case& c : cases) {
        const PValue r = chiSquareP(c.q, c.df);
        ASSERT_TRUE(r.p) << c.q << " " << c.df;
        EXPECT_NEAR(*r.p, c.p, 1e-12 * c.p + 1e-300) << c.q << " " << c.df;
    }
}

TEST(ChiSquareP, NoDegreesOfFreedomNoP) {
    // Two classes give df 0 and one class df −1: no test, so no p.
    for (const int df : {0, -1}) {
        const PValue r = chiSquareP(1.0, df);
        EXPECT_FALSE(r.p);
        EXPECT_EQ(r.missing, PMissing::NoDegreesOfFreedom);
    }
    EXPECT_EQ(chiSquareP(std::nan(""), 3).missing, PMissing::NotFinite);
}

// ---- W ------------------------------------------------------------------------------------

// The samples of R's figures below, made the same way here.
std::vector<double> sample(const std::string& kind, int n) {
    std::vector<double> x;
    for (int i = 1; i <= n; ++i) {
        if (kind == "linear") x.push_back(i);
        else if (kind == "exp") x.push_back(std::exp(0.1 * i));
        else if (kind == "sine") x.push_back(std::sin(i));
        else x.push_back(boost::math::quantile(boost::math::normal(), (i - 0.375) / (n + 0.25)));
    }
    return x;
}

struct RShapiro {
    const char* kind;
    int n;
    double w, p;
};

// R 4.2:
//   gens <- list(linear = function(n) 1:n, exp = function(n) exp(0.1 * (1:n)),
//     sine = function(n) sin(1:n),
//     normal_scores = function(n) qnorm(((1:n) - 0.375) / (n + 0.25)))
//   for (g in names(gens)) for (n in c(3, 4, 7, 11, 12, 25, 50)) {
//     t <- shapiro.test(gens[[g]](n))
//     cat(sprintf('{"%s", %d, %.17g, %.17g},\n', g, n, t$statistic, t$p.value)) }
const RShapiro kR[] = {
    {"linear", 3, 1, 0.99999999999999334},
    {"linear", 4, 0.9929120068006192, 0.97187705762089716},
    {"linear", 7, 0.97800162941210067, 0.94928856235361581},
    {"linear", 11, 0.96839128051704471, 0.86984232878378642},
    {"linear", 12, 0.96689636329140516, 0.87573144336588149},
    {"linear", 25, 0.95856578514915902, 0.38664965604060125},
    {"linear", 50, 0.95558268765247711, 0.058091862700931515},
    {"exp", 3, 0.99916874515001042, 0.94492827748869934},
    {"exp", 4, 0.99110151696118709, 0.96304301239890178},
    {"exp", 7, 0.97207460370049359, 0.9129814851067537},
    {"exp", 11, 0.95409408669682905, 0.69652967673363242},
    {"exp", 12, 0.95000701602083826, 0.63708729777859374},
    {"exp", 25, 0.89313888776158334, 0.013046512510013474},
    {"exp", 50, 0.7640651517305066, 1.4308685648767583e-07},
    {"sine", 3, 0.81565999802496536, 0.15245961218307577},
    {"sine", 4, 0.88149264684383144, 0.3450502182851628},
    {"sine", 7, 0.9024788539458608, 0.34625696110923349},
    {"sine", 11, 0.89525891006676173, 0.16164854717722565},
    {"sine", 12, 0.89814738931000426, 0.15012089379577342},
    {"sine", 25, 0.89787664238473275, 0.016498445876490925},
    {"sine", 50, 0.8968586642683114, 0.00037902443533688996},
    {"normal_scores", 4, 0.99836493368526469, 0.99495621878382745},
    {"normal_scores", 7, 0.99669548629818661, 0.99972425145056065},
    {"normal_scores", 11, 0.99653551500897297, 0.99998193957375969},
    {"normal_scores", 12, 0.9965868282782987, 0.99999998802775503},
    {"normal_scores", 25, 0.99751104228320941, 0.99999997630632631},
    {"normal_scores", 50, 0.99847406982804188, 0.99999999034977904},
};

TEST(ShapiroWilkP, RoystonTransformationAsR) {
    // R's p comes from its own W by the same transformation: fed R's W, the
    // p must be R's to rounding, on both sides of n = 11/12 and at n = 3.
    for (const RShapiro& r : kR) {
        const PValue p = shapiroWilkP(r.w, r.n);
        ASSERT_TRUE(p.p) << r.kind << " " << r.n;
        EXPECT_NEAR(*p.p, r.p, 1e-12 + 1e-10 * r.p) << r.kind << " " << r.n;
    }
}

TEST(ShapiroWilkP, PanelStatisticAgreesWithRWhereTheCoefficientsAgree) {
    // The panel weighs with the published four-decimal coefficients, R with
    // Royston's approximation of them: where the two W agree to 2e-3, the p
    // of the panel's W is R's within the p that such a difference in W moves.
    int compared = 0;
    for (const RShapiro& r : kR) {
        OrvaApp app;
        test::openValues(app, sample(r.kind, r.n));
        DatiTestW tables;
        const double w = StatisticaW(app.state(), tables).W;
        if (std::abs(w - r.w) > 2e-3) continue;
        ++compared;
        const double p = *shapiroWilkP(w, r.n).p;
        const double slack = std::abs(*shapiroWilkP(r.w - 2e-3, r.n).p - *shapiroWilkP(r.w + 2e-3, r.n).p);
        EXPECT_NEAR(p, r.p, slack + 1e-6) << r.kind << " " << r.n << " W " << w << " R's W " << r.w;
    }
    EXPECT_GT(compared, 20);  // most samples: the two sets of coefficients are close
}

TEST(ShapiroWilkP, EdgesOfTheRange) {
    EXPECT_EQ(shapiroWilkP(0.9, 2).missing, PMissing::SampleSize);
    EXPECT_EQ(shapiroWilkP(0.9, 5001).missing, PMissing::SampleSize);
    // A W rounded a hair above 1 is a perfect fit; n = 3 has the exact p.
    EXPECT_EQ(*shapiroWilkP(1.0000001, 30).p, 1);
    EXPECT_EQ(*shapiroWilkP(0.75, 3).p, 0);
    // A W so small for n ≤ 11 that it passes the transformation's pole
    // (W ≤ 1 − exp(−2.273 + 0.459·n): 0.354 at n = 4); just above it, p is tiny.
    EXPECT_EQ(*shapiroWilkP(0.3, 4).p, 0);
    EXPECT_LT(*shapiroWilkP(0.36, 4).p, 1e-3);
}

// ---- γ1 and γ2 against the simulated points ----------------------------------------------

// The p of a point of the simulation, and how far the point's own
// simulation error (three standard errors) can move it.
struct AtPoint {
    double p, slack;
};

AtPoint atPoint(const std::function<PValue(double)>& p, double point, double standardError) {
    const double lo = *p(point - 3 * standardError).p;
    const double hi = *p(point + 3 * standardError).p;
    return {*p(point).p, std::abs(hi - lo) / 2};
}

// How far each approximation is from the simulated probabilities, beyond the
// simulation's own error, as measured on every row of the table (two-sided
// p at the 5% and 1% points of each tail):
//  - γ1 (D'Agostino): within 0.001 everywhere;
//  - γ2 (Anscombe and Glynn), upper tail: within 0.0052 (0.1052 for 0.10 at n = 150);
//  - γ2, lower tail: the approximation is conservative there, by up to 0.0106
//    (0.0894 for 0.10 at n = 80) and 0.0071 (0.0129 for 0.02 at n = 100),
//    shrinking to 0.001 by n = 2000. The simulated points agree with the
//    published percentage points of b2 (2.35 and 2.18 at n = 100 below, 3.77
//    and 4.39 above), so the difference is the approximation's.
constexpr double kSkewnessApproximation = 0.001;
constexpr double kKurtosisUpperApproximation = 0.006;
constexpr double kKurtosisLowerApproximation = 0.011;

TEST(SkewnessP, SimulatedPointsGiveTheirProbability) {
    for (const MomentPointsRow& row : momentPointsTable()) {
        if (row.n > kGamma1LargestSize) continue;
        const auto p = [&](double g) { return skewnessP(g, row.n); };
        // The upper 5% and 1% points of γ1: two-sided p 0.10 and 0.02; the
        // lower points, by symmetry, the same.
        for (const auto& [point, se, target] :
             {std::tuple{row.gamma1[0], row.gamma1StandardErrors[0], 0.10},
              std::tuple{row.gamma1[1], row.gamma1StandardErrors[1], 0.02}}) {
            const AtPoint at = atPoint(p, point, se);
            EXPECT_NEAR(at.p, target, at.slack + kSkewnessApproximation) << "n " << row.n << " point " << point;
            EXPECT_DOUBLE_EQ(*skewnessP(-point, row.n).p, at.p);
        }
    }
    EXPECT_EQ(skewnessP(0.1, 7).missing, PMissing::SampleSize);
    EXPECT_DOUBLE_EQ(*skewnessP(0, 30).p, 1);
}

TEST(KurtosisP, SimulatedPointsGiveTheirProbability) {
    constexpr double kLowerTail[] = {0.01, 0.05, 0.95, 0.99};
    for (const MomentPointsRow& row : momentPointsTable()) {
        const auto p = [&](double g) { return kurtosisP(g, row.n); };
        for (std::size_t k = 0; k < 4; ++k) {
            const double target = 2 * std::min(kLowerTail[k], 1 - kLowerTail[k]);
            const AtPoint at = atPoint(p, row.gamma2[k], row.gamma2StandardErrors[k]);
            const double approximation = k < 2 ? kKurtosisLowerApproximation : kKurtosisUpperApproximation;
            EXPECT_NEAR(at.p, target, at.slack + approximation) << "n " << row.n << " point " << row.gamma2[k];
            // From n = 2000 on, within 0.001 whichever the tail.
            if (row.n >= 2000) {
                EXPECT_NEAR(at.p, target, at.slack + 0.001) << "n " << row.n;
            }
        }
    }
    EXPECT_EQ(kurtosisP(0.1, 19).missing, PMissing::SampleSize);
}

// ---- D' -------------------------------------------------------------------------------------

TEST(DPrimeP, RangesBetweenTheSimulatedPoints) {
    const DPrimeRow& row = dPrimeTable()[0];  // n = 50
    ASSERT_EQ(row.n, 50);
    const auto& q = row.points;  // P = 0.005, 0.01, 0.025, 0.05, 0.10, 0.90, 0.95, 0.975, 0.99, 0.995
    struct Case {
        double d;
        double low, high;
        bool normal;
    };
    const double e = 1e-3;
    const Case cases[] = {
        {q[0] - e, 0, 0.01, false},        {q[0] + e, 0.01, 0.02, false},  {q[2] - e, 0.02, 0.05, false},
        {q[2], 0.05, 0.10, true},          {q[3] + e, 0.10, 0.20, true},   {(q[4] + q[5]) / 2, 0.20, 1, true},
        {q[5] + e, 0.10, 0.20, true},      {q[7], 0.05, 0.10, true},       {q[7] + e, 0.02, 0.05, false},
        {q[8] + e, 0.01, 0.02, false},     {q[9] + e, 0, 0.01, false},
    };
    for (const Case& c : cases) {
        const DPrimeP r = dPrimeP(c.d, 50);
        ASSERT_TRUE(r.range) << c.d;
        EXPECT_DOUBLE_EQ(r.range->low, c.low) << c.d;
        EXPECT_DOUBLE_EQ(r.range->high, c.high) << c.d;
        EXPECT_EQ(r.range->normal, c.normal) << c.d;
    }
    // 1, 2, …, 50 (D' = 102.04): far too light-tailed for a normal sample.
    EXPECT_FALSE(dPrimeP(102.04, 50).range->normal);
}

TEST(DPrimeP, InterpolatedBetweenRowsAndOnlyFrom50To2000) {
    // Midway between the rows of 50 and 60, the 2.5% point is midway too:
    // just inside it is not rejected, just outside it is.
    const auto rows = dPrimeTable();
    const double mid = (rows[0].points[2] + rows[1].points[2]) / 2;
    EXPECT_TRUE(dPrimeP(mid + 1e-6, 55).range->normal);
    EXPECT_FALSE(dPrimeP(mid - 1e-3, 55).range->normal);
    // The last row is used as it stands.
    EXPECT_TRUE(dPrimeP(rows.back().points[4] + 1e-3, 2000).range->normal);
    EXPECT_EQ(dPrimeP(100, 49).missing, PMissing::SampleSize);
    EXPECT_EQ(dPrimeP(100, 2001).missing, PMissing::SampleSize);
}

}  // namespace
}  // namespace orva
