#include "johnson/su_solver.h"

#include <algorithm>
#include <cmath>

namespace orva {

namespace {

constexpr int kMaxHalvings = 200;
constexpr int kMaxNewtonSteps = 8;
constexpr double kTolerance = 1e-9;

// β2 of the log-normal distribution of parameter ω: ω⁴ + 2ω³ + 3ω² − 3.
double kLogNormale(double w) { return ((w + 2) * w + 3) * w * w - 3; }

// β2 of the symmetric SU distribution of parameter ω: ½(ω⁴ + 2ω² + 3).
double beta2Simmetrica(double w) { return 0.5 * ((w * w + 2) * w * w + 3); }

}  // namespace

RapportiMomenti MomentiSU(double gam, double eta) {
    const double w = std::exp(1 / (eta * eta));
    const double wm1 = std::expm1(1 / (eta * eta));  // ω − 1 without cancellation for a large η
    const double o = gam / eta;
    const double m2 = 0.5 * wm1 * (w * std::cosh(2 * o) + 1);
    const double m3 = -0.25 * std::sqrt(w) * wm1 * wm1 * (w * (w + 2) * std::sinh(3 * o) + 3 * std::sinh(o));
    const double m4 = 0.125 * wm1 * wm1 *
                      (w * w * kLogNormale(w) * std::cosh(4 * o) + 4 * w * w * (w + 2) * std::cosh(2 * o) +
                       3 * (2 * w + 1));
    return {m3 / std::pow(m2, 1.5), m4 / (m2 * m2)};
}

double Beta2LogNormale(double beta1) {
    // ω − 1 = 4·sinh²(asinh(√β1 / 2) / 3): the real root of (ω − 1)(ω + 2)² = β1,
    // Cardano's solution in its hyperbolic form.
    const double s = std::sinh(std::asinh(std::sqrt(beta1) / 2) / 3);
    return kLogNormale(1 + 4 * s * s);
}

namespace {

// Along the level β2, for a given ω: t = cosh 2Ω − 1 >= 0 from Johnson's β2
// equation written as a quadratic in t,
//   a·t² + (2a + b)·t + 2(ω + 1)²(β2 − β2sym(ω)) = 0,
//   a = 2ω²(β2 − K(ω)),  b = 4ω(β2 − ω(ω + 2)),
// taking its root t >= 0 in the form that loses no digits; and β1 from t:
//   β1 = ω(ω − 1)·t·(ω(ω + 2)(2t + 3) + 3)² / (4(ω(1 + t) + 1)³).
// Returns false where the level has no SU point of this ω (a >= 0: ω at or
// below the log-normal ω of β2).
bool livello(double w, double beta2, double& t, double& beta1) {
    const double a = 2 * w * w * (beta2 - kLogNormale(w));
    if (!(a < 0)) return false;
    const double b = 4 * w * (beta2 - w * (w + 2));
    const double bb = 2 * a + b;
    const double c = 2 * (w + 1) * (w + 1) * (beta2 - beta2Simmetrica(w));
    const double d = bb * bb - 4 * a * c;
    if (!(d >= 0)) return false;
    const double q = -0.5 * (bb + std::copysign(std::sqrt(d), bb));
    t = std::max(0.0, bb >= 0 ? q / a : c / q);
    const double inner = w * (w + 2) * (2 * t + 3) + 3;
    const double den = w * (1 + t) + 1;
    beta1 = w * (w - 1) * t * inner * inner / (4 * den * den * den);
    return std::isfinite(beta1);
}

// The ω of the log-normal distribution of β2 (K(ω) = β2), by bisection on
// 1..hi: K rises with ω.
double omegaLogNormale(double beta2, double hi) {
    double lo = 1;
    for (int i = 0; i < kMaxHalvings && hi - lo > 4e-16 * hi; ++i) {
        const double mid = 0.5 * (lo + hi);
        (kLogNormale(mid) < beta2 ? lo : hi) = mid;
    }
    return lo;
}

// The ω of the point (√β1, β2) along the level β2, and its t. β1 falls from
// the log-normal end lo to the symmetric end hi: keep β1(lo) > β1 >= β1(hi).
bool omegaDelPunto(double beta1, double beta2, double& w, double& t) {
    const double wSym = std::sqrt(std::sqrt(2 * beta2 - 2) - 1);
    w = wSym;
    t = 0;
    if (beta1 == 0) return true;
    double lo = omegaLogNormale(beta2, wSym), hi = wSym;
    for (int i = 0; i < kMaxHalvings && hi - lo > 2e-16 * hi; ++i) {
        const double mid = 0.5 * (lo + hi);
        double tm = 0, b1m = 0;
        const bool su = livello(mid, beta2, tm, b1m);
        (!su || b1m > beta1 ? lo : hi) = mid;
    }
    w = hi;
    double b1 = 0;
    return livello(w, beta2, t, b1);
}

// Near β1 = 0 the level equation fixes t, a quantity of the order of β1,
// only to the last digit of β2, which leaves √β1 uncertain by about 1e-8.
// A few Newton steps on the closed forms of MomentiSU in (γ, η), where √β1 is
// nearly linear in γ, bring both ratios well inside the tolerance; the
// Jacobian is taken by central differences, and a step that does not lower
// the residual ends the polishing. Returns whether the ratios agree.
bool rifinisci(SoluzioneSU& s, double radiceBeta1, double beta2) {
    const double tolerance = kTolerance * std::max(1.0, beta2);
    struct Residuo {
        double r1 = 0, r2 = 0;
        bool ok = false;
    };
    auto residuo = [&](double g, double e) {
        const RapportiMomenti m = MomentiSU(g, e);
        Residuo r{m.radiceBeta1 - radiceBeta1, m.beta2 - beta2, false};
        r.ok = std::isfinite(r.r1) && std::isfinite(r.r2);
        return r;
    };
    Residuo r = residuo(s.gam, s.eta);
    if (!r.ok) return false;
    for (int step = 0; step < kMaxNewtonSteps; ++step) {
        if (std::fabs(r.r1) <= 1e-3 * tolerance && std::fabs(r.r2) <= 1e-3 * tolerance) break;
        const double hg = 1e-6 * (std::fabs(s.gam) + 1e-3), he = 1e-6 * s.eta;
        const Residuo gp = residuo(s.gam + hg, s.eta), gm = residuo(s.gam - hg, s.eta);
        const Residuo ep = residuo(s.gam, s.eta + he), em = residuo(s.gam, s.eta - he);
        if (!gp.ok || !gm.ok || !ep.ok || !em.ok) break;
        const double j11 = (gp.r1 - gm.r1) / (2 * hg), j21 = (gp.r2 - gm.r2) / (2 * hg);
        const double j12 = (ep.r1 - em.r1) / (2 * he), j22 = (ep.r2 - em.r2) / (2 * he);
        const double det = j11 * j22 - j12 * j21;
        if (!std::isfinite(det) || det == 0) break;
        const double g = s.gam - (j22 * r.r1 - j12 * r.r2) / det;
        const double e = s.eta - (j11 * r.r2 - j21 * r.r1) / det;
        if (!(e > 0)) break;
        const Residuo next = residuo(g, e);
        if (!next.ok || std::hypot(next.r1, next.r2) >= std::hypot(r.r1, r.r2)) break;
        s.gam = g;
        s.eta = e;
        r = next;
    }
    return std::fabs(r.r1) <= tolerance && std::fabs(r.r2) <= tolerance;
}

}  // namespace

SoluzioneSU RisolviSU(double radiceBeta1, double beta2) {
    SoluzioneSU s;
    if (!std::isfinite(radiceBeta1) || !std::isfinite(beta2)) return s;
    const double beta1 = radiceBeta1 * radiceBeta1;
    if (!(beta2 > Beta2LogNormale(beta1))) return s;

    double w = 0, t = 0;
    s.esito = EsitoSU::NonConvergente;
    if (!omegaDelPunto(beta1, beta2, w, t)) return s;
    s.eta = 1 / std::sqrt(std::log(w));
    // γ = ±η·Ω with Ω = ½·acosh(1 + t), written with log1p so that a small t
    // keeps its digits; γ has the sign opposite to √β1.
    const double omega = 0.5 * std::log1p(t + std::sqrt(t * (t + 2)));
    s.gam = radiceBeta1 == 0 ? 0.0 : -std::copysign(omega * s.eta, radiceBeta1);
    if (!rifinisci(s, radiceBeta1, beta2)) return SoluzioneSU{EsitoSU::NonConvergente, 0, 0};
    s.esito = EsitoSU::Risolto;
    return s;
}

}  // namespace orva
