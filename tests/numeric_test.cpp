// The number conventions: assignment to 32-bit and 16-bit fields, the number
// reader and the texts of numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "core/numeric.h"

namespace orva {
namespace {

// Runs f and returns the kind of the Fault it throws; only Fault is caught, so any other exception
// reaches the test framework. If nothing is thrown, ADD_FAILURE marks the test failed and
// FileError is returned, so an expectation of any other kind fails as well.
template <typename F>
FaultKind faultOf(F&& f) {
    try {
        f();
    } catch (const Fault& e) {
        return e.kind();
    }
    ADD_FAILURE() << "no fault";
    return FaultKind::FileError;
}

TEST(Assignment, Float32RoundsAndFaultsOnlyBeyondTheRange) {
    // Narrowing rounds to the nearest float, so the double 0.1 becomes exactly the literal 0.1f.
    EXPECT_EQ(f32(0.1), 0.1f);
    EXPECT_EQ(f32(1e-50), 0.0f);  // underflow is no fault
    // 3.4028234e38 lies within rounding distance of the largest float and becomes it without a
    // fault. 3.5e38 is past that distance and overflows.
    EXPECT_EQ(f32(3.4028234e38), std::numeric_limits<float>::max());
    EXPECT_EQ(faultOf([] { f32(3.5e38); }), FaultKind::Overflow);
    EXPECT_EQ(faultOf([] { f32(-1e39); }), FaultKind::Overflow);
    // NaN is reported as an invalid operation, not as an overflow.
    EXPECT_EQ(faultOf([] { f32(std::nan("")); }), FaultKind::InvalidOperation);
}

TEST(Assignment, Int16RoundsHalvesToEvenAndFaultsOutsideItsRange) {
    struct Case { double in; int out; };
    // Halves go to the even neighbour: 2.5→2, 3.5→4, -2.5→-2, 0.5→0. -32768.5 rounds to -32768,
    // which is in range, while 32767.5 rounds to 32768 and faults below.
    for (const Case c : {Case{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {2.5001, 3},
                         {32767.4, 32767}, {-32768.5, -32768}, {0.5, 0}, {1.5, 2}}) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(i16(c.in), c.out);
    }
    // The range is checked after rounding. -32768.6 rounds to -32769, one past the lowest int16,
    // so it faults.
    for (const double bad : {32767.5, 32768.0, -32768.6, -40000.0, 1e10}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(faultOf([=] { i16(bad); }), FaultKind::Overflow);
    }
}

TEST(Assignment, CheckedOperationsFaultWhereThePlatformWould) {
    // 0/0 counts as a division by zero, the same as 1/0, and not as an invalid operation.
    EXPECT_EQ(faultOf([] { divide(1, 0); }), FaultKind::DivisionByZero);
    EXPECT_EQ(faultOf([] { divide(0, 0); }), FaultKind::DivisionByZero);
    EXPECT_EQ(faultOf([] { sqrtChecked(-1e-9); }), FaultKind::InvalidOperation);
    EXPECT_EQ(faultOf([] { logChecked(0); }), FaultKind::InvalidOperation);
    EXPECT_EQ(faultOf([] { logChecked(-2); }), FaultKind::InvalidOperation);
    EXPECT_EQ(faultOf([] { expChecked(1000); }), FaultKind::Overflow);
    // Underflow of exp returns 0 without a fault, as f32 does for 1e-50.
    EXPECT_EQ(expChecked(-1000), 0.0);
    EXPECT_EQ(faultOf([] { powChecked(-2, 0.5); }), FaultKind::InvalidOperation);
    // A zero base with a negative exponent is a division by zero. A negative base is accepted when
    // the exponent is whole, as in (-2)^2 = 4.
    EXPECT_EQ(faultOf([] { powChecked(0, -1); }), FaultKind::DivisionByZero);
    EXPECT_EQ(powChecked(-2, 2), 4.0);
    EXPECT_EQ(divide(7, 2), 3.5);
}

// The fault records the innermost FaultScope open when it is thrown, DistrNorm rather than
// Command1_Click, even though it is caught outside both scopes. The message is the kind's text,
// then the context, then the routine in parentheses.
TEST(Fault, NamesTheKindTheRoutineAndTheContext) {
    try {
        FaultScope outer("Command1_Click");
        {
            FaultScope inner("DistrNorm");
            divide(0, 0);
        }
    } catch (const Fault& f) {
        EXPECT_EQ(f.routine(), "DistrNorm");
        EXPECT_EQ(f.message("nel test del CHI2"), "Divisione per zero nel test del CHI2 (DistrNorm)");
        return;
    }
    FAIL() << "no fault";
}

// Leading blanks are skipped and blanks inside a number are ignored ("9 5 %" gives 95). D or d
// marks an exponent, and an exponent with no digits is dropped ("1e" gives 1). Reading stops at
// the first character that cannot continue the number ("12,5" gives 12, "1.2.3" gives 1.2). A text
// with no number reads as 0, underflow reads as 0, and only overflow faults.
TEST(ReadNumber, ReadsAsTheFieldsOfThePanelsAreRead) {
    struct Case { const char* text; double value; };
    const Case cases[] = {
        {"", 0},          {"   ", 0},          {"abc", 0},        {"12.5", 12.5},   {"  12.5  ", 12.5},
        {"-3", -3},       {"+4", 4},           {"1.5E3", 1500},   {"1.5e3", 1500},  {"1.5D3", 1500},
        {"1.5d-2", 0.015}, {"2 5", 25},        {"9 5 %", 95},     {"95 %", 95},     {"95.0", 95},
        {"12abc", 12},    {"1.2.3", 1.2},      {".5", 0.5},       {"-.5", -0.5},    {"\t\n7", 7},
        {"1e", 1},        {"1e+", 1},          {"--5", 0},        {"-", 0},         {".", 0},
        {"12,5", 12},     {"1 . 5 E 1", 15},   {"1e-400", 0},     {"0.1", 0.1},     {"007", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(readNumber(c.text), c.value);
    }
    EXPECT_EQ(faultOf([] { readNumber("1e400"); }), FaultKind::Overflow);
    EXPECT_EQ(faultOf([] { readNumber("-1e309"); }), FaultKind::Overflow);
    // Long runs of digits: leading zeros do not crowd out the digits after
    // them, and a very long integer part keeps its magnitude.
    EXPECT_DOUBLE_EQ(readNumber(std::string(700, '0') + "25.5"), 25.5);
    // 300 ones divided by 1e299 is 1.111…, showing that the magnitude and leading digits survive a
    // very long integer part.
    EXPECT_DOUBLE_EQ(readNumber(std::string(300, '1')) / 1e299, 1.1111111111111111);
    EXPECT_EQ(faultOf([] { readNumber(std::string(600, '1')); }), FaultKind::Overflow);
}

// The digits of a text with its blanks removed, as the C library reads them:
// strtod converts any number of digits correctly rounded.
double libraryValue(const std::string& text) {
    // Blanks are removed and D or d becomes e, so strtod sees the digits exactly as readNumber
    // should interpret them.
    std::string digits;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') digits += c == 'D' || c == 'd' ? 'e' : c;
    return std::strtod(digits.c_str(), nullptr);
}

TEST(ReadNumber, TheValueDoesNotDependOnTheLengthOfTheText) {
    // 1 + 2^-53, halfway between 1 and the next double: even rounding gives 1,
    // any non-zero digit after it, however far, gives the next double.
    const std::string half = "1.00000000000000011102230246251565404236316680908203125";
    const double next = std::nextafter(1.0, 2.0);
    struct Case { const char* name; std::string text; double value; };
    const Case cases[] = {
        {"4096 blanks before 7", std::string(4096, ' ') + "7", 7},
        {"4096 leading zeros before 5", std::string(4096, '0') + "5", 5},
        {"1. with 4100 zeros and e5", "1." + std::string(4100, '0') + "e5", 100000},
        {"0. with 600 zeros, then 1e600", "0." + std::string(600, '0') + "1e600", 0.1},
        {"halfway", half, 1.0},
        {"halfway, zeros after", half + std::string(2000, '0'), 1.0},
        {"halfway, a 1 after 2000 zeros", half + std::string(2000, '0') + "1", next},
        {"halfway, a 1 after 2000 zeros, blanks between", "1 . 0" + half.substr(3) + std::string(2000, '0') + " 1", next},
        {"2000 integer digits, scaled back", "1" + std::string(1999, '0') + "E-1999", 1},
        {"sign, blanks and a long fraction", "-  ." + std::string(700, '0') + "25e701", -2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readNumber(c.text), c.value);
        // Each case is checked twice, against the hand-derived value and against strtod on the
        // same digits.
        EXPECT_EQ(readNumber(c.text), libraryValue(c.text));
    }

    // Random long digit runs, with a point and an exponent, read as the C
    // library reads the same digits.
    std::mt19937 rng(11);
    for (int k = 0; k < 300; ++k) {
        const std::size_t length = 1 + rng() % 2500;
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('0' + rng() % 10);
        // The point may land anywhere, including before the first digit or after the last.
        text.insert(rng() % (length + 1), ".");
        // The exponent is drawn from [-300, 299] and shifted down by half the digit count. Most
        // values then stay near the double range, while some overflow or underflow.
        const int exponent = static_cast<int>(rng() % 600) - 300 - static_cast<int>(length / 2);
        text += "e" + std::to_string(exponent);
        SCOPED_TRACE(text.substr(0, 40) + "... e" + std::to_string(exponent));
        const double expected = libraryValue(text);
        // When strtod overflows to infinity, readNumber must raise an Overflow fault instead of
        // returning a value.
        if (std::isinf(expected)) EXPECT_EQ(faultOf([&] { readNumber(text); }), FaultKind::Overflow);
        else EXPECT_EQ(readNumber(text), expected);
    }
}

// The short numbers of data files (up to 19 digits, an exponent
// up to 30) are read by one exact product or quotient where both factors are
// exact doubles, by the full conversion otherwise: either way the correctly
// rounded value, at every boundary of the short way (2^53, 10^22, 19 digits).
TEST(ReadNumber, ShortNumbersReadAsTheCorrectlyRoundedConversion) {
    std::mt19937_64 rng(5);
    for (int k = 0; k < 200000; ++k) {
        // A quarter of texts get a minus sign. Each has 1 to 21 digits, half get a point counted
        // back from the end, and a third get an e or D exponent in [-30, 30]. This spans both
        // sides of the 19-digit and 10^22 limits.
        std::string text = rng() % 4 == 0 ? "-" : "";
        const std::size_t digits = 1 + rng() % 21;
        for (std::size_t i = 0; i < digits; ++i) text += static_cast<char>('0' + rng() % 10);
        if (rng() % 2) text.insert(text.size() - rng() % (digits + 1), ".");
        if (rng() % 3 == 0) text += (rng() % 2 ? "e" : "D") + std::to_string(static_cast<int>(rng() % 61) - 30);
        std::string library = text;
        for (char& c : library)
            if (c == 'D') c = 'e';
        ASSERT_EQ(readNumber(text), libraryValue(library)) << text;
    }
    // 2^53 and 2^53+1 (a tie that rounds to even), 2^54+1, 10^22 (the largest power of ten exact
    // in a double) and 10^23, 19 and 20 digits, two decimals with no exact binary form, and the
    // smallest normal double.
    for (const char* edge : {"9007199254740992", "9007199254740993", "18014398509481985", "1e22", "1e23",
                             "9007199254740993e-22", "1234567890123456789", "12345678901234567890", "0.1",
                             "4.35", "2.2250738585072014e-308"}) {
        SCOPED_TRACE(edge);
        EXPECT_EQ(readNumber(edge), libraryValue(edge));
    }
}

// isWholeNumber needs the entire text to be one number. scanNumber.found only needs a number to
// start the text, so "12mm" and "1e" are found but not whole. A mantissa without digits, as in
// "e5", "." or "+-5", is neither.
TEST(ReadNumber, WholeNumbersAndTextsWithoutANumber) {
    struct Case { const char* text; bool whole; bool found; };
    const Case cases[] = {
        {"12", true, true},     {"-1.5", true, true},  {"+.5", true, true},   {"1.", true, true},
        {"2E-3", true, true},   {"1D5", true, true},   {"0", true, true},     {"007.50", true, true},
        {"-", false, false},    {".", false, false},   {"", false, false},    {"mm", false, false},
        {"e5", false, false},   {"1e", false, true},   {"1e+", false, true},  {"12mm", false, true},
        {"1.2.3", false, true}, {"5%", false, true},   {"+-5", false, false}, {"x1", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isWholeNumber(c.text), c.whole);
        EXPECT_EQ(scanNumber(c.text).found, c.found);
    }
    // Being a number is judged by form alone, so 5000 nines and 1e999 are whole. Reading 1e999
    // through scanNumber still faults.
    EXPECT_TRUE(isWholeNumber(std::string(5000, '9')));
    // A number too large to read is still a number; only reading it faults.
    EXPECT_TRUE(isWholeNumber("1e999"));
    EXPECT_EQ(faultOf([] { scanNumber("1e999"); }), FaultKind::Overflow);
}

// Floats get at most seven significant digits and doubles fifteen (1/3 shows fifteen threes).
// Trailing zeros and the sign of zero are dropped. Exponent form, with a sign and at least two
// digits, starts below 1e-5 and at 1e7 for floats, and at 1e15 for doubles.
TEST(PlainText, ShortestTextAtTheValuesOwnPrecision) {
    struct FloatCase { float v; const char* text; };
    const FloatCase floats[] = {
        {0.5f, "0.5"},         {-0.5f, "-0.5"},       {0.0f, "0"},          {-0.0f, "0"},
        {1.2909944f, "1.290994"}, {2.5f, "2.5"},      {100000.0f, "100000"}, {25.00219f, "25.00219"},
        {0.1f, "0.1"},         {3.1415927f, "3.141593"}, {1e-5f, "0.00001"}, {1e-6f, "1E-06"},
        {1e7f, "1E+07"},       {12345678.0f, "1.234568E+07"}, {9999999.0f, "9999999"},
        {-999999984306749440.0f, "-1E+18"}, {0.007072658f, "0.007072658"}, {123.456f, "123.456"},
    };
    for (const FloatCase& c : floats) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(plainText(c.v), c.text);
    }
    EXPECT_EQ(plainText(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(plainText(2.0), "2");
    EXPECT_EQ(plainText(1e15), "1E+15");
    EXPECT_EQ(plainText(std::int16_t{-2}), "-2");
    EXPECT_EQ(plainText(std::int16_t{17}), "17");
}

TEST(PlainText, AFloatNeverShowsMoreThanSevenSignificantDigits) {
    // Multiplying by 3.7 from about 1.2e-4 up to 1e7 crosses both switches to exponent form. Only
    // digits after the first non-zero one before any E are counted, and the text must read back
    // within a relative 1e-6.
    for (float v = 0.0001234567f; v < 1e7f; v *= 3.7f) {
        const std::string s = plainText(v);
        int digits = 0;
        bool leading = true;
        for (char c : s) {
            if (c == 'E') break;
            if (c >= '1' && c <= '9') leading = false;
            if (c >= '0' && c <= '9' && !leading) ++digits;
        }
        EXPECT_LE(digits, 7) << s;
        EXPECT_NEAR(std::stod(s), v, std::fabs(v) * 1e-6) << s;
    }
}

// paddedText puts a blank where a non-negative value's sign would go and drops the 0 before the
// point. Exponent form is kept as plainText writes it.
TEST(PaddedText, BlankBeforeNonNegativesAndNoZeroBeforeThePoint) {
    struct Case { float v; const char* text; };
    for (const Case c : {Case{0.5f, " .5"}, {-0.5f, "-.5"}, {0.0f, " 0"}, {3.0f, " 3"}, {-3.25f, "-3.25"},
                         {25.00219f, " 25.00219"}, {0.007072658f, " .007072658"}, {1e-6f, " 1E-06"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(paddedText(c.v), c.text);
    }
}

TEST(PatternText, RoundsHalvesAwayFromZeroAtThePatternsDecimals) {
    struct Case { double v; int decimals; const char* text; };
    // Ties go away from zero, not to even: 0.125 gives 0.13 and -0.125 gives -0.13. A carry can
    // add a digit (999.99995 gives 1000.0000), and a value that rounds to zero loses its minus
    // sign.
    const Case cases[] = {
        {2.0005, 3, "2.001"},   {-2.0005, 3, "-2.001"}, {2.0004999, 3, "2.000"}, {0.05, 1, "0.1"},
        {-0.05, 1, "-0.1"},     {0.04999, 1, "0.0"},    {0, 3, "0.000"},         {-0.0001, 3, "0.000"},
        {999.99995, 4, "1000.0000"}, {1234.5, 1, "1234.5"}, {0.99998, 3, "1.000"}, {102.0412, 1, "102.0"},
        {1e20, 2, "100000000000000000000.00"}, {43.8, 2, "43.80"}, {0.125, 2, "0.13"}, {-0.125, 2, "-0.13"},
        {7.0, 4, "7.0000"},     {0.000049, 4, "0.0000"}, {0.00005, 4, "0.0001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(patternText(c.v, c.decimals), c.text);
    }
    // A 32-bit value is first taken to the seven digits it shows: 2.0005f is
    // stored as 2.00049996..., shown as 2.0005, and rounds up like the text.
    EXPECT_EQ(patternText(2.0005f, 3), "2.001");
    // 0.767f is stored slightly off 0.767. Taking it first to its seven shown digits gives 0.767
    // at three decimals.
    EXPECT_EQ(patternText(0.767f, 3), "0.767");
    EXPECT_EQ(patternText(-1.0f, 3), "-1.000");
}

}  // namespace
}  // namespace orva
