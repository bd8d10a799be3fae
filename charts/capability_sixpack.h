// The capability sixpack on one page of a chart surface, in twips: at the
// left the control chart pair of the subgroups (charts/control_chart.h) and
// the values of the last 25 subgroups, at the right the capability
// histogram with the normal curves of σ within and σ overall, the normal
// probability plot of the values, and the capability plot, the spread of ±3σ
// within and overall against the specification limits with the indices.
//
// The probability plot takes Blom's plotting positions (i − 3/8)/(N + 1/4)
// (Blom, G. (1958), "Statistical Estimates and Transformed Beta-Variables",
// Wiley) and, as the control charts, draws at most what its pixel columns
// show: the values of one column are a stroke from the first to the last of
// them, every extreme kept.
#pragma once

#include <vector>

#include "capability/study.h"
#include "charts/chart_surface.h"
#include "control/control_chart.h"

namespace orva {

inline constexpr Rgb kSixpackWithinColour{200, 0, 0};
inline constexpr Rgb kSixpackOverallColour{0, 0, 255};
inline constexpr Rgb kSixpackLimitColour{150, 0, 150};

// The subgroups the sixpack shows at most in its panel of the last values.
constexpr long kSixpackLastSubgroups = 25;

struct SixpackData {
    ControlChart chart;              // the pair, of the study's subgroups
    CapabilityStudy study;           // its sorted values drawn in the probability plot
    std::vector<double> lastValues;  // the values of the last subgroups shown, in file order
};

// The data of a study: the control chart of its grouping with the standard
// tests, the last subgroups' values; the values sorted are the study's. The
// grouping must fit the values (the study's input was accepted).
SixpackData sixpackData(const CapabilityInput& input, const CapabilityStudy& study);

// Clears the surface and draws the sixpack on its whole size.
void drawCapabilitySixpack(const SixpackData& d, ChartSurface& chart);

}  // namespace orva
