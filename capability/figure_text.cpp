/*
 * Turns doubles into locale-free text with std::to_chars. Each formatter returns the dash for a
 * value that is not finite, and orDash applies any of them to an optional figure.
 */
#include "capability/figure_text.h"

#include <charconv>
#include <cmath>

namespace orva {

namespace {
const char* const kDash = "—";
constexpr double kScientificFrom = 1e9;
}

std::string significantText(double v, int digits) {
    if (!std::isfinite(v)) return kDash;
    // std::to_chars would write negative zero as "-0".
    if (v == 0) return "0";  // not "-0"
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
    return std::string(buf, r.ptr);
}

std::string shortestText(double v) {
    if (!std::isfinite(v)) return kDash;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string fixedText(double v, int decimals) {
    if (!std::isfinite(v)) return kDash;
    char buf[400];
    const auto format = std::fabs(v) >= kScientificFrom ? std::chars_format::scientific : std::chars_format::fixed;
    const auto r = std::to_chars(buf, buf + sizeof buf, v, format, decimals);
    std::string s(buf, r.ptr);
    // A negative value that rounds to zero shows as zero.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

std::string orDash(const std::optional<double>& v, std::string (*format)(double)) {
    return v ? format(*v) : kDash;
}

}  // namespace orva
