/*
 * Estimates a label's width by counting UTF-8 characters at 90 twips each, and picks tick steps of
 * 1, 2 or 5 times a power of ten.
 */
#include "charts/chart_axis.h"

#include <algorithm>
#include <cmath>

namespace orva {

namespace {

constexpr float kCharWidth = 90;

}  // namespace

float estimatedTextWidth(const std::string& text) {
    // UTF-8 continuation bytes do not start a character.
    const auto chars = std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
    return static_cast<float>(chars) * kCharWidth;
}

double niceStep(double span, int ticks) {
    const double raw = span / ticks;
    // For span 3.8 and 5 ticks, raw is 0.76 and power 0.1; 0.1, 0.2 and 0.5 are all below raw, so
    // the step is 1.0.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0})
        if (raw <= m * power) return m * power;
    return 10 * power;
}

}  // namespace orva
