// Captions stored for a symbol font, as the letters they display.
//
// Some captions of the panels are stored as Latin letters and shown in a
// Greek symbol font ("b1 =" reads β1 =, "g" reads γ); one ("e" of Label10(0))
// is shown in a mathematical font where it is a root sign. A toolkit with
// Unicode fonts shows the letters themselves instead of switching fonts.
#pragma once

#include <string>
#include <string_view>

#include "app/forms.h"

namespace orva {

// The text that a caption stored for the Greek symbol font displays: each
// ASCII letter becomes the Greek letter at the same code in the Symbol font
// encoding (Adobe Symbol encoding, as in Unicode's SYMBOL.TXT mapping: a→α,
// b→β, c→χ, d→δ, e→ε, f→φ, g→γ, h→η, l→λ, q→θ, ...); digits, blanks,
// punctuation and non-ASCII characters stay as they are. UTF-8 in and out.
std::string symbolFontText(std::string_view stored);

// The caption of a control as the window shows it: Greek letters for a
// caption stored for the symbol font (or for those of its words that are), a
// root sign "√" for the mathematical symbol "e", the stored caption otherwise.
std::string displayCaption(const Control& c);

}  // namespace orva
