// libFuzzer target: the number reader and the number texts.
//
// The reader is checked against the C library's correctly rounded conversion
// of the same number with its blanks taken out: the plain reading
// (scanPlainNumber) and the full one (scanNumber) must give its value to the
// last bit, or fault exactly where it overflows. The texts are checked for
// their form and for the value they stand for.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/numeric.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number the rules read from `text`: its blanks taken out, the longest
// start of the form [+-]digits[.digits][(E|D)[+-]digits] with a digit in the
// mantissa, converted by strtod. `found` false: no digit, 0.
struct Reference {
    bool found = false;
    double value = 0;
};

Reference reference(std::string_view text) {
    std::string t;
    for (char c : text)
        if (!isBlank(c)) t += c;
    std::size_t i = 0;
    std::string number;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) number += t[i++];
    bool digit = false, point = false;
    for (; i < t.size(); ++i) {
        if (isDigit(t[i])) {
            digit = true;
            number += t[i];
        } else if (t[i] == '.' && !point) {
            point = true;
            number += '.';
        } else {
            break;
        }
    }
    if (!digit) return {};
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) exponent += t[j++];
        bool expDigit = false;
        for (; j < t.size() && isDigit(t[j]); ++j) {
            expDigit = true;
            exponent += t[j];
        }
        if (expDigit) number += exponent;
    }
    return {true, std::strtod(number.c_str(), nullptr)};
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (a == 0 && b == 0); }

void checkReading(std::string_view text) {
    const Reference ref = reference(text);
    orva::NumberRead full;
    bool faulted = false;
    try {
        full = orva::scanNumber(text);
    } catch (const orva::Fault& f) {
        if (f.kind() != orva::FaultKind::Overflow) std::abort();
        faulted = true;
    }
    if (faulted != std::isinf(ref.value)) std::abort();
    if (!faulted && (full.found != ref.found || !sameBits(full.value, ref.value))) std::abort();

    // The plain reading, where it answers, stops where the number ends and
    // gives the same value as the reference of that text.
    orva::NumberRead plain;
    if (const char* stop = orva::scanPlainNumber(text.data(), text.data() + text.size(), plain)) {
        const std::string_view read(text.data(), static_cast<std::size_t>(stop - text.data()));
        const Reference refRead = reference(read);
        if (!plain.found || !refRead.found || !sameBits(plain.value, refRead.value)) std::abort();
        for (char c : read)
            if (isBlank(c)) std::abort();
    }
    // A whole number is one the full reading takes to its last character.
    if (orva::isWholeNumber(text) && !ref.found) std::abort();
}

bool matchesPlain(const std::string& s) {
    // -?digits[.digits] or -?d[.digits]E(+|-)dd
    std::size_t i = s[0] == '-' ? 1 : 0;
    if (i >= s.size() || !isDigit(s[i])) return false;
    while (i < s.size() && isDigit(s[i])) ++i;
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (i >= s.size() || !isDigit(s[i])) return false;
        while (i < s.size() && isDigit(s[i])) ++i;
    }
    if (i < s.size() && s[i] == 'E') {
        ++i;
        if (i >= s.size() || (s[i] != '+' && s[i] != '-')) return false;
        ++i;
        if (s.size() - i < 2) return false;
        while (i < s.size() && isDigit(s[i])) ++i;
    }
    return i == s.size();
}

int significantDigits(const std::string& s) {
    int n = 0;
    bool leading = true;
    for (char c : s) {
        if (c == 'E') break;
        if (!isDigit(c)) continue;
        if (leading && c == '0') continue;
        leading = false;
        ++n;
    }
    return n;
}

template <typename T>
void checkTexts(T v, int precision) {
    if (!std::isfinite(v)) return;
    const std::string plain = orva::plainText(v);
    if (!matchesPlain(plain) || significantDigits(plain) > precision) std::abort();
    // The text stands for v to its precision. Near the top of the double
    // range, v rounded to 15 digits lies beyond the range (DBL_MAX shows as
    // 1.79769313486232E+308), and reading it back overflows, as it should.
    double back = 0;
    try {
        back = orva::readNumber(plain);
    } catch (const orva::Fault& f) {
        if (f.kind() != orva::FaultKind::Overflow || std::fabs(static_cast<double>(v)) < 1.797693134862315e308)
            std::abort();
        return;
    }
    if (std::fabs(back - v) > std::fabs(static_cast<double>(v)) * 0.51 * std::pow(10.0, 1 - precision)) std::abort();

    const std::string padded = orva::paddedText(v);
    if (padded.empty() || orva::readNumber(padded) != back) std::abort();
    if (v >= 0 ? padded[0] != ' ' : padded[0] != '-') std::abort();

    for (int decimals = 1; decimals <= 4; ++decimals) {
        const std::string p = orva::patternText(v, decimals);
        const std::size_t point = p.find('.');
        if (point == std::string::npos || p.size() - point - 1 != static_cast<std::size_t>(decimals)) std::abort();
        if (point == 0 || (p[0] == '-' && point == 1)) std::abort();
        // Rounded to the decimals from the text at the value's own precision.
        const double step = std::pow(10.0, -decimals);
        if (std::fabs(orva::readNumber(p) - back) > 0.5 * step * (1 + 1e-9) + std::fabs(back) * 1e-15) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkReading(text);
    // The same bytes taken as the bits of a float and of a double.
    if (size >= sizeof(float)) {
        float f;
        std::memcpy(&f, data, sizeof f);
        checkTexts(f, 7);
    }
    if (size >= sizeof(double)) {
        double d;
        std::memcpy(&d, data, sizeof d);
        checkTexts(d, 15);
    }
    return 0;
}
