// The identification window's fits in the other windows, driven as a user
// drives them: on values drawn from a three-parameter Weibull, the tolerance
// window's "best fit" column by parametric bootstrap under the best-ranked
// row, and the capability window's bootstrap column under the row carried in
// by "Usa nella capacità", each against the Weibull's own quantiles and
// capability; and neither before "Calcola" of the identification, nor for
// other data. Both windows name the fit as the identification window's table
// does, while the report's values keep its key.
#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/weibull.hpp>
#include <cmath>
#include <string>
#include <vector>

#include "app/capability_controller.h"
#include "app/fitted_source.h"
#include "app/identification_controller.h"
#include "app/tolerance_controller.h"
#include "charts/chart_text.h"
#include "charts/tolerance_chart.h"
#include "support/drawn_values.h"
#include "support/loaded_app.h"

namespace orva {
namespace {

// The law of the values: a Weibull of shape 1.6 and scale 3 above 10.
const boost::math::weibull kLaw(1.6, 3.0);
constexpr double kThreshold = 10;
constexpr int kN = 300;

double lawQuantile(double p) { return kThreshold + boost::math::quantile(kLaw, p); }

// The standard error of the sample p-quantile of n values, sqrt(p(1 − p)/n)/f
// (the order statistic's asymptotic law): a fitted quantile is no less sure.
double quantileStandardError(double p, int n) {
    return std::sqrt(p * (1 - p) / n) / boost::math::pdf(kLaw, boost::math::quantile(kLaw, p));
}

class FitsInUse : public ::testing::Test {
protected:
    OrvaApp app;
    Forms& f = app.forms();
    IdentificationController& identify = *app.analysis<IdentificationController>();
    const FittedDistributionSource* source = app.analysis<FittedDistributionSource>();

