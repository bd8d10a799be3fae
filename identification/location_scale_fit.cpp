#include "identification/location_scale_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace orva {

namespace {

// Euler's constant: the mean of the standard smallest extreme value is −γ.
constexpr double kEuler = 0.57721566490153286061;

struct Moments {
    double n = 0;
    double mean = 0;
    double sd = 0;  // divisor N
};

Moments moments(std::span<const double> y, std::span<const double> counts) {
    Moments m;
    double sum = 0;
    for (std::size_t i = 0; i < y.size(); ++i) {
        m.n += counts[i];
        sum += counts[i] * y[i];
    }
    m.mean = sum / m.n;
    double squares = 0;
    for (std::size_t i = 0; i < y.size(); ++i) squares += counts[i] * (y[i] - m.mean) * (y[i] - m.mean);
    m.sd = std::sqrt(squares / m.n);
    return m;
}

// ℓ, its gradient and Hessian in (a, b) on the centred values.
struct Evaluation {
    double loglik = 0;
    double ga = 0, gb = 0;
    double haa = 0, hab = 0, hbb = 0;
    double weightedScore = 0;
};

template <StandardForm F>
Evaluation evaluate(std::span<const double> y, std::span<const double> counts, double n, double centre,
                    double inverseSpread, double a, double b, std::span<const double> weights) {
    Evaluation e;
    const std::size_t size = y.size();
    const bool weighted = !weights.empty();
    for (std::size_t i = 0; i < size; ++i) {
        const double t = (y[i] - centre) * inverseSpread;
        const LogDensityTerms d = standardLogDensity(F, b * t - a);
        const double c = counts[i];
        const double first = c * d.first, second = c * d.second;
        e.loglik += c * d.logDensity;
        e.ga -= first;
        e.gb += t * first;
        e.haa += second;
        e.hab -= t * second;
        e.hbb += t * t * second;
        if (weighted) e.weightedScore += weights[i] * first;
    }
    e.loglik += n * std::log(b);
    e.gb += n / b;
    e.hbb -= n / (b * b);
    return e;
}

Evaluation evaluateFor(StandardForm f, std::span<const double> y, std::span<const double> counts, double n,
                       double centre, double inverseSpread, double a, double b, std::span<const double> weights) {
    switch (f) {
        case StandardForm::Logistic:
            return evaluate<StandardForm::Logistic>(y, counts, n, centre, inverseSpread, a, b, weights);
        case StandardForm::SmallestExtreme:
            return evaluate<StandardForm::SmallestExtreme>(y, counts, n, centre, inverseSpread, a, b, weights);
        case StandardForm::LargestExtreme:
            return evaluate<StandardForm::LargestExtreme>(y, counts, n, centre, inverseSpread, a, b, weights);
        case StandardForm::Normal: break;
    }
    return evaluate<StandardForm::Normal>(y, counts, n, centre, inverseSpread, a, b, weights);
}

// Relative size of a Newton step below which the next one would change
// nothing: the step is taken and the iteration ends. Below kNoiseStep a step
// no smaller than half the one before is the rounding of the sums over many
// values (about 1e-13 for 100000), all that is left to move.
constexpr double kStepTolerance = 1e-14;
constexpr double kNoiseStep = 1e-10;
constexpr int kMaxSteps = 200;

}  // namespace

LocationScaleEstimate fitLocationScale(StandardForm f, std::span<const double> y, std::span<const double> counts,
                                       std::optional<LocationScaleStart> start, std::span<const double> weights) {
    const Moments m = moments(y, counts);
    const double nd = m.n;
    LocationScaleEstimate r;
    if (f == StandardForm::Normal) {
        r.location = m.mean;
        r.scale = m.sd;
        r.logLikelihood = -0.5 * nd * (1 + std::log(2 * std::numbers::pi)) - nd * std::log(m.sd);
        if (!weights.empty()) {
            double s = 0;
            for (std::size_t i = 0; i < y.size(); ++i) s += counts[i] * weights[i] * (y[i] - m.mean);
            r.weightedScore = -s / m.sd;
        }
        return r;
    }

    // From the moments: the logistic's variance is σ²π²/3, the extreme
    // values' σ²π²/6 with the mean at μ ∓ γσ; in the centred and scaled
    // values z = b·t − a with b = sd/σ and a = (μ − mean)/σ.
    LocationScaleStart fromMoments;
    if (f == StandardForm::Logistic) {
        fromMoments = {0, std::numbers::pi / std::numbers::sqrt3};
    } else {
        fromMoments.b = std::numbers::pi / std::sqrt(6.0);
        fromMoments.a = f == StandardForm::SmallestExtreme ? kEuler : -kEuler;
    }
    const double spread = m.sd;
    const double inverseSpread = 1 / spread;
    auto at = [&](double a, double b) { return evaluateFor(f, y, counts, nd, m.mean, inverseSpread, a, b, weights); };
    double a = start ? start->a : fromMoments.a;
    double b = start ? start->b : fromMoments.b;
    Evaluation current = at(a, b);
    if (start && !std::isfinite(current.loglik)) {
        a = fromMoments.a;
        b = fromMoments.b;
        current = at(a, b);
    }
    r.converged = false;
    double previousSize = std::numeric_limits<double>::infinity();
    for (int step = 0; step < kMaxSteps; ++step) {
        // The Newton step −H⁻¹g; H is negative definite.
        const double det = current.haa * current.hbb - current.hab * current.hab;
        double da = -(current.hbb * current.ga - current.hab * current.gb) / det;
        double db = -(-current.hab * current.ga + current.haa * current.gb) / det;
        if (!std::isfinite(da) || !std::isfinite(db)) break;
        const double size = std::max(std::abs(da) / (1 + std::abs(a)), std::abs(db) / b);
        if (size <= kStepTolerance || (size < kNoiseStep && size > 0.5 * previousSize)) {
            a += da;
            b += db;
            r.converged = true;
            break;
        }
        previousSize = size;
        // Halve the step while it leaves b > 0 or lowers ℓ.
        bool moved = false;
        for (int halving = 0; halving < 60 && !moved; ++halving) {
            if (b + db > 0) {
                const Evaluation trial = at(a + da, b + db);
                if (std::isfinite(trial.loglik) && trial.loglik >= current.loglik - 1e-13 * std::abs(current.loglik)) {
                    a += da;
                    b += db;
                    current = trial;
                    moved = true;
                }
            }
            da /= 2;
            db /= 2;
        }
        // No step raises ℓ: the point is the maximum within rounding.
        if (!moved) {
            r.converged = true;
            break;
        }
    }
    r.standardised = {a, b};
    r.scale = spread / b;
    r.location = m.mean + a * r.scale;
    r.logLikelihood = current.loglik - nd * std::log(spread);
    r.weightedScore = current.weightedScore;
    return r;
}

}  // namespace orva
