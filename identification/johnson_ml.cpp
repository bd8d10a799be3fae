#include "identification/johnson_ml.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "capability/johnson_search.h"

namespace orva {

namespace {

constexpr double kStepTolerance = 1e-13;
constexpr int kMaxSteps = 300;
// ln of 10⁶: a scale or a bound's distance beyond 10⁶ standard deviations
// (or an SU scale below 10⁻⁶ of one) means the family has run off to its
// limit; a stationary point beyond 10³ of them (or an SU scale below 10⁻³)
// lies on the flat ridge towards it.
const double kLimit = std::log(1e6);
const double kFlatLimit = std::log(1e3);

// The profile at one point, in the coordinates θ of the search.
struct Evaluation {
    double loglik = -std::numeric_limits<double>::infinity();
    std::array<double, 2> gradient{};
    std::array<double, 4> hessian{};  // row by row
    double gam = 0, eta = 1, eps = 0, lam = 1;
};

// Sums over the standardised values t for given ε, λ (and for SB the upper
// bound U = ε + λ, from which 1 − u is taken without cancellation).
class Profile {
public:
    Profile(JohnsonFamily family, std::span<const double> t) : family_(family), t_(t), g_(t.size()) {}

    // θ = (ε, ln λ) for SU; θ = (ln(t(1) − ε), ln(U − t(N))) for SB.
    Evaluation at(const std::array<double, 2>& theta) {
        Evaluation e;
        double eps = 0, lam = 0, upper = 0;
        if (family_ == JohnsonFamily::SU) {
            eps = theta[0];
            lam = std::exp(theta[1]);
        } else {
            eps = t_.front() - std::exp(theta[0]);
            upper = t_.back() + std::exp(theta[1]);
            lam = upper - eps;
        }
        const std::size_t n = t_.size();
        const double nd = static_cast<double>(n);

        // g and its mean and variance: γ and η.
        double sumG = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double u = (t_[i] - eps) / lam;
            g_[i] = family_ == JohnsonFamily::SU ? std::asinh(u) : std::log((t_[i] - eps) / (upper - t_[i]));
            sumG += g_[i];
        }
        const double meanG = sumG / nd;
        double varG = 0;
        for (std::size_t i = 0; i < n; ++i) varG += (g_[i] - meanG) * (g_[i] - meanG);
        varG /= nd;
        if (!(varG > 0) || !std::isfinite(varG)) return e;
        const double eta = 1 / std::sqrt(varG);
        const double gam = -eta * meanG;

        double sLogG1 = 0, sG = 0, sGG = 0, sQ = 0, sUQ = 0, sQd = 0, sUQd = 0, sUUQd = 0;
        double sG1 = 0, sUG1 = 0, sG1m = 0, sUG1m = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double u = (t_[i] - eps) / lam;
            double g1 = 0, logG1 = 0, a = 0, b = 0;  // g', ln g', (ln g')', (ln g')''
            if (family_ == JohnsonFamily::SU) {
                const double r = 1 + u * u;
                g1 = 1 / std::sqrt(r);
                logG1 = -std::log(std::hypot(1.0, u));
                a = -u / r;
                b = (u * u - 1) / (r * r);
            } else {
                const double w = (upper - t_[i]) / lam;  // 1 − u
                g1 = 1 / (u * w);
                logG1 = -std::log(u) - std::log(w);
                a = -1 / u + 1 / w;
                b = 1 / (u * u) + 1 / (w * w);
            }
            const double g = g_[i];
            const double z = gam + eta * g;
            const double q = -a + z * eta * g1;
            const double qd = -b + eta * eta * g1 * g1 + z * eta * a * g1;
            const double m = g1 * (eta * g + z);
            sLogG1 += logG1;
            sG += g;
            sGG += g * g;
            sQ += q;
            sUQ += u * q;
            sQd += qd;
            sUQd += u * qd;
            sUUQd += u * u * qd;
            sG1 += g1;
            sUG1 += u * g1;
            sG1m += m;
            sUG1m += u * m;
        }
        e.loglik = nd * std::log(eta) - nd * std::log(lam) + sLogG1 - 0.5 * nd * (1 + std::log(2 * std::numbers::pi));
        // The four-parameter Hessian in (γ, η | ε, λ) and its Schur complement.
        const double lg = 1 / lam;
        const double haa[2][2] = {{-nd, -sG}, {-sG, -nd / (eta * eta) - sGG}};
        const double hab[2][2] = {{eta * lg * sG1, eta * lg * sUG1}, {lg * sG1m, lg * sUG1m}};
        double hbb[2][2] = {{-lg * lg * sQd, -lg * lg * (sQ + sUQd)},
                            {-lg * lg * (sQ + sUQd), nd * lg * lg - lg * lg * (2 * sUQ + sUUQd)}};
        const double det = haa[0][0] * haa[1][1] - haa[0][1] * haa[1][0];
        const double inv[2][2] = {{haa[1][1] / det, -haa[0][1] / det}, {-haa[1][0] / det, haa[0][0] / det}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c) {
                double s = 0;
                for (int i = 0; i < 2; ++i)
                    for (int j = 0; j < 2; ++j) s += hab[i][r] * inv[i][j] * hab[j][c];
                hbb[r][c] -= s;
            }
        const double le = lg * sQ;              // ∂ℓ/∂ε
        const double ll = -nd * lg + lg * sUQ;  // ∂ℓ/∂λ

