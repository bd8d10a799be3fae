// Standard normal deviates for the offline simulations of tools/: the
// ziggurat method (Marsaglia, G. & Tsang, W.W. (2000), "The Ziggurat Method
// for Generating Random Variables", Journal of Statistical Software 5(8))
// driven by std::mt19937_64, which the C++ standard specifies bit for bit, so
// a seed gives the same deviates wherever exp and log round alike. The layer
// index and the abscissa come from separate bits of one 64-bit draw
// (Doornik, J.A. (2005), "An Improved Ziggurat Method to Generate Normal
// Random Samples"), which avoids the correlation of the original 32-bit form.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

namespace orva::tools {

// 128 layers of equal area v under f(x) = exp(-x²/2); r is the start of the
// tail (Marsaglia & Tsang 2000, their constant for 128 layers), v and the
// layers' edges follow from it.
class Ziggurat {
public:
    explicit Ziggurat(std::uint64_t seed) : rng_(seed) {
        const double r = 3.442619855899;
        auto f = [](double x) { return std::exp(-0.5 * x * x); };
        const double v = r * f(r) + std::sqrt(std::numbers::pi / 2) * std::erfc(r / std::sqrt(2.0));
        x_[0] = v / f(r);
        x_[1] = r;
        for (int i = 1; i < kLayers - 1; ++i) x_[i + 1] = std::sqrt(-2 * std::log(v / x_[i] + f(x_[i])));
        x_[kLayers] = 0;
        for (int i = 0; i <= kLayers; ++i) f_[i] = f(x_[i]);
        r_ = r;
    }

    double operator()() {
        for (;;) {
            const std::uint64_t bits = rng_();
            const int i = static_cast<int>(bits & (kLayers - 1));
            const bool negative = (bits >> 7) & 1;
            const double u = static_cast<double>(bits >> 11) * 0x1.0p-53;  // [0, 1)
            const double x = u * x_[i];
            if (x < x_[i + 1]) return negative ? -x : x;
            if (i == 0) {
                // The tail beyond r (Marsaglia 1964).
                double a, b;
                do {
                    a = -std::log(uniformOpen()) / r_;
                    b = -std::log(uniformOpen());
                } while (b + b < a * a);
                return negative ? -(r_ + a) : r_ + a;
            }
            const double y = f_[i] + uniformOpen() * (f_[i + 1] - f_[i]);
            if (y < std::exp(-0.5 * x * x)) return negative ? -x : x;
        }
    }

private:
    static constexpr int kLayers = 128;
    double uniformOpen() { return (static_cast<double>(rng_() >> 11) + 0.5) * 0x1.0p-53; }  // (0, 1)

    std::mt19937_64 rng_;
    std::array<double, kLayers + 1> x_{}, f_{};
    double r_ = 0;
};

}  // namespace orva::tools
