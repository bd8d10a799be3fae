// Descriptive statistics (Media), the number of classes, and the class table
// (Frequenze).
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/descriptive.h"
#include "core/frequency.h"
#include "core/numeric.h"

namespace orva {
namespace {

AnalysisState withData(const std::vector<float>& values) {
    AnalysisState s;
    s.formLoad();
    std::copy(values.begin(), values.end(), s.Dati.begin() + 1);
    s.NumDati = static_cast<float>(values.size());
    Media(s);
    return s;
}

TEST(Media, OneTwoThreeFour) {
    const AnalysisState s = withData({1, 2, 3, 4});
    EXPECT_EQ(s.Somma, 10.0f);
    EXPECT_EQ(s.ValMedio, 2.5f);
    EXPECT_EQ(s.SommaQuad, 5.0f);
    EXPECT_EQ(s.DevStd, f32(std::sqrt(5.0 / 3.0)));
    EXPECT_EQ(plainText(s.DevStd), "1.290994");
    EXPECT_EQ(s.ValMin, 1.0f);
    EXPECT_EQ(s.ValMax, 4.0f);
    EXPECT_EQ(s.Ampiezza, 3.0f);
}

TEST(Media, AllEqualAndExtremeValues) {
    const AnalysisState equal = withData({7, 7, 7});
    EXPECT_EQ(equal.SommaQuad, 0.0f);
    EXPECT_EQ(equal.DevStd, 0.0f);
    EXPECT_EQ(equal.Ampiezza, 0.0f);

    // The extremes start from the first value, also for data lying all
    // beyond ±1e18.
    struct Case { std::vector<float> data; float min, max; };
    const Case cases[] = {
        {{2e18f, 2.1e18f, 2.2e18f}, 2e18f, 2.2e18f},
        {{-2.1e18f, -2e18f, -3e18f}, -3e18f, -2e18f},
        {{-1e18f, -2e18f}, -2e18f, -1e18f},
        {{1e19f, 1, 2}, 1, 1e19f},
        {{5, 1, 9, 1, 9}, 1, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(plainText(c.data[0]));
        const AnalysisState s = withData(c.data);
        EXPECT_EQ(s.ValMin, c.min);
        EXPECT_EQ(s.ValMax, c.max);
        EXPECT_EQ(s.Ampiezza, f32(static_cast<double>(c.max) - c.min));
    }
    EXPECT_EQ(plainText(withData({2e18f, 2.1e18f, 2.2e18f}).ValMin), "2E+18");
}

TEST(Media, FaultsOnOneValueAndOnASumBeyondTheRange) {
    const std::vector<float> one = {0, 5};
    try {
        computeDescriptive(one.data(), 1);
        FAIL() << "no fault";
    } catch (const Fault& f) {
        EXPECT_EQ(f.kind(), FaultKind::DivisionByZero);
        EXPECT_EQ(f.routine(), "Media");
    }
    const std::vector<float> huge = {0, 3e38f, 3e38f};
    try {
        computeDescriptive(huge.data(), 2);
        FAIL() << "no fault";
    } catch (const Fault& f) {
        EXPECT_EQ(f.kind(), FaultKind::Overflow);
    }
}

TEST(Media, LargeDataSetKeepsSevenSignificantDigits) {
    // 100000 values near 1000.3 with standard deviation 0.5: a 32-bit running
    // sum would drift to a mean of about 1000.08; the 64-bit sums give the mean
    // and standard deviation of the values as they are.
    std::mt19937 rng(42);
    std::normal_distribution<double> dist(1000.3, 0.5);
    std::vector<float> v(100000);
    for (float& x : v) x = static_cast<float>(dist(rng));
    long double sum = 0;
    for (float x : v) sum += x;
    const long double mean = sum / v.size();
    long double sq = 0;
    for (float x : v) sq += (x - mean) * (x - mean);
    const double sd = static_cast<double>(std::sqrt(sq / (v.size() - 1)));

    const AnalysisState s = withData(v);
    EXPECT_NEAR(s.ValMedio, static_cast<double>(mean), 1000.3 * 1e-7);
    EXPECT_NEAR(s.DevStd, sd, sd * 1e-6);
}

TEST(NumClassi, BandsOfTheClassTableIncludeBothEnds) {
    struct Case { long n; int classes; };
    for (const Case c : {Case{2, 5}, {19, 5}, {20, 6}, {50, 6}, {51, 7}, {100, 7}, {101, 8}, {200, 8}, {201, 9},
                         {500, 9}, {501, 10}, {1000, 10}, {1001, 11}, {2000, 11}, {2001, 12}, {4000, 12},
                         {4001, 13}, {8000, 13}, {8001, 14}, {16000, 14}, {16001, 15}, {32000, 15},
                         {32001, 16}, {64000, 16}, {64001, 17}, {100000, 17}}) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(numClassiPerN(c.n), c.classes);
    }
}

// The class table as defined: every value tested against every class, with
// the bounds computed afresh for each test.
std::vector<float> bruteForceCounts(const AnalysisState& s) {
    const int k = s.NumClassi;
    std::vector<float> freq(static_cast<std::size_t>(k) + 1, 0.0f);
    auto bound = [&](int j) {
        return f32(static_cast<double>(s.ValMin) +
                   static_cast<double>(static_cast<float>(j)) * s.Ampiezza / static_cast<float>(k));
    };
    for (long i = 1; i <= static_cast<long>(s.NumDati); ++i)
        for (int j = 1; j <= k - 1; ++j)
            if (bound(j - 1) <= s.Dati[static_cast<std::size_t>(i)] && s.Dati[static_cast<std::size_t>(i)] < bound(j))
                freq[static_cast<std::size_t>(j)] += 1;
    float counted = 0;
    for (int j = 1; j <= k; ++j) counted = f32(freq[static_cast<std::size_t>(j)] + static_cast<double>(counted));
    freq[0] = counted;
    freq[static_cast<std::size_t>(k)] = f32(static_cast<double>(s.NumDati) - counted);
    return freq;
}

TEST(Frequenze, OneToTenInThreeClasses) {
    AnalysisState s = withData({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    s.NumClassi = 3;
    Frequenze(s);
    EXPECT_EQ(s.Freq.values(), (std::vector<float>{6, 3, 3, 4}));
    EXPECT_EQ(s.FreqPerc.values(), (std::vector<float>{0, 30, 30, 40}));
}

TEST(Frequenze, BoundsMaximumAndDegenerateTables) {
    // 4 lies exactly on the first inner bound: it goes to the class on its right.
    AnalysisState s = withData({1, 4, 4, 7, 10});
    s.NumClassi = 3;
    Frequenze(s);
    EXPECT_EQ(s.Freq(1), 1.0f);
    EXPECT_EQ(s.Freq(2), 2.0f);
    EXPECT_EQ(s.Freq(3), 2.0f);

    AnalysisState equal = withData({5, 5, 5, 5});
    equal.NumClassi = 4;
    Frequenze(equal);
    EXPECT_EQ(equal.Freq.values(), (std::vector<float>{0, 0, 0, 0, 4}));
    EXPECT_EQ(equal.FreqPerc(4), 100.0f);

    AnalysisState one = withData({1, 2, 3});
    one.NumClassi = 1;
    Frequenze(one);
    EXPECT_EQ(one.Freq.values(), (std::vector<float>{0, 3}));
    EXPECT_EQ(one.FreqPerc(1), 100.0f);

    one.NumClassi = 0;
    Frequenze(one);
    EXPECT_EQ(one.Freq.values(), (std::vector<float>{3}));
    EXPECT_EQ(one.FreqPerc.values(), (std::vector<float>{0}));
}

TEST(Frequenze, Faults) {
    AnalysisState s = withData({1, 2, 3});
    s.NumClassi = -1;
    try {
        Frequenze(s);
        FAIL() << "no fault";
    } catch (const Fault& f) {
        EXPECT_EQ(f.kind(), FaultKind::IndexOutOfRange);
    }
    AnalysisState empty;
    empty.NumClassi = 5;
    try {
        Frequenze(empty);
        FAIL() << "no fault";
    } catch (const Fault& f) {
        EXPECT_EQ(f.kind(), FaultKind::DivisionByZero);
    }
}

TEST(Frequenze, CountsEqualTestingEveryValueAgainstEveryClass) {
    // Data on a coarse grid put many values exactly on bounds, and a tiny
    // range makes several rounded bounds equal: the class estimated from the
    // value must still be corrected to the counts of the class-by-class test.
    // The last rounds take thousands of classes over a few float steps, where
    // most bounds coincide, and smooth data over many classes, where the
    // estimate is off by one class wherever rounding moved a bound. The
    // rounds past those have data long enough to be counted in slices side
    // by side.
    std::mt19937 rng(3);
    for (int round = 0; round < 50; ++round) {
        const bool many = round >= 40 && round < 46;
        const std::size_t size = round >= 46 ? 50000 + rng() % 50001 : 1 + rng() % (many ? 400 : 3000);
        std::vector<float> v(size);
        const bool tiny = round % 3 == 0;
        std::normal_distribution<float> smooth(25.4f, 0.01f);
        for (float& x : v)
            x = tiny ? 1000.0f + static_cast<float>(rng() % 5) * 6.1035156e-05f
                : many ? smooth(rng)
                       : static_cast<float>(rng() % 200) * 0.25f - 20.0f;
        if (v.size() < 2) v.push_back(1.0f);
        AnalysisState s = withData(v);
        s.NumClassi = static_cast<std::int16_t>(many ? 1000 + rng() % 31767 : 1 + rng() % 40);
        SCOPED_TRACE(::testing::Message() << "round " << round << ", classes " << s.NumClassi);
        Frequenze(s);
        EXPECT_EQ(s.Freq.values(), bruteForceCounts(s));
    }
}

TEST(Frequenze, TheKeptTableServesOnlyIdenticalInputs) {
    // Each change of an input the count depends on, made after a table was
    // kept: the next call counts afresh, as a state that never kept one does.
    const std::vector<float> v{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    struct Case {
        const char* what;
        void (*change)(AnalysisState&);
    };
    const Case cases[] = {
        {"nothing", [](AnalysisState&) {}},
        {"one value", [](AnalysisState& s) { s.Dati[4] = 9.5f; }},
        {"a value past the count", [](AnalysisState& s) { s.Dati[11] = 3.0f; }},
        {"the count", [](AnalysisState& s) { s.NumDati = 9; }},
        {"the classes", [](AnalysisState& s) { s.NumClassi = 4; }},
        {"the minimum", [](AnalysisState& s) { s.ValMin = 0.0f; }},
        {"the range", [](AnalysisState& s) { s.Ampiezza = 12.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnalysisState kept = withData(v);
        kept.NumClassi = 3;
        Frequenze(kept);
        c.change(kept);
        AnalysisState fresh = kept;
        fresh.UltimaTabella = {};
        Frequenze(kept);
        Frequenze(fresh);
        EXPECT_EQ(kept.Freq.values(), fresh.Freq.values());
        EXPECT_EQ(kept.FreqPerc.values(), fresh.FreqPerc.values());
    }
    // A call that faults keeps nothing: the table before it is not served
    // for inputs it was not counted from.
    AnalysisState s = withData(v);
    s.NumClassi = 3;
    Frequenze(s);
    s.NumClassi = -1;
    EXPECT_THROW(Frequenze(s), Fault);
    EXPECT_FALSE(s.UltimaTabella.valida);
}

}  // namespace
}  // namespace orva
