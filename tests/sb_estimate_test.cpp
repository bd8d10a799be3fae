// "Stima ε e λ" on data sets where the SB sub-panel's fit with the default
// ε = 0 and the derived λ refuses or faults: with the estimate's ε and λ
// typed in its fields, the same fit runs. The data sets are public ones
// (R's `datasets` package: trees, stackloss) and gauge readings and
// fill levels drawn from SB laws bounded on one side near the data.
#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <cstdio>
#include <string>
#include <vector>

#include "sb_estimate/sb_estimate.h"
#include "support/loaded_app.h"

namespace orva {
namespace {

using test::openValues;
using test::press;

std::vector<double> drawnSb(const JohnsonParams& p, int n) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i) {
        const int k = (i * 7919) % n;  // a scrambled order of the quantiles
        v.push_back(johnsonX(p, boost::math::quantile(boost::math::normal(), (k + 0.5) / n)));
    }
    return v;
}

std::string exact(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

struct DataSet {
    const char* name;
    std::vector<double> values;
};

// Where the default ε = 0 and the derived λ give no fit: λ derived at or
// below 2e-7 (a sentence) or not above x95 − ε (a fault).
std::vector<DataSet> refusedByDefault() {
    return {
        {"trees$Girth", {8.3,  8.6,  8.8,  10.5, 10.7, 10.8, 11,   11,   11.1, 11.2, 11.3, 11.4, 11.4, 11.7, 12, 12.9,
                         12.9, 13.3, 13.7, 13.8, 14,   14.2, 14.5, 16,   16.3, 17.3, 17.5, 17.9, 18,   18,   20.6}},
        {"trees$Volume", {10.3, 10.3, 10.2, 16.4, 18.8, 19.7, 15.6, 18.2, 22.6, 19.9, 24.2, 21,   21.4, 21.3, 19.1, 22.2,
                          33.8, 27.4, 25.7, 24.9, 34.5, 31.7, 36.3, 38.3, 42.6, 55.4, 55.7, 58.3, 51.5, 51,   77}},
        {"stackloss$Water.Temp", {27, 27, 25, 24, 22, 23, 24, 24, 23, 18, 18, 17, 18, 19, 18, 18, 19, 19, 20, 20, 20}},
        {"gauge readings above a stop at 25.39", drawnSb({JohnsonFamily::SB, 25.39, 0.05, 1.8, 1.0}, 150)},
    };
}

TEST(SbEstimate, MakesTheSbFitPossibleWhereTheDefaultRefuses) {
    for (const DataSet& d : refusedByDefault()) {
        SCOPED_TRACE(d.name);
        OrvaApp app;
        openValues(app, d.values);
        app.Label2_Click(4);
        // The default: ε empty (0), λ derived. It refuses with a sentence or faults.
        const bool ran = press(app, "Label9");
        EXPECT_TRUE(!ran || !app.forms().get("Label8(6)").caption.empty());

        const SbEstimateOutcome out = estimateSbEndPoints({d.values});
        ASSERT_TRUE(out.estimate);
        const JohnsonParams& p = out.estimate->params;
        EXPECT_EQ(p.family, JohnsonFamily::SB);
        const auto [lo, hi] = std::minmax_element(d.values.begin(), d.values.end());
        EXPECT_LT(p.eps, *lo);
        EXPECT_GT(p.eps + p.lam, *hi);

        app.forms().setText("Text6(0)", exact(p.eps));
        app.forms().setText("Text6(1)", exact(p.lam));
        ASSERT_TRUE(press(app, "Label9")) << app.lastMessage();
        EXPECT_EQ(app.forms().get("Label8(6)").caption, "");
        EXPECT_GT(app.state().Eta, 0);
    }
}

TEST(SbEstimate, RefusesWithoutAnSbCandidate) {
    EXPECT_EQ(estimateSbEndPoints({{1, 2, 3}}).problem, SbEstimateProblem::TooFewValues);
    EXPECT_EQ(estimateSbEndPoints({std::vector<double>(20, 4.0)}).problem, SbEstimateProblem::NoSpread);
    // Data sets where the default fit refuses too, but no z of the search
    // gives an SB distribution: long right tails (rivers, stack loss).
    const std::vector<double> stackLoss = {42, 37, 37, 28, 18, 18, 19, 20, 15, 14, 14, 13, 11, 12, 8, 7, 8, 8, 9, 15, 15};
    EXPECT_EQ(estimateSbEndPoints({stackLoss}).problem, SbEstimateProblem::NoSbCandidate);
    const std::vector<double> su = drawnSb({JohnsonFamily::SU, 0, 1, 0, 0.8}, 400);
    EXPECT_EQ(estimateSbEndPoints({su}).problem, SbEstimateProblem::NoSbCandidate);
}

}  // namespace
}  // namespace orva
