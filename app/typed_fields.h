// Numbers typed into the fields of the analyses' windows: blanks around a
// number are allowed, nothing else, and "." is the decimal point as
// everywhere in the program; a field that holds anything else is refused
// with one sentence that names it.
#pragma once

#include <string>

namespace orva {

enum class Typed { Empty, Number, NotANumber };

// The number in `text`, into `value` when there is one.
Typed readTyped(const std::string& text, double& value);

// "<what> non è un numero: "<text>".", with a hint when a comma was typed
// for the decimal point.
std::string notANumber(const char* what, const std::string& text);

}  // namespace orva
