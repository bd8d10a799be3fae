// The computed tables of the reference windows: the class counts against the
// class table of the loader, the chi-square points against the printed
// tables, and the SU tables' pages against the SU region.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "johnson/su_solver.h"
#include "normality/chi_square.h"
#include "tables/chi_square_table.h"
#include "tables/class_count_table.h"
#include "tables/su_tables.h"

namespace orva {
namespace {

TEST(ClassCountTable, FollowsTheClassTableUpTo1000AndDoublingBeyond) {
    // The class table of the data loader: the reference table's bands from 20
    // to 1000, then one class more for each doubling of N.
    const std::vector<ClassCountBand> expected = {
        {20, 50, 6},       {51, 100, 7},       {101, 200, 8},      {201, 500, 9},      {501, 1000, 10},
        {1001, 2000, 11},  {2001, 4000, 12},   {4001, 8000, 13},   {8001, 16000, 14},  {16001, 32000, 15},
        {32001, 64000, 16}, {64001, 100000, 17}};
    const std::vector<ClassCountBand> bands = classCountBands();
    ASSERT_EQ(bands.size(), expected.size());
    for (std::size_t i = 0; i < bands.size(); ++i) {
        EXPECT_EQ(bands[i].from, expected[i].from) << i;
        EXPECT_EQ(bands[i].to, expected[i].to) << i;
        EXPECT_EQ(bands[i].classes, expected[i].classes) << i;
    }
}

TEST(ChiSquareTable, AgreesWithThePrintedTables) {
    // Abramowitz & Stegun, Handbook of Mathematical Functions, table 26.8,
    // and the NIST/SEMATECH e-Handbook, table 1.3.6.7.4: the value exceeded
    // with probability P, to the digits printed there.
    const struct {
        int df;
        double tail, printed;
    } cases[] = {
        {1, 0.995, 0.0000393}, {1, 0.99, 0.000157}, {1, 0.975, 0.000982}, {1, 0.95, 0.00393},
        {1, 0.90, 0.0158},     {1, 0.10, 2.706},    {1, 0.05, 3.841},     {1, 0.025, 5.024},
        {1, 0.01, 6.635},      {1, 0.005, 7.879},   {10, 0.995, 2.156},   {10, 0.95, 3.940},
        {10, 0.05, 18.307},    {10, 0.005, 25.188}, {30, 0.995, 13.787},  {30, 0.05, 43.773},
        {30, 0.005, 53.672},   {100, 0.995, 67.328}, {100, 0.05, 124.342}, {100, 0.005, 140.169},
        {120, 0.995, 83.852},  {120, 0.05, 146.567}, {120, 0.005, 163.648},
    };
    for (const auto& c : cases) {
        // Half a unit of the last printed digit (three decimals, or three
        // significant figures for the small values).
        const double half = c.printed < 0.1 ? 0.5 * std::pow(10.0, std::floor(std::log10(c.printed)) - 2) : 0.0005;
        EXPECT_NEAR(chi2Point(c.df, c.tail), c.printed, half) << c.df << " " << c.tail;
    }
    const std::vector<int> df = chi2Degrees();
    ASSERT_EQ(df.size(), 39u);
    EXPECT_EQ(df[29], 30);
    EXPECT_EQ(df[30], 40);
    EXPECT_EQ(df.back(), 120);
}

TEST(ChiSquareTable, GivesThePanelsCriticalValuesToTheirThreeFigures) {
    // The chi-square panel's own table of 5% points, df 1 to 30, lists the
    // printed three-decimal points rounded again to three significant
    // figures (7.815 at df 3 became 7.82, where the point is 7.8147).
    for (int df = 1; df <= 30; ++df) {
        const double point = chi2Point(df, 0.05);
        const double unit = point < 10 ? 0.01 : 0.1;
        EXPECT_NEAR(LimiteChi2(static_cast<std::int16_t>(df)), point, 0.5 * unit + 0.0005) << df;
    }
}

TEST(SuTables, PagesContinueOneAnotherAndAreEmptyExactlyOutsideTheSURegion) {
    std::vector<SuTablePage> pages;
    for (int n = 1; n <= 8; ++n) pages.push_back(suTablePage(n));
    // Columns: 0.0 to 1.0 on pages 1 and 2, 1.1 to 2.0 on pages 3 and 4.
    EXPECT_DOUBLE_EQ(pages[0].radiciBeta1.front(), 0.0);
    EXPECT_DOUBLE_EQ(pages[0].radiciBeta1.back(), 1.0);
    EXPECT_EQ(pages[1].radiciBeta1, pages[0].radiciBeta1);
    EXPECT_DOUBLE_EQ(pages[2].radiciBeta1.front(), 1.1);
    EXPECT_DOUBLE_EQ(pages[2].radiciBeta1.back(), 2.0);
    // Rows: up to 9 on pages 1 and 3, from 9.5 on pages 2 and 4, up to 100.
    EXPECT_DOUBLE_EQ(pages[0].beta2.front(), 3.1);
    EXPECT_DOUBLE_EQ(pages[0].beta2.back(), 9.0);
    EXPECT_DOUBLE_EQ(pages[1].beta2.front(), 9.5);
    EXPECT_DOUBLE_EQ(pages[1].beta2.back(), 100.0);
    EXPECT_DOUBLE_EQ(pages[2].beta2.back(), 9.0);
    EXPECT_DOUBLE_EQ(pages[3].beta2.front(), 9.5);

    for (int n = 1; n <= 4; ++n) {
        const SuTablePage& g = pages[static_cast<std::size_t>(n - 1)];
        const SuTablePage& h = pages[static_cast<std::size_t>(n + 3)];
        ASSERT_FALSE(g.eta);
        ASSERT_TRUE(h.eta);
        ASSERT_EQ(g.beta2, h.beta2);
        ASSERT_EQ(g.radiciBeta1, h.radiciBeta1);
        for (std::size_t r = 0; r < g.beta2.size(); ++r) {
            bool any = false;
            for (std::size_t c = 0; c < g.radiciBeta1.size(); ++c) {
                const double rb1 = g.radiciBeta1[c], b2 = g.beta2[r];
                SCOPED_TRACE(testing::Message() << "page " << n << " √β1 " << rb1 << " β2 " << b2);
                const bool su = b2 > Beta2LogNormale(rb1 * rb1);
                ASSERT_EQ(g.values[r][c].has_value(), su);
                ASSERT_EQ(h.values[r][c].has_value(), su);
                if (!su) continue;
                any = true;
                // γ of page n and η of page n + 4 are one distribution, with
                // γ printed negative for a positive √β1.
                const RapportiMomenti m = MomentiSU(*g.values[r][c], *h.values[r][c]);
                EXPECT_NEAR(m.radiceBeta1, rb1, 1e-6);
                EXPECT_NEAR(m.beta2, b2, 1e-6);
                if (rb1 > 0) {
                    EXPECT_LT(*g.values[r][c], 0);
                }
            }
            EXPECT_TRUE(any) << "a row without values on page " << n;
        }
    }
}

}  // namespace
}  // namespace orva
