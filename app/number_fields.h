// The numbers typed into the fields of the analyses' windows (or given for
// them: a limit of a table of limits), read by core/typed_number.h, and the
// one sentence for a text that is not a number.
#pragma once

#include <optional>
#include <string>

namespace orva {

// "<what> non è un numero: "<text>".", and the advice to write "." when the
// text holds a comma.
std::string notANumberSentence(const std::string& what, const std::string& text);

// The number of `text` into `into` (left as it is when the text is empty).
// A text that is not a number writes its sentence into `problem`, unless a
// sentence is already there: the first bad field of a window is the one said.
void readNumberField(const std::string& text, const std::string& what, std::optional<double>& into,
                     std::string& problem);

}  // namespace orva
