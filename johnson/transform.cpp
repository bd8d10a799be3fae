#include "johnson/transform.h"

#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <numbers>

namespace orva {

namespace {

double sign(double v) { return v < 0 ? -1.0 : 1.0; }

// Φ(z) with the tail taken by erfc, so that Φ(−8) keeps its digits.
double phi(double z) { return 0.5 * std::erfc(-z / std::numbers::sqrt2); }

}  // namespace

const char* johnsonFamilyName(JohnsonFamily family) {
    switch (family) {
        case JohnsonFamily::SB: return "SB";
        case JohnsonFamily::SL: return "SL";
        case JohnsonFamily::SU: return "SU";
    }
    return "";
}

bool johnsonValid(const JohnsonParams& p) {
    if (!std::isfinite(p.eps) || !std::isfinite(p.lam) || !std::isfinite(p.gam) || !std::isfinite(p.eta)) return false;
    if (!(p.eta > 0)) return false;
    return p.family == JohnsonFamily::SL ? p.lam != 0 : p.lam > 0;
}

bool johnsonInSupport(const JohnsonParams& p, double x) {
    const double u = (x - p.eps) / p.lam;
    switch (p.family) {
        case JohnsonFamily::SB: return u > 0 && u < 1;
        case JohnsonFamily::SL: return u > 0;
        case JohnsonFamily::SU: return std::isfinite(u);
    }
    return false;
}

double johnsonCore(const JohnsonParams& p, double x) {
    switch (p.family) {
        case JohnsonFamily::SB: return std::log((x - p.eps) / (p.eps + p.lam - x));
        case JohnsonFamily::SL: return sign(p.lam) * std::log((x - p.eps) / p.lam);
        case JohnsonFamily::SU: return std::asinh((x - p.eps) / p.lam);
    }
    return 0;
}

double johnsonZ(const JohnsonParams& p, double x) { return p.gam + p.eta * johnsonCore(p, x); }

double johnsonX(const JohnsonParams& p, double z) {
    const double v = (z - p.gam) / p.eta;
    switch (p.family) {
        case JohnsonFamily::SB: return p.eps + p.lam / (1 + std::exp(-v));
        case JohnsonFamily::SL: return p.eps + p.lam * std::exp(sign(p.lam) * v);
        case JohnsonFamily::SU: return p.eps + p.lam * std::sinh(v);
    }
    return 0;
}

double johnsonCdf(const JohnsonParams& p, double x) {
    if (johnsonInSupport(p, x)) return phi(johnsonZ(p, x));
    // Outside the support: 0 below its lower end, 1 above its upper end. A
    // mirrored SL lies wholly below ε, so all that is outside lies above.
    if (p.family == JohnsonFamily::SL && p.lam < 0) return 1.0;
    return x <= p.eps ? 0.0 : 1.0;
}

double johnsonUpperTail(const JohnsonParams& p, double x) {
    if (johnsonInSupport(p, x)) return phi(-johnsonZ(p, x));
    return 1.0 - johnsonCdf(p, x);
}

double johnsonSlope(const JohnsonParams& p, double x) {
    switch (p.family) {
        case JohnsonFamily::SB: return p.lam / ((x - p.eps) * (p.eps + p.lam - x));
        case JohnsonFamily::SL: return 1 / std::abs(x - p.eps);
        case JohnsonFamily::SU: return 1 / std::hypot(p.lam, x - p.eps);
    }
    return 0;
}

double johnsonPdf(const JohnsonParams& p, double x) {
    if (!johnsonInSupport(p, x)) return 0;
    const double z = johnsonZ(p, x);
    return p.eta * johnsonSlope(p, x) * std::exp(-0.5 * z * z) / std::sqrt(2 * std::numbers::pi);
}

double johnsonQuantile(const JohnsonParams& p, double q) {
    return johnsonX(p, boost::math::quantile(boost::math::normal(), q));
}

}  // namespace orva
