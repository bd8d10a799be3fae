#include "app/window_controls.h"

#include "app/field_text.h"

namespace orva {

void readOptionalNumber(const Forms& forms, const std::string& control, const char* what, std::optional<double>& into,
                        std::string& problem) {
    double v = 0;
    const std::string& text = forms.text(control);
    switch (readTyped(text, v)) {
        case Typed::Empty: break;
        case Typed::Number: into = v; break;
        case Typed::NotANumber:
            if (problem.empty()) problem = notANumber(what, text);
            break;
    }
}

}  // namespace orva
