// Numbers written into test data files as data files hold them, with "." as
// the decimal point whatever the locale: printf and std::to_string follow the
// C library's LC_NUMERIC, which under it_IT.UTF-8 writes 20.07 as "20,070000".
#pragma once

#include <charconv>
#include <string>

namespace orva::test {

// `decimals` decimals ("20.070000" for 6, as std::to_string gives in the C locale).
inline std::string fixedNumber(double v, int decimals = 6) {
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    return std::string(buf, r.ptr);
}

// `digits` significant digits, as printf's "%.Ng" ("0.10000000000000001" for 17).
inline std::string generalNumber(double v, int digits = 17) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
    return std::string(buf, r.ptr);
}

}  // namespace orva::test
