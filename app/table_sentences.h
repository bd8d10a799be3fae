// The Italian sentences of the tables' refusals, as the window's message
// and the report's error say them: 'Il file "misure.csv" non è stato
// caricato: B17: «n.d.» non è un numero.'
#pragma once

#include <string>
#include <string_view>

#include "sheets/refusal.h"

namespace orva {

// The reason alone, a sentence that ends with its full stop.
std::string tableRefusalReason(const sheets::Refusal& refusal);

// The whole message, naming the file.
std::string tableRefusalMessage(const std::string& path, const sheets::Refusal& refusal);

// A cell's or a name's text as a message quotes it: at most 40 characters,
// control characters and line breaks as blanks, between « and ».
std::string quotedText(std::string_view text);

}  // namespace orva
