// Random data files whose reading is known in advance: a seeded mixture of
// what files hold (numbers in every form, numbers with units and blanks,
// words of arbitrary bytes, empty fields, each of the three kinds of line break,
// a header), written together with the values, the fields read as 0 and the
// header that the reading rules give for it. Unlike random bytes, whose
// first NUL byte gets the file refused before any field is read, every file
// reaches the field reader, and what it read can be checked.
#pragma once

#include <charconv>
#include <random>
#include <string>
#include <vector>

namespace orva::test {

struct RandomDataFile {
    std::string content;
    std::vector<float> values;      // as read, in order
    long zeros = 0;                  // fields read as 0 for want of a number
    long firstZeroValue = 0, firstZeroLine = 0;
    std::vector<std::string> header;
};

inline RandomDataFile randomDataFile(unsigned seed, int lines) {
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    RandomDataFile f;
    long line = 1;

    // A word: its first byte can start no number (no digit, sign, point,
    // blank, quote, nor the letters of an exponent), the others are any byte
    // but NUL, a separator, a blank or a quote.
    const std::string starts = "abcfghijklmnopqrstuvwxyzABCFGHIJKLMNOPQRSTUVWXYZ%#@!?*&=_/()[]";
    auto word = [&] {
        std::string w(1, starts[static_cast<std::size_t>(pick(static_cast<int>(starts.size())))]);
        for (int k = pick(12); k > 0; --k) {
            char c;
            do c = static_cast<char>(1 + pick(255));
            while (c == ',' || c == '\n' || c == '\r' || c == ' ' || c == '\t' || c == '"');
            w += c;
        }
        return w;
    };
    // One kind of line break a file (a CR, then an empty line's LF, would be
    // one CR LF).
    static const char* const breaks[] = {"\n", "\r\n", "\r"};
    const char* const lineBreakText = breaks[pick(3)];
    auto lineBreak = [&] {
        ++line;
        f.content += lineBreakText;
    };
    auto zero = [&] {
        f.values.push_back(0.0f);
        if (f.zeros++ == 0) {
            f.firstZeroValue = static_cast<long>(f.values.size());
            f.firstZeroLine = line;
        }
    };

    if (pick(2) == 0) {  // a header
        const std::string h = word();
        f.content += h;
        f.header.push_back(h);
        lineBreak();
    }
    for (int l = 0; l < lines; ++l) {
        // Three fields on the first data line, so that no file is all numbers
        // with one comma (which reads as a decimal comma).
        const int fields = l == 0 ? 3 : 1 + pick(4);
        for (int k = 0; k < fields; ++k) {
            if (k > 0) f.content += ',';
            const int kind = l == 0 ? 0 : pick(10);
            if (kind <= 6) {  // a number: shortest, fixed or scientific, maybe with blanks or a unit
                const double v = std::ldexp(static_cast<double>(static_cast<int>(rng() % 2000001) - 1000000), pick(40) - 30);
                char buf[64];
                static const std::chars_format formats[] = {std::chars_format::general, std::chars_format::fixed,
                                                            std::chars_format::scientific};
                const auto r = pick(3) == 0 ? std::to_chars(buf, buf + sizeof buf, v)
                                            : std::to_chars(buf, buf + sizeof buf, v, formats[pick(3)], 17);
                std::string text(buf, r.ptr);
                if (pick(4) == 0) text = "  " + text;
                if (pick(4) == 0) text += pick(2) ? " mm" : "\tµm";
                f.content += text;
                f.values.push_back(static_cast<float>(v));
            } else if (kind <= 8) {
                f.content += word();
                zero();
            } else {
                zero();  // an empty field
            }
        }
        lineBreak();
    }
    return f;
}

}  // namespace orva::test
