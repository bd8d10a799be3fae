// An OrvaApp with a data set loaded through File, Open, as a user loads it.
#pragma once

#include <boost/math/distributions/normal.hpp>
#include <cstdio>
#include <string>
#include <vector>

#include "app/orva_app.h"
#include "number_text.h"
#include "temp_files.h"

namespace orva::test {

// Writes `values` one per line with 17 significant digits (so each loads as
// the float nearest to the double given) and opens the file in `app`.
inline void openValues(OrvaApp& app, const std::vector<double>& values) {
    std::string text;
    for (double v : values) text += generalNumber(v, 17) + "\n";
    TempDir dir;
    app.Open_Click(dir.write("data.txt", text));
}

// 1, 2, ..., n.
inline std::vector<double> oneTo(int n) {
    std::vector<double> v;
    for (int i = 1; i <= n; ++i) v.push_back(i);
    return v;
}

// n values at the normal quantiles (i - 1/2)/n of mean mu and deviation
// sigma, in a scrambled order (7919 is prime, so i·7919 mod n visits every i
// once when n is not a multiple of it).
inline std::vector<double> normalSample(int n, double mu, double sigma) {
    const boost::math::normal dist(mu, sigma);
    std::vector<double> v;
    for (int k = 0; k < n; ++k) {
        const int i = static_cast<int>((static_cast<long>(k) * 7919) % n);
        v.push_back(boost::math::quantile(dist, (i + 0.5) / n));
    }
    return v;
}

// The text of a data file of these values, six decimals, one per line.
inline std::string sixDecimals(const std::vector<double>& values) {
    std::string text;
    char buf[40];
    for (const double v : values) {
        std::snprintf(buf, sizeof buf, "%.6f\n", v);
        text += buf;
    }
    return text;
}

// A data file of n values x(z) at the normal quantiles z of (i − 1/2)/n,
// five decimals, one per line, in `dir`: x shapes the distribution (a
// Johnson family's transformation, for example).
template <class F>
std::string quantileFile(const TempDir& dir, const std::string& name, int n, F x) {
    std::string text;
    for (int i = 0; i < n; ++i) text += fixedNumber(x(boost::math::quantile(boost::math::normal(), (i + 0.5) / n)), 5) + "\n";
    return dir.write(name, text);
}

// The click of a button or a mouse press on a field, at the event boundary, as
// the window delivers it; false when a fault was shown.
inline bool press(OrvaApp& app, const std::string& control) {
    return app.event(app.faultContext(control), [&] { app.forms().click(control); });
}

}  // namespace orva::test