        // To θ.
        if (family_ == JohnsonFamily::SU) {
            e.gradient = {le, lam * ll};
            e.hessian = {hbb[0][0], lam * hbb[0][1], lam * hbb[1][0], lam * lam * hbb[1][1] + lam * ll};
        } else {
            // ε = t(1) − A, λ = U − ε with U = t(N) + B: ∂ε/∂θ1 = −A, ∂λ/∂θ1 = A, ∂λ/∂θ2 = B.
            const double A = std::exp(theta[0]), B = std::exp(theta[1]);
            const double j[2][2] = {{-A, 0}, {A, B}};  // rows ε, λ; columns θ1, θ2
            e.gradient = {A * (ll - le), B * ll};
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 2; ++c) {
                    double s = 0;
                    for (int i = 0; i < 2; ++i)
                        for (int k = 0; k < 2; ++k) s += j[i][r] * hbb[i][k] * j[k][c];
                    e.hessian[2 * r + c] = s;
                }
            e.hessian[0] += A * (ll - le);
            e.hessian[3] += B * ll;
        }
        e.gam = gam;
        e.eta = eta;
        e.eps = eps;
        e.lam = lam;
        if (!std::isfinite(e.loglik)) e.loglik = -std::numeric_limits<double>::infinity();
        return e;
    }

private:
    JohnsonFamily family_;
    std::span<const double> t_;
    std::vector<double> g_;
};

bool runsOff(JohnsonFamily family, const std::array<double, 2>& theta, double limit) {
    // SU tends to the normal as λ → ∞ and to the log-normal as λ → 0.
    if (family == JohnsonFamily::SU) return std::abs(theta[1]) > limit;
    return theta[0] > limit || theta[1] > limit;
}

JohnsonMlFit found(JohnsonFamily family, const std::array<double, 2>& theta, const Evaluation& at) {
    JohnsonMlFit r;
    // A stationary point this far out is the family's limit, approached
    // along a ridge too flat to climb further.
    r.outcome = runsOff(family, theta, kFlatLimit) ? JohnsonMlOutcome::TendsToLimit : JohnsonMlOutcome::Found;
    r.params = {family, at.eps, at.lam, at.gam, at.eta};
    r.logLikelihood = at.loglik;
    return r;
}

