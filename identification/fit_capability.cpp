/*
 * Computes process capability under a fitted distribution. capabilityUnderRow copies a row's fit
 * and rounded λ, together with a study's values, limits and confidence, into a FitCapabilityInput.
 * capabilityUnderFit then takes the percentile figures through IdentifiedDistribution. For a
 * Box–Cox fit it adds the normal indices of the values and limits transformed as T(x/g).
 */
#include "identification/fit_capability.h"

#include <cmath>

#include "identification/identified_distribution.h"

namespace orva {

// A negative limit never passes. A limit of 0 passes with λ = 0.5, where T(0) = −2, but fails with
// λ = 0 or λ = −0.5, where T(0) is not finite.
bool boxCoxTransformable(double limit, double lambda) { return limit > 0 || (limit == 0 && lambda > 0); }

namespace {

// T(x/g) with T(0) = −1/λ for λ > 0.
double transformed(double x, double lambda, double g) {
    // A limit of 0 reaches this only after boxCoxTransformable has passed it, so λ > 0 here and
    // −1/λ is finite.
    return x == 0 ? -1 / lambda : boxCoxTransform(x / g, lambda);
}

BoxCoxCapability boxCoxCapability(const FitCapabilityInput& in) {
    BoxCoxCapability b;
    const double lambda = in.lambdaRounded;
    const double g = in.fit.reference;
    b.lambda = lambda;
    // The limits as shown: T of the limit itself; the indices use T(x/g).
    CapabilityLimits scaled;
    auto side = [&](const std::optional<double>& limit, std::optional<double>& shown, std::optional<double>& inUse,
                    bool& leftOut) {
        if (!limit) return;
        // A limit that cannot be transformed is kept out of both the shown and the scaled limits
        // and is flagged, so the indices and ppm rest on the other side alone.
        if (!boxCoxTransformable(*limit, lambda)) {
            leftOut = true;
            return;
        }
        shown = *limit == 0 ? -1 / lambda : boxCoxTransform(*limit, lambda);
        inUse = transformed(*limit, lambda, g);
    };
    side(in.limits.lsl, b.limits.lsl, scaled.lsl, b.lowerLeftOut);
    side(in.limits.usl, b.limits.usl, scaled.usl, b.upperLeftOut);

    std::vector<double> t(in.values.size());
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = transformed(in.values[i], lambda, g);
    b.sigmas = estimateSigmas(t);
    // The confidence arrives in percent: 95 becomes 0.95.
    b.indices = normalIndices(b.sigmas, scaled, in.confidencePercent / 100);
    b.expected = normalPpm(b.sigmas.mean, b.sigmas.overall, scaled);
    return b;
}

}  // namespace

FitCapability capabilityUnderFit(const FitCapabilityInput& in) {
    FitCapability r;
    r.capability = fittedCapability(IdentifiedDistribution(in.fit), in.limits);
    if (in.fit.distribution == Distribution::BoxCox) r.boxCox = boxCoxCapability(in);
    return r;
}

}  // namespace orva

namespace orva {

FitCapability capabilityUnderRow(const FitRow& row, const CapabilityInput& in) {
    FitCapabilityInput f;
    f.fit = *row.fit;
    f.lambdaRounded = row.lambdaRounded;
    f.values = in.values;
    f.limits = in.limits;
    f.confidencePercent = in.confidencePercent;
    return capabilityUnderFit(f);
}

}  // namespace orva
