#include "app/symbol_font.h"

#include <algorithm>

namespace orva {

namespace {
// Adobe Symbol encoding, codes 0x41-0x5A and 0x61-0x7A (Unicode's
// SYMBOL.TXT): the Greek letter at the position of each Latin letter.
// 'J' is ϑ (theta symbol), 'V' ς (final sigma), 'j' ϕ (phi symbol),
// 'v' ϖ (pi symbol).
const char* const kUpper[26] = {"Α", "Β", "Χ", "Δ", "Ε", "Φ", "Γ", "Η", "Ι", "ϑ", "Κ", "Λ", "Μ",
                                "Ν", "Ο", "Π", "Θ", "Ρ", "Σ", "Τ", "Υ", "ς", "Ω", "Ξ", "Ψ", "Ζ"};
const char* const kLower[26] = {"α", "β", "χ", "δ", "ε", "φ", "γ", "η", "ι", "ϕ", "κ", "λ", "μ",
                                "ν", "ο", "π", "θ", "ρ", "σ", "τ", "υ", "ϖ", "ω", "ξ", "ψ", "ζ"};
}  // namespace

std::string symbolFontText(std::string_view stored) {
    std::string out;
    out.reserve(stored.size() * 2);
    for (const char ch : stored) {
        if (ch >= 'A' && ch <= 'Z') out += kUpper[ch - 'A'];
        else if (ch >= 'a' && ch <= 'z') out += kLower[ch - 'a'];
        else out += ch;
    }
    return out;
}

std::string displayCaption(const Control& c) {
    // In the mathematical symbol font the letter "e" is the radical sign.
    if (c.mathSymbol) return c.caption == "e" ? std::string("√") : c.caption;
    if (c.greek) return symbolFontText(c.caption);
    if (!c.greekWords.empty()) {
        std::string out;
        int word = 0;
        std::size_t start = 0;
        while (start <= c.caption.size()) {
            const std::size_t end = std::min(c.caption.find(' ', start), c.caption.size());
            const std::string_view w(c.caption.data() + start, end - start);
            const bool greek = std::find(c.greekWords.begin(), c.greekWords.end(), word) != c.greekWords.end();
            out += greek ? symbolFontText(w) : std::string(w);
            if (end < c.caption.size()) out += ' ';
            if (!w.empty()) ++word;
            start = end + 1;
        }
        return out;
    }
    return c.caption;
}

}  // namespace orva
