#include "core/numeric.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace orva {

double powChecked(double base, double exponent) {
    if (base == 0.0 && exponent < 0.0) raise(FaultKind::DivisionByZero);
    if (base < 0.0 && exponent != std::floor(exponent))
        raise(FaultKind::InvalidOperation, "potenza di un numero negativo");
    return f64(std::pow(base, exponent));
}

// ---- reading ---------------------------------------------------------------

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Significant digits kept for the conversion. Every decimal halfway point
// between two adjacent doubles has at most 767 significant digits (Lemire,
// "Number parsing at a gigabyte per second", 2021, section 11, after
// Clinger 1990), so the first 800 digits followed by one non-zero "sticky"
// digit standing for any non-zero digits dropped after them lie on the same
// side of every halfway point as the whole digit run: the conversion rounds
// them exactly as it would round every digit of the text.
constexpr std::size_t kKeptDigits = 800;
// An exponent is read up to this magnitude; beyond it every value is
// infinite or 0 whatever the digits, and the sums below cannot overflow.
constexpr long long kExponentCap = 1'000'000'000'000'000LL;

// A number as read from a text: value = (negative ? -1 : 1) · digits · 10^scale.
// The digits stand in `text` after one place left for the sign, so that the
// conversion reads them where they are.
struct ParsedNumber {
    bool found = false;  // a digit of the mantissa was read
    bool negative = false;
    char text[1 + kKeptDigits + 1 + 24];  // sign, digits, sticky digit, exponent
    std::size_t nDigits = 0;              // significant digits kept, the sticky digit included
    long long scale = 0;
    std::size_t end = 0;  // where the reading stopped
    char* digits() { return text + 1; }
};

// The reading of the number conventions: blanks, tabs and line feeds are
// ignored everywhere; an optional sign; digits with at most one point; an
// optional exponent (E or D, optional sign, digits; without a digit it is not
// taken). Reading stops at the first other character. Leading zeros are not
// kept and digits past kKeptDigits only shift the scale, so the result does
// not depend on how long the text is.
void parseNumber(std::string_view text, ParsedNumber& p) {
    std::size_t i = 0;
    const std::size_t len = text.size();
    while (i < len && isBlank(text[i])) ++i;
    if (i < len && (text[i] == '+' || text[i] == '-')) {
        p.negative = text[i] == '-';
        ++i;
    }
    bool point = false;
    bool sticky = false;           // a non-zero digit was dropped
    long long dropped = 0;         // digits past the kept ones
    long long fractionDigits = 0;  // digits after the point, leading zeros included
    char* const digits = p.digits();
    for (; i < len; ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            p.found = true;
            p.end = i + 1;
            fractionDigits += point;
            if (p.nDigits == 0 && c == '0') continue;  // a leading zero
            if (p.nDigits < kKeptDigits) {
                digits[p.nDigits++] = c;
            } else {
                ++dropped;
                sticky = sticky || c != '0';
            }
        } else if (c == '.' && !point) {
            point = true;
            if (p.found) p.end = i + 1;
        } else if (!isBlank(c)) {
            break;
        }
    }
    if (!p.found) {
        p.end = 0;
        return;
    }

    long long exponent = 0;
    if (i < len && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::size_t j = i + 1;
        while (j < len && isBlank(text[j])) ++j;
        bool negative = false;
        if (j < len && (text[j] == '+' || text[j] == '-')) {
            negative = text[j] == '-';
            ++j;
        }
        for (; j < len; ++j) {
            const char c = text[j];
            if (isDigit(c)) {
                p.end = j + 1;
                if (exponent < kExponentCap) exponent = exponent * 10 + (c - '0');
            } else if (!isBlank(c)) {
                break;
            }
        }
        if (negative) exponent = -exponent;
    }
    if (sticky) {
        digits[p.nDigits++] = '1';
        --dropped;
    }
    p.scale = exponent + dropped - fractionDigits;
}

// Exact powers of ten in a double: 10^22 is the largest (5^22 < 2^53).
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

namespace {

// m · 10^e when m and 10^|e| are both exact doubles (m <= 2^53, |e| <= 22):
// one multiplication or division, rounded once, is the correctly rounded
// value (Clinger 1990). False otherwise.
bool exactValue(std::uint64_t m, long long e, bool negative, double& value) {
    if (m > (std::uint64_t{1} << 53) || e < -22 || e > 22) return false;
    const double v = e < 0 ? static_cast<double>(m) / kExactPowersOfTen[-e] : static_cast<double>(m) * kExactPowersOfTen[e];
    value = negative ? -v : v;
    return true;
}

}  // namespace

