// The automatic choice of a Johnson transformation for non-normal data:
// Slifker, J.F. and Shapiro, S.S. (1980), "The Johnson system: selection and
// parameter estimation", Technometrics 22(2), 239–246, fits a family from four
// sample quantiles at Φ(−3z), Φ(−z), Φ(z), Φ(3z); Chou, Y.-M., Polansky, A.M.
// and Mason, R.L. (1998), "Transforming non-normal data to normality in
// statistical process control", Journal of Quality Technology 30(2), 133–141,
// try z from 0.25 to 1.25 in steps of 0.01 and keep the fit whose transformed
// data look the most normal, here by the largest Anderson–Darling p-value.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "capability/anderson_darling.h"
#include "capability/sample_quantile.h"
#include "johnson/transform.h"

namespace orva {

// The search runs z = 0.25, 0.26, …, 1.25.
constexpr int kJohnsonSearchSteps = 101;
double johnsonSearchZ(int step);

// The family is chosen by the quantile ratio QR = m·n/p², with
// m = x(3z) − x(z), n = x(−z) − x(−3z), p = x(z) − x(−z) (x the sample
// quantiles by Hazen's rule, sampleQuantile): SU above 1, SB
// below 1, SL on 1. Sample quantiles never give exactly 1, so SL is taken
// where |QR − 1| ≤ 0.01 (our choice of band): there SB and SU are both close
// to the log-normal, and the SB formulas divide by p²/(mn) − 1, near 0.
constexpr double kSlTolerance = 0.01;

// The search needs the Anderson–Darling test of the transformed values.
constexpr long kMinValuesJohnsonSearch = kMinValuesAndersonDarling;

struct JohnsonQuantileFit {
    JohnsonParams params;
    double ratio = 0;  // QR
};

// The Slifker–Shapiro fit at one z, or none when a quantile is missing, two
// quantiles coincide, or the formulas give no distribution. An SL fit of data
// with the long tail to the left is the mirror image of the fit of −x (λ = −1).
std::optional<JohnsonQuantileFit> slifkerShapiroFit(std::span<const double> sorted, double z);

// Whether every value lies inside the fit's support, so that every value
// has a transformed value.
bool coversValues(const JohnsonParams& p, std::span<const double> sorted);

struct JohnsonCandidate {
    JohnsonParams params;
    double z = 0;
    double ratio = 0;
    AndersonDarling ad;  // of the transformed values
};

// The Anderson–Darling test of the values transformed by p. The
// transformation is monotone, so the transformed values stay sorted. None
// when a value lies outside the support or the transformed values do not
// spread (their standard deviation is 0 or not finite).
std::optional<AndersonDarling> andersonDarlingTransformed(const JohnsonParams& p, std::span<const double> sorted);

struct JohnsonSearchResult {
    std::optional<JohnsonCandidate> best;  // none when no z gives a valid fit
    int validFits = 0;                     // how many of the 101 z did
};

struct JohnsonSearchOptions {
    // Only candidates of this family count (the SB sub-panel's "Stima ε e
    // λ" keeps the SB ones); none: every family.
    std::optional<JohnsonFamily> family;
    // Whether the candidates may be shared out between the processor's
    // cores; the bootstrap, which runs one search per resample on every
    // core already, says no.
    bool shareBetweenCores = true;
};

// Runs the whole search on values sorted ascending (N ≥ kMinValuesJohnsonSearch).
// The best fit has the largest p-value; between equal p-values (the formula
// is constant from A*² = 10 on) the smaller A*², then the smaller z. The
// candidates are shared out between the processor's cores when there are
// enough values for it to pay; the result does not depend on how.
JohnsonSearchResult searchJohnson(std::span<const double> sorted, const JohnsonSearchOptions& options = {});

}  // namespace orva
