// Texts of the capability figures, locale-free ("." as decimal point,
// whatever the desktop's language), as the window and the chart show them.
#pragma once

#include <optional>
#include <string>

namespace orva {

// The value with `digits` significant digits, without trailing zeros
// ("25.40012", "0.009981", "1.2e-07"); "—" for a value that is not finite.
std::string significantText(double v, int digits);

// The value with exactly `decimals` decimals ("1.234", "0.00"); "—" for a
// value that is not finite.
std::string fixedText(double v, int decimals);

// "—" for a figure that does not exist, the formatted figure otherwise.
std::string orDash(const std::optional<double>& v, std::string (*format)(double));

}  // namespace orva
