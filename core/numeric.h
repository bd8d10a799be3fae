// Number conventions used by every module.
//
// Fields are 32-bit floats (`float`), 64-bit floats (`double`) or 16-bit
// integers (`std::int16_t`). Every expression is evaluated in double and
// rounded to the width of the field it is assigned to, at each assignment:
// `x = f32(a + b)`. The checked helpers below raise a Fault exactly where an
// assignment or an operation goes wrong, instead of letting an infinity or a
// NaN travel on.
//
// Texts of numbers:
//  - plainText: the shortest decimal text at the value's own precision
//    (7 significant digits for float, 15 for double, 5 digits for int16),
//    "." as decimal point, "-" for negatives, "0" before the point below 1.
//    Exponent form ("1.234568E+08") below 1e-5 and from 1e7 (float) or
//    1e15 (double) upward.
//  - paddedText: as plainText, but a non-negative number starts with a blank
//    and a magnitude below 1 has no zero before the point (" .5", "-.5").
//  - patternText: "0.0" to "0.0000": the value (first taken to its own
//    precision, as plainText shows it) rounded to that many decimals, halves
//    away from zero.
//  - readNumber: blanks, tabs and line feeds are ignored; sign, digits, one
//    point, exponent with E or D; reading stops at the first other character;
//    empty or non-numeric text reads 0. The value is the correctly rounded
//    double of the digits read, however many there are.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "core/fault.h"

namespace orva {

// ---- assignment to a field -------------------------------------------------

// A double that is not a number at all: the result of an invalid operation.
inline double f64(double v) {
    if (std::isnan(v)) raise(FaultKind::InvalidOperation);
    if (std::isinf(v)) raise(FaultKind::Overflow);
    return v;
}

// Assignment to a 32-bit field: round to float; a magnitude beyond the float
// range is an overflow. Tiny magnitudes become 0 or a subnormal, no fault.
inline float f32(double v) {
    if (std::isnan(v)) raise(FaultKind::InvalidOperation);
    const float r = static_cast<float>(v);
    if (std::isinf(r)) raise(FaultKind::Overflow);
    return r;
}

// Assignment to a 16-bit integer: nearest integer, halves to the even
// neighbour; outside -32768..32767 an overflow.
inline std::int16_t i16(double v) {
    if (std::isnan(v)) raise(FaultKind::InvalidOperation);
    const double r = std::nearbyint(v);  // default rounding mode: half to even
    if (r < -32768.0 || r > 32767.0) raise(FaultKind::Overflow);
    return static_cast<std::int16_t>(r);
}

// ---- checked operations ----------------------------------------------------

inline double divide(double a, double b) {
    if (b == 0.0) raise(FaultKind::DivisionByZero);
    return f64(a / b);
}

inline double sqrtChecked(double x) {
    if (x < 0.0) raise(FaultKind::InvalidOperation, "radice quadrata di un numero negativo");
    return std::sqrt(x);
}

inline double logChecked(double x) {
    if (!(x > 0.0)) raise(FaultKind::InvalidOperation, "logaritmo di un numero non positivo");
    return std::log(x);
}

// e^x; too large is an overflow, too small gives 0 without fault.
inline double expChecked(double x) { return f64(std::exp(f64(x))); }

// General power a^b, with the faults of the general power function: a
// negative base with a fractional exponent is invalid, 0 to a negative power
// divides by zero.
double powChecked(double base, double exponent);

// ---- number and text -------------------------------------------------------

// Faults: a value beyond the double range (overflow). A value too small for
// a double reads as 0.
double readNumber(std::string_view text);

// readNumber, and whether the text held a number at all: `found` is false
// (and the value 0) when reading stopped before any digit ("", "abc", "-",
// ".", "mm 12").
struct NumberRead {
    double value = 0;
    bool found = false;
};
NumberRead scanNumber(std::string_view text);

// The number at the start of [first, last) when it has the plain form that
// data files mostly hold: an optional sign, at most 19 digits with at most
// one point, an optional exponent, no blank inside. Its digits m
// and its power of ten e are then exact doubles (m <= 2^53, |e| <= 22), so
// one multiplication or division, rounded once, gives the correctly rounded
// value (Clinger 1990). Returns where the reading stopped, or nullptr when
// the text is left to scanNumber's full reading. Where it stopped at a blank,
// scanNumber would read on past the blank; where the text ends there, or at
// anything else, the value is scanNumber's. Never faults.
const char* scanPlainNumber(const char* first, const char* last, NumberRead& r);

// Whether a text without blanks is one number from its first character to
// its last, every one taken by readNumber: "12", "-1.5", "+.5", "1.", "2E-3"
// are; "-", "1e" (an exponent without digits is not taken), "12mm", "1.2.3"
// are not. Never faults: "1e999" is a number, however large.
bool isWholeNumber(std::string_view text);

std::string plainText(float v);
std::string plainText(double v);
std::string plainText(std::int16_t v);

std::string paddedText(float v);
std::string paddedText(double v);

// decimals: 1 to 4 ("0.0" to "0.0000").
std::string patternText(float v, int decimals);
std::string patternText(double v, int decimals);

}  // namespace orva