    void SetUp() override {
        const std::vector<double> values = test::drawnValues(kN, 20261213, 1, [](double z) {
            return lawQuantile(boost::math::cdf(boost::math::normal(), z));
        });
        test::openValues(app, values);
    }
    void press(const std::string& control) { ASSERT_TRUE(test::press(app, control)) << app.lastMessage(); }
    // The rank (from 1) of a distribution in the identification's table.
    int rankOf(Distribution d) {
        const auto& rows = identify.result()->rows;
        for (std::size_t k = 0; k < rows.size(); ++k)
            if (rows[k].distribution == d) return static_cast<int>(k) + 1;
        return 0;
    }
    // The identification computed and its row of d carried into the
    // capability window by "Usa nella capacità": the row's rank, 0 for none.
    int carryIntoCapability(Distribution d) {
        identify.open();
        if (!test::press(app, identificazione::kCalcola)) return 0;
        const int rank = rankOf(d);
        if (rank == 0) return 0;
        f.setText(identificazione::kChosenRow, std::to_string(rank));
        return test::press(app, identificazione::kUseInCapability) ? rank : 0;
    }
};

TEST_F(FitsInUse, TheToleranceWindowsBestFitIsTheIdentificationsBestRow) {
    using namespace tolleranza;
    ToleranceController& tolerance = *app.analysis<ToleranceController>();
    ASSERT_EQ(static_cast<const void*>(source), static_cast<const void*>(static_cast<FittedDistributionSource*>(&identify)));
    tolerance.open();
    f.setText(field(kInput, kCoverage), "90");
    f.setText(field(kInput, kResamples), "400");
    // Before the identification: no best fit, and the column says nothing.
    EXPECT_EQ(source->bestFit(), nullptr);
    press(kCalcola);
    EXPECT_TRUE(tolerance.values()["best_fit"].is_null());

    identify.open();
    press(identificazione::kCalcola);
    ASSERT_TRUE(identify.result());
    ASSERT_EQ(identify.result()->rows.front().distribution, Distribution::Weibull3);
    ASSERT_NE(source->bestFit(), nullptr);
    EXPECT_EQ(source->bestFit()->name(), "weibull3");

    press(kCalcola);
    const Json best = tolerance.values()["best_fit"];
    ASSERT_FALSE(best.is_null()) << f.text(field(kBestFitArray, kBestNote));
    EXPECT_EQ(best["distribution"], "weibull3");
    // Two-sided 90% with 95% confidence: each bound a one-sided bound for
    // 95% of the population, below the law's 5% point and above its 95%
    // point, by less than four standard errors of those points.
    const double low = lawQuantile(0.05), high = lawQuantile(0.95);
    const double lower = best["lower"].get<double>(), upper = best["upper"].get<double>();
    EXPECT_LT(lower, low);
    EXPECT_GT(lower, low - 4 * quantileStandardError(0.05, kN));
    EXPECT_GT(upper, high);
    EXPECT_LT(upper, high + 4 * quantileStandardError(0.95, kN));
    // Named as the identification's table names its first row, in the
    // column, its note and the chart's bar.
    const std::string shown = f.text(identificazione::cell(identificazione::kName, 0));
    EXPECT_EQ(shown, "Weibull a 3 parametri");
    EXPECT_EQ(f.text(field(kBestFitArray, kBestName)), shown);
    EXPECT_NE(f.text(field(kBestFitArray, kBestNote)).find("dalla distribuzione " + shown + " identificata,"),
              std::string::npos)
        << f.text(field(kBestFitArray, kBestNote));
    const auto& drawn = tolerance.chart()->commands();
    const auto label = std::find_if(drawn.begin(), drawn.end(), [&](const DrawCommand& c) { return c.text == shown; });
    ASSERT_NE(label, drawn.end());
    // The name ends before its bar begins.
    for (const DrawCommand& c : drawn) {
        if (c.op == DrawOp::Line && c.color == kToleranceBestFitColour) {
            EXPECT_LT(label->x1 + textWidth(shown), c.x1);
        }
    }

    // Other data: the fit of the old ones is not theirs.
    test::openValues(app, test::drawnNormal(50, 5, 1, 3, 1));
    EXPECT_EQ(source->bestFit(), nullptr);
    press(kCalcola);
    EXPECT_TRUE(tolerance.values()["best_fit"].is_null());
}

TEST_F(FitsInUse, TheBootstrapColumnRefitsTheRowCarriedIntoTheCapabilityWindow) {
    using namespace capacita;
    CapabilityController& capability = *app.analysis<CapabilityController>();
    const auto& columns = capability.columns();
    const CapabilityColumn& column =
        **std::find_if(columns.begin(), columns.end(), [](const auto& c) { return c->key() == "bootstrap"; });
    capability.open();
    // Limits near the law's tails, so that both sides weigh.
    const double lsl = lawQuantile(0.0005), usl = lawQuantile(0.998);
    f.setText(field(kInput, kLsl), test::generalNumber(lsl, 17));
    f.setText(field(kInput, kUsl), test::generalNumber(usl, 17));
    f.setValue(CapabilityController::columnInput(column, 0), 1);
    f.setText(CapabilityController::columnInput(column, 1), "300");
    press(kCalcola);
    EXPECT_EQ(source->capabilityFit(), nullptr);
    EXPECT_TRUE(capability.values()["bootstrap"]["fitted"].is_null());

    // The Weibull row carried in.
    ASSERT_GT(carryIntoCapability(Distribution::Weibull3), 0) << app.lastMessage();
    ASSERT_NE(source->capabilityFit(), nullptr);
    EXPECT_EQ(source->capabilityFit()->name(), "weibull3");

    press(kCalcola);
    const Json v = capability.values();
    ASSERT_EQ(v["fitted"]["distribution"], "weibull3");
    const Json& intervals = v["bootstrap"]["fitted"];
    ASSERT_FALSE(intervals.is_null()) << f.text(CapabilityController::columnField(column, column.rows().size()));
    EXPECT_EQ(intervals["distribution"], "weibull3");

    // The law's own figures: parts per million outside the limits, and Ppk by
    // the percentile method from its 0.135%, 50% and 99.865% points.
    const double ppm = (0.0005 + 0.002) * 1e6;
    const double x0 = lawQuantile(0.00135), x50 = lawQuantile(0.5), x1 = lawQuantile(0.99865);
    const double ppk = std::min((x50 - lsl) / (x50 - x0), (usl - x50) / (x1 - x50));
    auto holds = [](const Json& interval, double truth, double estimate) {
        const double lo = interval[0].get<double>(), hi = interval[1].get<double>();
        EXPECT_LT(lo, hi);
        EXPECT_LE(lo, truth);
        EXPECT_GE(hi, truth);
        EXPECT_LE(lo, estimate);
        EXPECT_GE(hi, estimate);
    };
    for (const char* kind : {"percentile", "bca"}) {
        SCOPED_TRACE(kind);
        holds(intervals["Ppk_ci"][kind], ppk, v["fitted"]["Ppk"].get<double>());
        holds(intervals["ppm_expected_ci"][kind], ppm, v["fitted"]["ppm_expected"]["total"].get<double>());
    }
    // Shown in the column's rows of the chosen distribution.
    EXPECT_NE(f.text(CapabilityController::columnField(column, 4)), "—");
}

TEST_F(FitsInUse, TheBootstrapColumnsNoteNamesTheFitAsTheIdentificationDoes) {
    using namespace capacita;
    CapabilityController& capability = *app.analysis<CapabilityController>();
    const auto& columns = capability.columns();
    const CapabilityColumn& column =
        **std::find_if(columns.begin(), columns.end(), [](const auto& c) { return c->key() == "bootstrap"; });
    // 60 normal values: Johnson SB by maximum likelihood fits them, but a
    // third of their resamples or so not, which the note says by the fit's name.
    test::openValues(app, test::drawnNormal(60, 5, 1, 3, 1));
    capability.open();
    f.setText(field(kInput, kLsl), "1");
    f.setText(field(kInput, kUsl), "9");
    f.setValue(CapabilityController::columnInput(column, 0), 1);
    f.setText(CapabilityController::columnInput(column, 1), "100");
    const int rank = carryIntoCapability(Distribution::JohnsonSbMl);
    ASSERT_GT(rank, 0) << app.lastMessage();
    press(kCalcola);

    const std::string shown = f.text(identificazione::cell(identificazione::kName, rank - 1));
    EXPECT_EQ(shown, "Johnson SB (massima verosimiglianza)");
    const std::string note = f.text(CapabilityController::columnField(column, column.rows().size()));
    EXPECT_NE(note.find(shown + ": "), std::string::npos) << note;
    EXPECT_EQ(note.find("johnson_sb_ml"), std::string::npos) << note;
    EXPECT_EQ(capability.values()["bootstrap"]["fitted"]["distribution"], "johnson_sb_ml");
}

}  // namespace
}  // namespace orva
