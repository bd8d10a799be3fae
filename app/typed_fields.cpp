#include "app/typed_fields.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace orva {

Typed readTyped(const std::string& text, double& value) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return Typed::Empty;
    const auto last = text.find_last_not_of(" \t");
    std::string_view s(text.data() + first, last - first + 1);
    if (s.front() == '+') s.remove_prefix(1);
    const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(value)) return Typed::NotANumber;
    return Typed::Number;
}

std::string notANumber(const char* what, const std::string& text) {
    std::string sentence = std::string(what) + " non è un numero: \"" + text + "\".";
    if (text.find(',') != std::string::npos) sentence += " Usare il punto come separatore decimale.";
    return sentence;
}

}  // namespace orva
