// The controls of the main window and of the secondary windows, without any
// toolkit: their names, captions, texts, lists, values and visibility.
//
// The panels' handlers read and write controls only through this model; the
// Qt window mirrors it (and feeds the user's edits back into it), and the
// headless report reads it. As with the controls of the platform, writing a
// text, a check box value or a scroll position from code runs that control's
// change or click handler at once, nested inside the writer, when the value
// actually changes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/list_lines.h"
#include "core/rgb.h"

namespace orva {

enum class ControlKind { Window, Frame, Label, Text, List, Check, Scroll, Button };

struct Control {
    std::string name;    // "Text1(0)", "Label2(3)", "Frame3", "List1", "Form2"
    ControlKind kind = ControlKind::Label;
    std::string parent;  // the frame or window that holds it; empty for Form1
    // Label, frame, button, check box, window: its caption. Text and list: the
    // caption shown beside it when no named label carries it.
    std::string caption;
    std::string text;                // text fields
    ListLines lines;                 // list boxes
    int value = 0;                   // check box (0/1) or scroll position
    int minValue = 0, maxValue = 0;  // scroll bar
    bool visible = true;
    bool exists = true;              // secondary windows: discarded when closed by the user

    // Layout: frames and the main menu labels have positions in twips
    // (left, top, width, height; -1 where the toolkit decides). Controls of a
    // panel are laid out in rows, top to bottom; controls sharing a row stand
    // left to right in the order of the catalogue.
    int left = -1, top = -1, width = -1, height = -1;
    int row = 0;
    int rowSpan = 1;          // multi-line boxes take several rows
    bool multiline = false;
    bool greek = false;       // caption stored as Latin letters of a Greek symbol font
    // Only these words of the caption (counted from 0, between blanks) are
    // set in the Greek symbol font, the others in the caption's own font.
    std::vector<int> greekWords;
    bool mathSymbol = false;  // caption in a mathematical symbol font ("e" is a root sign)
    bool bold = false;
    bool readOnly = false;    // display-only fields
    // A convenience beside a panel's own controls (the p-value beside a
    // verdict): on screen and copied with the panel's results, but not among
    // the report's fields, whose figures are in its values.
    bool beside = false;
    Rgb color{0, 0, 0};       // caption colour
    bool hasColor = false;
    long zOrder = 0;          // raised controls get a higher number
};

enum class ControlChange { Text, Lines, Value, Visible, Caption, Exists, ZOrder };

// The events a control's handlers answer.
enum class ControlEvent { Click, Change, MouseDown };

class FormsObserver {
public:
    virtual ~FormsObserver() = default;
    virtual void controlChanged(const Control& c, ControlChange what) = 0;
};

class Forms {
public:
    using Handler = std::function<void()>;

    Forms();  // builds the catalogue of every control

    // Lookup; an unknown name is a programming error (std::logic_error).
    const Control& get(std::string_view name) const;
    bool has(std::string_view name) const;
    const std::vector<Control>& all() const { return controls_; }
    // The controls whose parent is `parent`, in catalogue order.
    std::vector<const Control*> childrenOf(std::string_view parent) const;

    // Handlers, run when the value changes (from code or from the user).
    void onChange(std::string_view name, Handler h);    // text fields, scroll bars
    void onClick(std::string_view name, Handler h);     // labels, buttons, check boxes (value change)
    void onMouseDown(std::string_view name, Handler h); // text fields
    void click(std::string_view name);                  // a click on a label or button
    bool handles(std::string_view name, ControlEvent event) const;  // a handler is registered
    void mouseDown(std::string_view name);              // a mouse button pressed on a field

    const std::string& text(std::string_view name) const { return get(name).text; }
    void setText(std::string_view name, const std::string& text);
    void setCaption(std::string_view name, const std::string& caption);

    const ListLines& lines(std::string_view name) const { return get(name).lines; }
    void clearList(std::string_view name);
    void setLines(std::string_view name, ListLines lines);

    int value(std::string_view name) const { return get(name).value; }
    void setValue(std::string_view name, int value);

    bool visible(std::string_view name) const { return get(name).visible; }
    void setVisible(std::string_view name, bool visible);
    void toggle(std::string_view name) { setVisible(name, !visible(name)); }
    void bringToFront(std::string_view name);

    // Secondary windows (Form2..Form8): created hidden on first touch, and
    // discarded when the user closes them.
    bool exists(std::string_view name) const { return get(name).exists; }
    void touchWindow(std::string_view name);   // creates it, hidden, if it does not exist
    void discardWindow(std::string_view name); // the user closed it

    void setObserver(FormsObserver* o) { observer_ = o; }

    // Adds a control to the catalogue: the windows of the analyses beyond
    // the panels declare theirs while the application is built, before any
    // window shows the model.
    void addControl(Control c) { add(std::move(c)); }

private:
    Control& mut(std::string_view name);
    void notify(const Control& c, ControlChange what);
    void add(Control c);

    std::vector<Control> controls_;
    std::unordered_map<std::string, std::size_t> index_;
    std::unordered_map<std::string, Handler> change_, click_, mouseDown_;
    FormsObserver* observer_ = nullptr;
    long zCounter_ = 0;

    friend void buildCatalogue(Forms& f);
};

// Control names of indexed arrays: name("Text1", 3) == "Text1(3)".
std::string ctl(std::string_view array, int index);

// Whether `name` is a control of the array `array`: inArray("Label2(3)", "Label2").
constexpr bool inArray(std::string_view name, std::string_view array) {
    return name.size() > array.size() && name.starts_with(array) && name[array.size()] == '(';
}

// The index of a control of an array, indexOf("Text1(7)") == 7; -1 for a
// control that is not one of an array. A handler of an array gets it.
constexpr int indexOf(std::string_view name) {
    const auto open = name.find('(');
    if (open == std::string_view::npos || name.size() < open + 3 || name.back() != ')') return -1;
    int index = 0;
    for (const char ch : name.substr(open + 1, name.size() - open - 2)) {
        if (ch < '0' || ch > '9') return -1;
        index = 10 * index + (ch - '0');
    }
    return index;
}

}  // namespace orva
