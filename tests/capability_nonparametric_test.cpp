// Capability without a distribution: the percentiles of definition 6 against
// R and against a direct computation, the size below which the extreme
// points do not exist, and the indices and parts per million from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "capability/nonparametric.h"
#include "capability/sample_quantile.h"

namespace orva {
namespace {

// x_i = (i² mod 997)/10 + 0.001·(i mod 7), i = 1..N, sorted.
std::vector<double> spreadValues(long n) {
    std::vector<double> v;
    for (long i = 1; i <= n; ++i) v.push_back(static_cast<double>(i * i % 997) / 10 + 0.001 * static_cast<double>(i % 7));
    std::sort(v.begin(), v.end());
    return v;
}

// The same values and points in R:
//   for (n in c(740, 1000, 5001)) { i <- 1:n; x <- ((i*i) %% 997)/10 + 0.001*(i %% 7)
//     print(quantile(x, c(0.00135, 0.5, 0.99865), type=6, names=FALSE), digits=15) }
TEST(Nonparametric, PointsAgreeWithRsDefinitionSix) {
    struct Row {
        long n;
        double p00135, p50, p99865;
    };
    for (const Row& r : {Row{740, 0.10106965, 50.8025, 99.59993105}, Row{1000, 0.0374323, 49.5555, 99.60194595},
                         Row{5001, 0.1, 49.506, 99.6022473}}) {
        SCOPED_TRACE(r.n);
        const NonparametricCapability c = nonparametricCapability(spreadValues(r.n), {});
        ASSERT_TRUE(c.p00135 && c.p50 && c.p99865);
        EXPECT_NEAR(*c.p00135, r.p00135, 1e-12);
        EXPECT_NEAR(*c.p50, r.p50, 1e-12);
        EXPECT_NEAR(*c.p99865, r.p99865, 1e-12);
    }
}

// Definition 6 straight from its formula, in long double: position
// h = (N + 1)·P, x(⌊h⌋) + (h − ⌊h⌋)·(x(⌊h⌋+1) − x(⌊h⌋)), none outside [1, N].
std::optional<double> directType6(const std::vector<double>& sorted, double p) {
    const long double h = static_cast<long double>(sorted.size() + 1) * p;
    if (h < 1 || h > static_cast<long double>(sorted.size())) return std::nullopt;
    const long double j = std::floor(h);
    const auto k = static_cast<std::size_t>(j);
    const long double lo = sorted[k - 1], hi = k < sorted.size() ? sorted[k] : sorted[k - 1];
    return static_cast<double>(lo + (h - j) * (hi - lo));
}

TEST(Nonparametric, Type6AgreesWithItsFormulaAtEveryPosition) {
    const std::vector<double> x = {2.5, 3, 3, 4.25, 7, 11, 11.5};  // N = 7: positions 8·P
    for (double p = 0.0; p <= 1.0; p += 1.0 / 64) {
        SCOPED_TRACE(p);
        const auto got = sampleQuantileType6(x, p), want = directType6(x, p);
        ASSERT_EQ(got.has_value(), want.has_value());
        if (got) {
            EXPECT_NEAR(*got, *want, 1e-15);
        }
    }
    EXPECT_EQ(sampleQuantileType6(x, 1.0 / 8), 2.5);  // position 1
    EXPECT_EQ(sampleQuantileType6(x, 7.0 / 8), 11.5); // position N
    EXPECT_FALSE(sampleQuantileType6(x, 0.12));       // position 0.96
    EXPECT_FALSE(sampleQuantileType6(x, 0.88));       // position 7.04
}

TEST(Nonparametric, ExtremePointsNeedSevenHundredFortyValues) {
    const NonparametricCapability small = nonparametricCapability(spreadValues(739), {0.0, 100.0, std::nullopt});
    EXPECT_FALSE(small.p00135);
    EXPECT_FALSE(small.p99865);
    EXPECT_TRUE(small.p50);
    EXPECT_FALSE(small.pp || small.ppl || small.ppu || small.ppk);
    EXPECT_TRUE(small.observed.below && small.observed.above);  // counted all the same
    const NonparametricCapability enough = nonparametricCapability(spreadValues(kMinValuesNonparametric), {0.0, 100.0, std::nullopt});
    EXPECT_TRUE(enough.p00135 && enough.p99865 && enough.pp && enough.ppk);
}

TEST(Nonparametric, IndicesAndPartsPerMillion) {
    const std::vector<double> x = spreadValues(1000);
    const double lo = 0.0374323, mid = 49.5555, hi = 99.60194595;
    const NonparametricCapability c = nonparametricCapability(x, {-5.0, 99.0, std::nullopt});
    EXPECT_NEAR(*c.pp, 104 / (hi - lo), 1e-12);
    EXPECT_NEAR(*c.ppl, (mid + 5) / (mid - lo), 1e-12);
    EXPECT_NEAR(*c.ppu, (99 - mid) / (hi - mid), 1e-12);
    EXPECT_EQ(*c.ppk, std::min(*c.ppl, *c.ppu));
    const auto above = std::count_if(x.begin(), x.end(), [](double v) { return v > 99; });
    EXPECT_EQ(*c.observed.above, static_cast<double>(above) * 1000);  // per million of 1000 values
    EXPECT_EQ(*c.observed.below, 0);

    // One limit: its own index is Ppk, and there is no Pp.
    const NonparametricCapability upper = nonparametricCapability(x, {std::nullopt, 99.0, std::nullopt});
    EXPECT_FALSE(upper.pp || upper.ppl);
    EXPECT_EQ(*upper.ppk, *c.ppu);

    // A coarse gauge: 998 equal readings and two above. The 0.135% and 50%
    // points coincide, so the lower index does not exist; the upper does.
    std::vector<double> coarse(998, 5.0);
    coarse.insert(coarse.end(), {6.0, 6.0});
    const NonparametricCapability flat = nonparametricCapability(coarse, {4.0, 8.0, std::nullopt});
    EXPECT_EQ(*flat.p00135, 5.0);
    EXPECT_EQ(*flat.p50, 5.0);
    EXPECT_FALSE(flat.ppl);
    EXPECT_NEAR(*flat.ppu, 3.0 / (*flat.p99865 - 5.0), 1e-15);
    EXPECT_EQ(*flat.ppk, *flat.ppu);
}

}  // namespace
}  // namespace orva