const char* scanPlainNumber(const char* p, const char* end, NumberRead& r) {
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    // The digits, leading zeros included, and the point among them, in one
    // loop; at most 19 digits fit a 64-bit integer (past them m wraps, and is
    // not used).
    const char* const first = p;
    const char* point = nullptr;
    std::uint64_t m = 0;
    for (; p < end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
        if (digit < 10) m = m * 10 + digit;
        else if (*p == '.' && !point) point = p;
        else break;
    }
    const std::ptrdiff_t digits = (p - first) - (point != nullptr);
    if (digits == 0 || digits > 19) return nullptr;
    const std::ptrdiff_t fraction = point ? p - point - 1 : 0;
    int exponent = 0;
    if (p < end && ((*p | 0x20) == 'e' || (*p | 0x20) == 'd')) {
        const char* q = p + 1;
        bool negativeExponent = false;
        if (q < end && (*q == '+' || *q == '-')) negativeExponent = *q++ == '-';
        if (q < end && isDigit(*q)) {
            for (; q < end && isDigit(*q); ++q)
                if (exponent < 1000) exponent = exponent * 10 + (*q - '0');
            if (negativeExponent) exponent = -exponent;
            p = q;
        } else if (q < end && isBlank(*q)) {
            return nullptr;  // digits of the exponent may follow the blank
        }
    }
    if (m == 0) {
        r = {0.0, true};
        return p;
    }
    if (!exactValue(m, exponent - fraction, negative, r.value)) return nullptr;
    r.found = true;
    return p;
}

namespace {
}  // namespace

NumberRead scanNumber(std::string_view text) {
    // Where the plain reading stops at a blank, the full reading goes on past it.
    const char* const end = text.data() + text.size();
    if (NumberRead fast; const char* stop = scanPlainNumber(text.data(), end, fast))
        if (stop == end || !isBlank(*stop)) return fast;
    ParsedNumber p;
    parseNumber(text, p);
    NumberRead r;
    r.found = p.found;
    if (p.nDigits == 0) return r;  // no digit, or only zeros
    // A short number written with blanks or after other text: its digits
    // make the same exact product or quotient.
    if (p.nDigits <= 19) {
        std::uint64_t m = 0;
        for (std::size_t i = 0; i < p.nDigits; ++i) m = m * 10 + static_cast<unsigned>(p.digits()[i] - '0');
        if (exactValue(m, p.scale, p.negative, r.value)) return r;
    }

    // Magnitudes far outside the double range need no conversion.
    const long long lead = static_cast<long long>(p.nDigits) - 1 + p.scale;  // 10^lead <= |value| < 10^(lead+1)
    if (lead > 400) raise(FaultKind::Overflow, "numero troppo grande");
    if (lead < -400) {
        r.value = p.negative ? -0.0 : 0.0;
        return r;
    }
    char* const first = p.negative ? p.text : p.digits();
    p.text[0] = '-';
    char* last = p.digits() + p.nDigits;
    if (p.scale != 0) {
        *last++ = 'e';
        last = std::to_chars(last, p.text + sizeof p.text - 1, p.scale).ptr;
    }
    *last = '\0';
    const auto res = std::from_chars(first, last, r.value);
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars reports both overflow and underflow this way; strtod
        // tells them apart.
        errno = 0;
        r.value = std::strtod(first, nullptr);
        if (std::isinf(r.value)) raise(FaultKind::Overflow, "numero troppo grande");
    }
    return r;
}

double readNumber(std::string_view text) { return scanNumber(text).value; }

bool isWholeNumber(std::string_view text) {
    ParsedNumber p;
    parseNumber(text, p);
    return p.found && p.end == text.size();
}

// ---- writing ---------------------------------------------------------------

namespace {

// The decimal digits of v rounded to `precision` significant digits (exact
// rounding of the binary value, as to_chars does it), without trailing zeros.
struct Decimal {
    bool negative = false;
    std::string digits;  // at least one digit; "0" for zero
    int exponent = 0;    // value = 0.d1d2d3... * 10^(exponent+1), i.e. d1 is at 10^exponent
};

template <typename T>
Decimal toDecimal(T v, int precision) {
    Decimal d;
    if (v == 0) {
        d.digits = "0";
        return d;
    }
    d.negative = v < 0;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v < 0 ? -v : v, std::chars_format::scientific, precision - 1);
    // buf holds "d.ddddde+XX" (or "de+XX" for one digit).
    const char* e = static_cast<const char*>(std::memchr(buf, 'e', static_cast<std::size_t>(r.ptr - buf)));
    char digits[32];
    std::size_t n = 0;
    for (const char* p = buf; p < e; ++p)
        if (*p != '.') digits[n++] = *p;
    while (n > 1 && digits[n - 1] == '0') --n;
    d.digits.assign(digits, n);
    std::from_chars(e + 1 + (e[1] == '+'), r.ptr, d.exponent);
    return d;
}

