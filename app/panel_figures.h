// The figures of each panel's last run in full precision, as its handler
// computed them, before the fields show them rounded by their patterns: the
// report's "values" are made of them (app/step_values.h).
//
// A handler empties its own record when it starts and fills each figure as it
// computes it, so that after a fault the record holds the figures the panel
// shows and none of those it never reached; a run that the panel refuses
// (a sample size outside the test's range, a level outside 0 to 100) leaves
// no record at all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "limits/normal_population.h"
#include "shape/skewness_kurtosis.h"

namespace orva {

struct ChiSquareFigures {
    std::optional<double> statistic;
    std::optional<std::int16_t> df;
};

struct WFigures {
    std::optional<double> statistic;
    std::optional<float> critical;  // the table's point at the level asked; none for a level it lacks
};

struct DPrimeFigures {
    std::optional<double> statistic;
};

struct ShapeFigures {
    std::optional<float> gamma1, gamma2, beta1, beta2;
    std::optional<LimitiGamma> limits;  // none outside 25 < N <= 1000, where the panel judges against 0
    std::optional<bool> symmetric;      // the verdicts: the hypothesis not rejected
    std::optional<bool> noExcessKurtosis;
};

struct JohnsonFigures {
    std::optional<float> beta1, beta2;  // as the panel reads them back, typed over or not
    std::optional<std::string> family;  // "SB", "SU", "SL", or one of the messages of the choice
};

struct FitFigures {
    std::optional<double> eps, lam, gam, eta;  // λ none for SL, which has no range
    std::optional<double> shareBelow, shareAbove;  // per cent of the fitted curve beyond each limit
};

struct LimitsFigures {
    struct Mean {
        float lower = 0, upper = 0, sdMax = 0;
    };
    struct Population {
        float twoSidedLower = 0, twoSidedUpper = 0, oneSidedLower = 0, oneSidedUpper = 0;
    };
    std::optional<Mean> mean;
    std::optional<Population> population;  // the Johnson case has them for SB only
    std::optional<QuoteFuori> outside;      // fractions; the Johnson case has none
};

struct PanelFigures {
    std::optional<ChiSquareFigures> chiSquare;
    std::optional<WFigures> w;
    std::optional<DPrimeFigures> dPrime;
    std::optional<ShapeFigures> shape;
    std::optional<JohnsonFigures> johnson;
    std::optional<FitFigures> fit;  // the last fit of any family
    std::optional<LimitsFigures> limits;  // the last run of either button
};

}  // namespace orva
