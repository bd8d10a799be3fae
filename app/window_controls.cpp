#include "app/window_controls.h"

#include "app/field_text.h"

namespace orva {

void declareWindow(Forms& forms, const std::string& name, const std::string& caption, int width, int height) {
    Control window;
    window.name = name;
    window.kind = ControlKind::Window;
    window.caption = caption;
    window.width = width;
    window.height = height;
    window.exists = false;
    window.visible = false;
    forms.addControl(window);
}

void declareControl(Forms& forms, const std::string& window, std::string name, ControlKind kind, std::string caption,
                    bool readOnly) {
    Control c;
    c.name = std::move(name);
    c.kind = kind;
    c.parent = window;
    c.caption = std::move(caption);
    c.readOnly = readOnly;
    forms.addControl(c);
}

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