JohnsonMlFit climb(Profile& profile, JohnsonFamily family, std::array<double, 2> theta, const Progress& progress) {
    JohnsonMlFit r;
    r.outcome = JohnsonMlOutcome::NotConverged;
    Evaluation current = profile.at(theta);
    if (!std::isfinite(current.loglik)) return r;
    for (int step = 0; step < kMaxSteps; ++step) {
        checkCancelled(progress);
        // −H + μI positive definite: μ from the smaller eigenvalue of −H.
        const double a = -current.hessian[0], b = -current.hessian[1], d = -current.hessian[3];
        const double mid = 0.5 * (a + d), radius = std::hypot(0.5 * (a - d), b);
        const double smallest = mid - radius;
        const double size = std::abs(mid) + radius + 1e-300;
        double mu = smallest > 1e-10 * size ? 0.0 : -smallest + 1e-6 * size;
        auto stepFor = [&](double damping) {
            const double a2 = a + damping, d2 = d + damping;
            const double det = a2 * d2 - b * b;
            return std::array<double, 2>{(d2 * current.gradient[0] - b * current.gradient[1]) / det,
                                         (a2 * current.gradient[1] - b * current.gradient[0]) / det};
        };
        // Stationary: the step is below the tolerance, or the rise the
        // quadratic model promises is below the rounding of ℓ.
        const std::array<double, 2> first = stepFor(mu);
        if (!std::isfinite(first[0]) || !std::isfinite(first[1])) return r;
        const double promised = current.gradient[0] * first[0] + current.gradient[1] * first[1];
        const bool tiny = std::abs(first[0]) <= kStepTolerance * (1 + std::abs(theta[0])) &&
                          std::abs(first[1]) <= kStepTolerance * (1 + std::abs(theta[1]));
        if (tiny || promised <= 1e-14 * (1 + std::abs(current.loglik))) {
            if (mu == 0) {
                const std::array<double, 2> last = {theta[0] + first[0], theta[1] + first[1]};
                const Evaluation there = profile.at(last);
                if (std::isfinite(there.loglik) && there.loglik >= current.loglik) {
                    theta = last;
                    current = there;
                }
            }
            return found(family, theta, current);
        }
        bool moved = false;
        for (int attempt = 0; attempt < 40 && !moved; ++attempt) {
            const std::array<double, 2> delta = attempt == 0 ? first : stepFor(mu);
            if (!std::isfinite(delta[0]) || !std::isfinite(delta[1])) break;
            const std::array<double, 2> next = {theta[0] + delta[0], theta[1] + delta[1]};
            const Evaluation trial = profile.at(next);
            if (std::isfinite(trial.loglik) && trial.loglik >= current.loglik - 1e-13 * std::abs(current.loglik)) {
                theta = next;
                current = trial;
                moved = true;
            } else {
                mu = mu == 0 ? 1e-3 * size : mu * 10;
            }
        }
        if (runsOff(family, theta, kLimit)) {
            r.outcome = JohnsonMlOutcome::TendsToLimit;
            return r;
        }
        // No step raises ℓ: a maximum within rounding.
        if (!moved) return found(family, theta, current);
    }
    return r;
}

}  // namespace

JohnsonMlFit fitJohnsonMl(JohnsonFamily family, std::span<const double> sorted, const Progress& progress) {
    const std::size_t n = sorted.size();
    const double nd = static_cast<double>(n);
    const MeanSd ms = meanSd(sorted);
    const double centre = ms.mean;
    const double spread = ms.sd;
    std::vector<double> t(n);
    for (std::size_t i = 0; i < n; ++i) t[i] = (sorted[i] - centre) / spread;

    // Starts: the Slifker–Shapiro fits of the family at a few z, and a generic one.
    std::vector<std::array<double, 2>> starts;
    for (const double z : {0.5, 0.7, 0.9}) {
        const std::optional<JohnsonQuantileFit> q = slifkerShapiroFit(sorted, z);
        if (!q || q->params.family != family || !coversValues(q->params, sorted)) continue;
        const double eps = (q->params.eps - centre) / spread, lam = q->params.lam / spread;
        if (family == JohnsonFamily::SU) starts.push_back({eps, std::log(lam)});
        else starts.push_back({std::log(t.front() - eps), std::log(eps + lam - t.back())});
    }
    const double range = t.back() - t.front();
    if (family == JohnsonFamily::SU) starts.push_back({0.0, 0.0});
    else starts.push_back({std::log(0.25 * range), std::log(0.25 * range)});

    Profile profile(family, t);
    JohnsonMlFit best;
    best.outcome = JohnsonMlOutcome::NotConverged;
    for (const auto& start : starts) {
        JohnsonMlFit fit = climb(profile, family, start, progress);
        if (fit.outcome == JohnsonMlOutcome::Found) {
            if (best.outcome != JohnsonMlOutcome::Found || fit.logLikelihood > best.logLikelihood) best = fit;
        } else if (best.outcome == JohnsonMlOutcome::NotConverged) {
            best.outcome = fit.outcome;
        }
    }
    if (best.outcome != JohnsonMlOutcome::Found) return best;
    // Back to the units of the data: ℓ(x) = ℓ(t) − N·ln s.
    best.params.eps = centre + spread * best.params.eps;
    best.params.lam *= spread;
    best.logLikelihood -= nd * std::log(spread);
    return best;
}

}  // namespace orva
