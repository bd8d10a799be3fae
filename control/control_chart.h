// Shewhart control charts of one series of values in file order: a chart of
// location and a chart of spread, with 3σ limits and Nelson's tests.
//
//   X̄–R  (σ within by R̄/d2):        X̄ of each subgroup; R, centre d2σ
//   X̄–S  (σ within by S̄ or s_p):    X̄ of each subgroup; s, centre c4σ
//   I–MR (σ within from successive values): each value; |xᵢ − xᵢ₋₁|,
//        centre d2(2)σ, the first point missing
// The location chart's centre is the mean μ of the values in the whole
// subgroups, its limits μ ± 3σ/√n. The spread chart's limits are its centre
// ± 3 × the σ of its statistic (d3σ for ranges, √(1 − c4²)·σ for standard
// deviations), the lower one no less than 0. μ and σ are either estimated
// (σ by the chosen method, see control/subgroups.h) or typed in from the
// process's history; every line follows from them, so a σ taken without its
// unbiasing constant moves the spread chart's centre as well. With the
// estimates of the usual methods these are the tables' limits: X̄ ± A2·R̄,
// D3·R̄ and D4·R̄; X̄ ± A3·S̄, B3·S̄ and B4·S̄; x̄ ± 2.66·MR̄, 3.267·MR̄
// (Montgomery, D.C. (2009), "Introduction to Statistical Quality Control",
// 6th ed., Wiley, §6.2–6.4).
//
// The location chart takes every test that is on; the spread chart, whose
// statistic is not normal, test 1 only.
#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "control/run_tests.h"
#include "control/subgroups.h"

namespace orva {

enum class ChartPair { XbarR, XbarS, IndividualsMovingRange };

// The pair that goes with a method of σ within.
ChartPair chartPairFor(SigmaMethod m);

struct ControlChartInput {
    std::vector<double> values;  // in file order
    Subgrouping grouping;
    std::optional<double> historicalMean;   // μ instead of the mean of the values
    std::optional<double> historicalSigma;  // σ instead of the estimate
    RunTests tests = RunTests::standard();
};

struct ChartSeries {
    ChartLines lines;
    std::vector<double> points;  // one per subgroup; not a number where none exists
};

enum class ChartKind { Location, Spread };

struct ChartFailure {
    ChartKind chart = ChartKind::Location;
    long point = 0;  // numbered from 1 in file order
    int test = 0;
};

struct ControlChart {
    ChartPair pair = ChartPair::IndividualsMovingRange;
    WithinSigma within;   // the estimate, also when σ was typed in
    double mean = 0;      // μ of the lines
    double sigma = 0;     // σ of the lines
    bool historicalMean = false;
    bool historicalSigma = false;
    ChartSeries location, spread;
    std::vector<ChartFailure> failures;  // the location chart's, then the spread chart's
};

// The chart, or why it cannot be drawn: a grouping that does not fit the
// values, a typed σ that is not above 0, or σ within 0 (every subgroup
// flat) with no σ typed in.
std::variant<ControlChart, SubgroupRefusal> runControlChart(const ControlChartInput& in);

}  // namespace orva
