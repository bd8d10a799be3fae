// The whole capability study of one data set: normal capability with its
// intervals and parts per million (σ within from the subgroups of the values
// by the chosen method), the Anderson–Darling test, the automatic Johnson fit
// and, when the Johnson panel has fitted its chosen family, the same figures
// for that fit, capability without a distribution (the data's own
// percentiles), plus the classes of the study's histogram. It reads nothing
// but its input, so it can run on any thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "capability/anderson_darling.h"
#include "capability/fitted_capability.h"
#include "capability/nonparametric.h"
#include "capability/normal_capability.h"
#include "control/subgroups.h"
#include "johnson/transform.h"

namespace orva {

struct CapabilityInput {
    std::vector<double> values;  // in file order
    CapabilityLimits limits;
    double confidencePercent = 95;
    std::optional<JohnsonParams> panelFit;  // the Johnson panel's fit of its chosen family
    Subgrouping grouping;                   // of the values for σ within
};

// What is wrong with the input, as one Italian sentence for the user; empty
// when the study can run.
std::string capabilityInputProblem(const CapabilityInput& in);

// What is wrong with the grouping of an input that has no other problem: a
// size or method that does not fit the values, or a σ within of 0 (every
// subgroup flat, or the median moving range 0 on a coarse gauge).
std::optional<SubgroupRefusal> capabilityGroupingProblem(const CapabilityInput& in);

// The figures of one Johnson distribution.
struct JohnsonColumn {
    JohnsonParams params;
    std::optional<double> z;            // the z of the search; none for the panel's fit
    std::optional<AndersonDarling> ad;  // of the transformed values
    FittedCapability capability;
};

// The classes of the chart's histogram: as many as the program chooses for N
// values, of equal widths from the 0.1% to the 99.9% sample quantile (from
// the smallest to the largest value when there are too few values for those),
// so that a few far values do not squeeze the histogram into a corner.
struct StudyClasses {
    double low = 0;
    double width = 0;
    std::vector<long> counts;
    long outside = 0;  // values beyond the classes
};

struct CapabilityStudy {
    CapabilityLimits limits;
    double confidencePercent = 95;
    long n = 0;
    double min = 0, max = 0;
    Sigmas sigmas;
    NormalIndices indices;
    Ppm observed, expectedOverall, expectedWithin;

    std::optional<AndersonDarling> ad;  // none below kMinValuesAndersonDarling values
    std::string adNote;                 // why there is none

    std::optional<JohnsonColumn> johnson;  // the automatic fit
    std::string johnsonNote;               // why there is none
    int johnsonValidFits = 0;

    std::optional<JohnsonColumn> panel;  // the panel's fit
    std::string panelNote;               // why there is none, or why its test is missing

    NonparametricCapability nonparametric;

    StudyClasses classes;
};

// Runs the study; the input must have no problem (capabilityInputProblem,
// capabilityGroupingProblem).
CapabilityStudy runCapabilityStudy(const CapabilityInput& in);

}  // namespace orva
