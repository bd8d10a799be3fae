#include "limits/confidence.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/policies/policy.hpp>

#include "core/numeric.h"

namespace orva {

namespace {

namespace bp = boost::math::policies;

// Boost.Math reports an impossible argument as NaN and an unbounded quantile
// as infinity instead of throwing its own exceptions; the assignment to a
// 32-bit field (f32) turns them into the program's faults.
using Quantiles = bp::policy<bp::domain_error<bp::errno_on_error>, bp::overflow_error<bp::errno_on_error>,
                             bp::evaluation_error<bp::errno_on_error>, bp::pole_error<bp::errno_on_error>>;

// The degrees of freedom of the Student density: 0 divides by zero, fewer
// take the square root of a negative number.
void checkDegreesOfFreedom(double nu) {
    if (nu == 0.0) raise(FaultKind::DivisionByZero);
    if (nu < 0.0) raise(FaultKind::InvalidOperation, "gradi di libertà negativi");
}

}  // namespace

float QuantileT(double nu, double alpha2) {
    checkDegreesOfFreedom(nu);
    const boost::math::students_t_distribution<double, Quantiles> t(nu);
    // The upper tail through the complement keeps its accuracy for tiny α2.
    return f32(boost::math::quantile(boost::math::complement(t, alpha2 / 100.0)));
}

float QuantileChi2Inf(double nu, double alpha2) {
    checkDegreesOfFreedom(nu);
    const boost::math::chi_squared_distribution<double, Quantiles> chi2(nu);
    return f32(boost::math::quantile(chi2, alpha2 / 100.0));
}

float QuantileNormale(double alpha2) {
    const boost::math::normal_distribution<double, Quantiles> z;
    return f32(boost::math::quantile(boost::math::complement(z, alpha2 / 100.0)));
}

namespace {

// 1 − zq/√(2N), the divisor of the large-sample limit of the standard deviation.
double Restringimento(float zq, double n) { return 1.0 - zq / sqrtChecked(2.0 * n); }

}  // namespace

bool DevStdMaxEsiste(const AnalysisState& s, double livello) {
    FaultScope scope("CalcLimDiConf");
    const double n = s.NumDati;
    return n <= 30 || Restringimento(QuantileNormale((100.0 - livello) / 2.0), n) > 0.0;
}

void LimitiMediaDevStd(AnalysisState& s, double livello) {
    FaultScope scope("CalcLimDiConf");
    const double n = s.NumDati;
    const double nu = n - 1.0;
    const double alpha2 = (100.0 - livello) / 2.0;
    const double sd = s.DevStd;
    if (n <= 30) {
        const float tq = QuantileT(nu, alpha2);
        const double half = divide(tq * sd, sqrtChecked(n));
        s.ValMedioInf = f32(s.ValMedio - half);
        s.ValMedioSup = f32(s.ValMedio + half);
        const float cq = QuantileChi2Inf(nu, alpha2);
        s.DevStdMax = f32(sqrtChecked(divide(nu * sd * sd, cq)));
    } else {
        const float zq = QuantileNormale(alpha2);
        // The total the normal quantile was once searched against, now exact:
        // Φ(5) − Φ(−5) = 0.99999943.
        const boost::math::normal_distribution<double, Quantiles> z;
        s.AreaCum = f32(boost::math::cdf(z, 5.0) - boost::math::cdf(z, -5.0));
        const double half = divide(zq * sd, sqrtChecked(n));
        s.ValMedioInf = f32(s.ValMedio - half);
        s.ValMedioSup = f32(s.ValMedio + half);
        const double shrink = Restringimento(zq, n);
        if (shrink < 0.0) raise(FaultKind::InvalidOperation, "livello di confidenza troppo alto per il numero di dati");
        s.DevStdMax = f32(divide(sd, shrink));
    }
}

}  // namespace orva
