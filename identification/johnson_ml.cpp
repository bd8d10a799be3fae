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
constexpr std::size_t kStallSteps = 30;
// ln of 10³: an SB bound or the SU location farther than 10³ standard
// deviations from the data, or an SU scale beyond 10³ of them or below 10⁻³
// of one, means the family has run off to its limit along a ridge that
// rises ever more slowly.
const double kLimit = std::log(1e3);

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
    // t: the distinct values standardised, ascending, with their counts.
    Profile(JohnsonFamily family, std::span<const double> t, std::span<const double> count, double n)
        : family_(family), t_(t), count_(count), n_(n), g_(t.size()) {}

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
        const double nd = n_;

        // g and its mean and variance: γ and η.
        double sumG = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double u = (t_[i] - eps) / lam;
            g_[i] = family_ == JohnsonFamily::SU ? std::asinh(u) : std::log((t_[i] - eps) / (upper - t_[i]));
            sumG += count_[i] * g_[i];
        }
        const double meanG = sumG / nd;
        double varG = 0;
        for (std::size_t i = 0; i < n; ++i) varG += count_[i] * (g_[i] - meanG) * (g_[i] - meanG);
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
            const double c = count_[i];
            const double z = gam + eta * g;
            const double q = c * (-a + z * eta * g1);
            const double qd = c * (-b + eta * eta * g1 * g1 + z * eta * a * g1);
            const double cg1 = c * g1;
            const double m = cg1 * (eta * g + z);
            sLogG1 += c * logG1;
            sG += c * g;
            sGG += c * g * g;
            sQ += q;
            sUQ += u * q;
            sQd += qd;
            sUQd += u * qd;
            sUUQd += u * u * qd;
            sG1 += cg1;
            sUG1 += u * cg1;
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
    std::span<const double> t_, count_;
    double n_ = 0;
    std::vector<double> g_;
};

bool runsOff(JohnsonFamily family, const std::array<double, 2>& theta) {
    const double limit = kLimit;
    // SU tends to the normal as λ → ∞, to the log-normal as λ → 0, and to
    // the normal again through log-normals whose threshold ε runs away.
    if (family == JohnsonFamily::SU) return std::abs(theta[1]) > limit || std::abs(theta[0]) > std::exp(limit);
    return theta[0] > limit || theta[1] > limit;
}

JohnsonMlFit found(JohnsonFamily family, const std::array<double, 2>& theta, const Evaluation& at) {
    JohnsonMlFit r;
    r.outcome = runsOff(family, theta) ? JohnsonMlOutcome::TendsToLimit : JohnsonMlOutcome::Found;
    r.params = {family, at.eps, at.lam, at.gam, at.eta};
    r.logLikelihood = at.loglik;
    return r;
}

JohnsonMlFit climb(Profile& profile, JohnsonFamily family, std::array<double, 2>& theta, const Progress& progress) {
    JohnsonMlFit r;
    r.outcome = JohnsonMlOutcome::NotConverged;
    Evaluation current = profile.at(theta);
    if (!std::isfinite(current.loglik)) return r;
    std::vector<double> history;
    for (int step = 0; step < kMaxSteps; ++step) {
        checkCancelled(progress);
        // A climb that has gained nothing over kStallSteps steps without
        // meeting the test of a maximum creeps along a ridge to the limit.
        history.push_back(current.loglik);
        if (history.size() > kStallSteps &&
            current.loglik - history[history.size() - 1 - kStallSteps] < 1e-10 * (1 + std::abs(current.loglik))) {
            r.outcome = JohnsonMlOutcome::TendsToLimit;
            return r;
        }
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
        if (runsOff(family, theta)) {
            r.outcome = JohnsonMlOutcome::TendsToLimit;
            return r;
        }
        // No step raises ℓ: a maximum within rounding.
        if (!moved) return found(family, theta, current);
    }
    return r;
}

}  // namespace

JohnsonMlFit fitJohnsonMl(JohnsonFamily family, std::span<const double> sorted, const WeightedSample& sample,
                          const Progress& progress) {
    const double centre = weightedMean(sample);
    double squares = 0;
    for (std::size_t i = 0; i < sample.size(); ++i)
        squares += sample.count[i] * (sample.value[i] - centre) * (sample.value[i] - centre);
    const double spread = std::sqrt(squares / (sample.n - 1));
    auto standardised = [&](const WeightedSample& s) {
        std::vector<double> t(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) t[i] = (s.value[i] - centre) / spread;
        return t;
    };
    const std::vector<double> t = standardised(sample);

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

    // Every start climbs on the thinned sample; the best top is finished on the whole.
    const WeightedSample scan = thinned(sample);
    const std::vector<double> tScan = scan.size() == sample.size() ? t : standardised(scan);
    Profile coarse(family, tScan, scan.count, scan.n);
    JohnsonMlFit best;
    best.outcome = JohnsonMlOutcome::NotConverged;
    std::array<double, 2> bestTheta{};
    for (const auto& start : starts) {
        std::array<double, 2> theta = start;
        JohnsonMlFit fit = climb(coarse, family, theta, progress);
        if (fit.outcome == JohnsonMlOutcome::Found) {
            if (best.outcome != JohnsonMlOutcome::Found || fit.logLikelihood > best.logLikelihood) {
                best = fit;
                bestTheta = theta;
            }
        } else if (best.outcome == JohnsonMlOutcome::NotConverged) {
            best.outcome = fit.outcome;
        }
    }
    if (best.outcome != JohnsonMlOutcome::Found) return best;
    if (scan.size() != sample.size()) {
        Profile whole(family, t, sample.count, sample.n);
        best = climb(whole, family, bestTheta, progress);
        if (best.outcome != JohnsonMlOutcome::Found) return best;
    }
    // Back to the units of the data: ℓ(x) = ℓ(t) − N·ln s.
    best.params.eps = centre + spread * best.params.eps;
    best.params.lam *= spread;
    best.logLikelihood -= sample.n * std::log(spread);
    return best;
}

}  // namespace orva