// The texts below are built in a buffer and copied into a string once: they
// are made for every listed value, so they stay off the allocator.
std::string fixedText(const Decimal& d) {
    char out[400];
    std::size_t n = 0;
    if (d.negative) out[n++] = '-';
    const std::size_t nd = d.digits.size();
    if (d.exponent < 0) {
        out[n++] = '0';
        out[n++] = '.';
        for (int k = 0; k < -d.exponent - 1; ++k) out[n++] = '0';
        for (std::size_t k = 0; k < nd; ++k) out[n++] = d.digits[k];
    } else {
        const std::size_t intDigits = static_cast<std::size_t>(d.exponent) + 1;
        for (std::size_t k = 0; k < intDigits; ++k) out[n++] = k < nd ? d.digits[k] : '0';
        if (nd > intDigits) {
            out[n++] = '.';
            for (std::size_t k = intDigits; k < nd; ++k) out[n++] = d.digits[k];
        }
    }
    return std::string(out, n);
}

std::string exponentText(const Decimal& d) {
    char out[64];
    std::size_t n = 0;
    if (d.negative) out[n++] = '-';
    out[n++] = d.digits[0];
    if (d.digits.size() > 1) {
        out[n++] = '.';
        for (std::size_t k = 1; k < d.digits.size(); ++k) out[n++] = d.digits[k];
    }
    out[n++] = 'E';
    out[n++] = d.exponent < 0 ? '-' : '+';
    const int a = d.exponent < 0 ? -d.exponent : d.exponent;
    if (a < 10) out[n++] = '0';
    const auto r = std::to_chars(out + n, out + sizeof out, a);
    return std::string(out, static_cast<std::size_t>(r.ptr - out));
}

template <typename T>
std::string plain(T v, int precision) {
    if (v == 0) return "0";  // also -0
    const Decimal d = toDecimal(v, precision);
    if (d.exponent < -5 || d.exponent >= precision) return exponentText(d);
    return fixedText(d);
}

std::string pad(std::string s) {
    if (s[0] == '-') {
        if (s.size() > 2 && s[1] == '0' && s[2] == '.') s.erase(1, 1);
        return s;
    }
    if (s.size() > 1 && s[0] == '0' && s[1] == '.') s.erase(0, 1);
    s.insert(s.begin(), ' ');
    return s;
}

// Rounds the decimal digits to `decimals` places, halves away from zero.
std::string pattern(Decimal d, int decimals) {
    // Digit positions: digits[k] stands at 10^(exponent - k).
    // Keep digits down to 10^-decimals.
    const long keep = static_cast<long>(d.exponent) + decimals + 1;  // number of digits kept
    std::string kept;
    bool roundUp = false;
    if (keep <= 0) {
        // Everything lies below the last kept place: rounds up only when the
        // first digit is at the place just below it and is 5 or more.
        roundUp = keep == 0 && d.digits[0] >= '5';
        kept = "";
    } else {
        kept = d.digits.substr(0, static_cast<std::size_t>(std::min<long>(keep, static_cast<long>(d.digits.size()))));
        if (static_cast<long>(d.digits.size()) > keep) roundUp = d.digits[static_cast<std::size_t>(keep)] >= '5';
        kept.append(static_cast<std::size_t>(keep - static_cast<long>(kept.size())), '0');
    }
    // Integer of the kept digits, as text, in units of 10^-decimals.
    if (kept.empty()) kept = "0";
    if (roundUp) {
        int k = static_cast<int>(kept.size()) - 1;
        while (k >= 0 && kept[static_cast<std::size_t>(k)] == '9') kept[static_cast<std::size_t>(k--)] = '0';
        if (k < 0) kept.insert(kept.begin(), '1');
        else ++kept[static_cast<std::size_t>(k)];
    }
    // Left-pad so that there is at least one digit before the point.
    if (static_cast<int>(kept.size()) < decimals + 1)
        kept.insert(0, static_cast<std::size_t>(decimals + 1 - static_cast<int>(kept.size())), '0');
    // Strip leading zeros of the integer part beyond one.
    std::size_t intLen = kept.size() - static_cast<std::size_t>(decimals);
    std::size_t lead = 0;
    while (lead + 1 < intLen && kept[lead] == '0') ++lead;
    std::string s = kept.substr(lead, intLen - lead) + "." + kept.substr(intLen);
    const bool zero = s.find_first_not_of("0.") == std::string::npos;
    if (d.negative && !zero) s.insert(s.begin(), '-');
    return s;
}

}  // namespace

std::string plainText(float v) { return plain(v, 7); }
std::string plainText(double v) { return plain(v, 15); }
std::string plainText(std::int16_t v) { return std::to_string(v); }

std::string paddedText(float v) { return pad(plainText(v)); }
std::string paddedText(double v) { return pad(plainText(v)); }

std::string patternText(float v, int decimals) {
    if (!std::isfinite(v)) raise(FaultKind::Overflow);
    return pattern(toDecimal(v, 7), decimals);
}
std::string patternText(double v, int decimals) {
    if (!std::isfinite(v)) raise(FaultKind::Overflow);
    return pattern(toDecimal(v, 15), decimals);
}

}  // namespace orva
