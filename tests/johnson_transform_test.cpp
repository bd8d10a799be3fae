// The Johnson transformation of the capability study against independent
// figures: the log-normal of Boost.Math for SL, the normal distribution of the
// transformed variable, the density integrated by quadrature, and the
// support's edges.
#include <gtest/gtest.h>

#include <boost/math/distributions/lognormal.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/quadrature/tanh_sinh.hpp>
#include <cmath>
#include <limits>

#include "johnson/transform.h"

namespace orva {
namespace {

// The standard normal, mean 0 and deviation 1, which the transformed variable z must follow in
// every case.
const boost::math::normal kNormal;

struct Case {
    const char* name;
    JohnsonParams p;
};

// The fields after the family run ε, a scale, γ and η, as the SL test below fixes them; the SB
// case spans 2 to 7, and a negative scale mirrors SL so that its support lies below ε = 3.
const Case kCases[] = {
    {"SB", {JohnsonFamily::SB, 2.0, 5.0, 0.4, 1.3}},
    {"SL", {JohnsonFamily::SL, -1.0, 1.0, -0.5, 1.7}},
    {"SL mirrored", {JohnsonFamily::SL, 3.0, -1.0, 0.8, 0.9}},
    {"SU", {JohnsonFamily::SU, 10.0, 2.5, -1.1, 1.6}},
};

TEST(JohnsonTransform, InverseAndDistributionFunctionMatchTheNormalVariable) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Steps of 0.25 are exact in binary, so the loop takes all 33 points from −4 to 4.
        for (double z = -4; z <= 4; z += 0.25) {
            const double x = johnsonX(c.p, z);
            ASSERT_TRUE(johnsonInSupport(c.p, x));
            EXPECT_NEAR(johnsonZ(c.p, x), z, 1e-9);
            EXPECT_NEAR(johnsonCdf(c.p, x), boost::math::cdf(kNormal, z), 1e-12);
            // Compared as a ratio, so the tail must keep relative accuracy out at z = 4, where it
            // is only about 3·10⁻⁵.
            EXPECT_NEAR(johnsonUpperTail(c.p, x) / boost::math::cdf(boost::math::complement(kNormal, z)), 1, 1e-9);
            // x(z) increases with z: the law of x is that of z, in the same order.
            EXPECT_LT(x, johnsonX(c.p, z + 0.01));
        }
        // The quantile must be the image under x(z) of the normal quantile of the same
        // probability.
        EXPECT_NEAR(johnsonQuantile(c.p, 0.99865), johnsonX(c.p, boost::math::quantile(kNormal, 0.99865)), 1e-12);
    }
}

TEST(JohnsonTransform, DensityIntegratesToTheDistributionFunction) {
    boost::math::quadrature::tanh_sinh<double> integrator;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The bounds are the images of z = −2 and z = 1.5, so the mass must be Φ(1.5) − Φ(−2) ≈
        // 0.9104 whatever the family.
        const double a = johnsonX(c.p, -2), b = johnsonX(c.p, 1.5);
        const double mass = integrator.integrate([&](double x) { return johnsonPdf(c.p, x); }, a, b);
        EXPECT_NEAR(mass, boost::math::cdf(kNormal, 1.5) - boost::math::cdf(kNormal, -2), 1e-10);
    }
}

TEST(JohnsonTransform, SlIsTheShiftedLogNormal) {
    // z = γ + η·ln(x − ε): ln(x − ε) is normal with mean −γ/η and deviation 1/η.
    const JohnsonParams p{JohnsonFamily::SL, 4.0, 1.0, -0.7, 2.2};
    const boost::math::lognormal logNormal(0.7 / 2.2, 1 / 2.2);
    // Every x lies above ε = 4, inside the support, and the log-normal is read at x − ε.
    for (const double x : {4.3, 5.0, 5.4, 7.0}) {
        EXPECT_NEAR(johnsonCdf(p, x), boost::math::cdf(logNormal, x - 4.0), 1e-12);
        EXPECT_NEAR(johnsonPdf(p, x), boost::math::pdf(logNormal, x - 4.0), 1e-12);
    }
}

// The SB support is open: both edges, 2 and 7, count as outside, with distribution function 0 at
// and below the lower edge and 1 at and above the upper.
TEST(JohnsonTransform, OutsideTheSupportTheMassIsAllOnOneSide) {
    const JohnsonParams sb{JohnsonFamily::SB, 2.0, 5.0, 0.4, 1.3};
    EXPECT_FALSE(johnsonInSupport(sb, 2.0));
    EXPECT_FALSE(johnsonInSupport(sb, 7.0));
    EXPECT_EQ(johnsonCdf(sb, 1.0), 0.0);
    EXPECT_EQ(johnsonCdf(sb, 2.0), 0.0);
    EXPECT_EQ(johnsonCdf(sb, 7.0), 1.0);
    EXPECT_EQ(johnsonUpperTail(sb, 7.5), 0.0);
    EXPECT_EQ(johnsonPdf(sb, 8.0), 0.0);

    const JohnsonParams mirrored{JohnsonFamily::SL, 3.0, -1.0, 0.8, 0.9};
    EXPECT_TRUE(johnsonInSupport(mirrored, 2.9));
    EXPECT_FALSE(johnsonInSupport(mirrored, 3.0));
    EXPECT_EQ(johnsonCdf(mirrored, 3.0), 1.0);
    EXPECT_EQ(johnsonUpperTail(mirrored, 4.0), 0.0);
}

// A zero or negative η, a zero scale, a negative scale for SB, or a NaN parameter makes the
// parameters invalid; SL allows a negative scale.
TEST(JohnsonTransform, ValidityOfTheParameters) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(johnsonValid({JohnsonFamily::SU, 0, 1, 0, 1}));
    EXPECT_FALSE(johnsonValid({JohnsonFamily::SU, 0, 1, 0, 0}));
    EXPECT_FALSE(johnsonValid({JohnsonFamily::SU, 0, 1, 0, -2}));
    EXPECT_FALSE(johnsonValid({JohnsonFamily::SB, 0, -1, 0, 1}));
    EXPECT_FALSE(johnsonValid({JohnsonFamily::SU, 0, 0, 0, 1}));
    EXPECT_TRUE(johnsonValid({JohnsonFamily::SL, 0, -1, 0, 1}));
    EXPECT_FALSE(johnsonValid({JohnsonFamily::SL, 0, 0, 0, 1}));
    EXPECT_FALSE(johnsonValid({JohnsonFamily::SB, nan, 1, 0, 1}));
}

}  // namespace
}  // namespace orva
