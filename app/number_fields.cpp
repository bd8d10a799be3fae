/*
 * Reads a typed number into an optional, and builds the one sentence said for text that is not a
 * number.
 */
#include "app/number_fields.h"

#include "core/typed_number.h"

namespace orva {

std::string notANumberSentence(const std::string& what, const std::string& text) {
    std::string sentence = what + " non è un numero: \"" + text + "\".";
    if (text.find(',') != std::string::npos) sentence += " Usare il punto come separatore decimale.";
    return sentence;
}

void readNumberField(const std::string& text, const std::string& what, std::optional<double>& into,
                     std::string& problem) {
    double v = 0;
    switch (readTypedNumber(text, v)) {
        case TypedNumber::Empty: break;
        case TypedNumber::Number: into = v; break;
        case TypedNumber::NotANumber:
            // Only the first bad field's sentence is kept; an empty text leaves both into and
            // problem untouched.
            if (problem.empty()) problem = notANumberSentence(what, text);
            break;
    }
}

}  // namespace orva
