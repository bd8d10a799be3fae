// A number as typed into a field of an analysis window, or given for one (a
// limit on the command line, a cell of a table of limits): blanks around it
// are allowed, nothing else; "." is the decimal point as everywhere in the
// program; the value is the correctly rounded double of the text
// (std::from_chars) and must be finite. Unlike readNumber, which reads the
// panels' fields as far as they hold a number, a text with anything more
// ("1.5 mm", "24,98") is not a number here.
#pragma once

#include <string_view>

namespace orva {

enum class TypedNumber { Empty, Number, NotANumber };

TypedNumber readTypedNumber(std::string_view text, double& value);

}  // namespace orva
