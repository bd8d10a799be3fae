// Numbers as typed into the fields of the windows of the analyses beyond the
// panels: blanks around a number are allowed, nothing else; "." is the
// decimal point as everywhere in the program; an empty field is a value not
// given.
#pragma once

#include <string>

namespace orva {

enum class Typed { Empty, Number, NotANumber };

// What the text holds; `value` is set for a Number (always finite).
Typed readTyped(const std::string& text, double& value);

// "Il limite inferiore di specifica non è un numero: "x"." and, for a text
// with a comma, the hint to use the point.
std::string notANumber(const char* what, const std::string& text);

}  // namespace orva
