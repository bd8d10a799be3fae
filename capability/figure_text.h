// Texts of the capability figures, locale-free ("." as decimal point,
// whatever the desktop's language), as the window and the chart show them.
#pragma once

#include <optional>
#include <string>

namespace orva {

// The value with `digits` significant digits, without trailing zeros
// ("25.40012", "0.009981", "1.2e-07"); "—" for a value that is not finite.
std::string significantText(double v, int digits);

// The shortest text that reads back as the same value ("99.99999999999999",
// "95"): a number the user typed, quoted back without rounding.
std::string shortestText(double v);

// The value with exactly `decimals` decimals ("1.234", "0.00"); from 1e9 on
// in magnitude, where that would be a row of digits (Cp of a limit at 1e308
// has 306 of them), in scientific form with as many decimals ("4.714e+306");
// "—" for a value that is not finite.
std::string fixedText(double v, int decimals);

// "—" for a figure that does not exist, the formatted figure otherwise.
std::string orDash(const std::optional<double>& v, std::string (*format)(double));

}  // namespace orva
