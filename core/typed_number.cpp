#include "core/typed_number.h"

#include <charconv>
#include <cmath>

namespace orva {

TypedNumber readTypedNumber(std::string_view text, double& value) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return TypedNumber::Empty;
    const auto last = text.find_last_not_of(" \t");
    std::string_view s = text.substr(first, last - first + 1);
    if (s.front() == '+') s.remove_prefix(1);
    const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(value)) return TypedNumber::NotANumber;
    return TypedNumber::Number;
}

}  // namespace orva
