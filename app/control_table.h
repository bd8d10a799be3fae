// The tables that declare the windows' controls (app/catalogue.cpp): a row a
// control, with its name, kind, caption and place, the handlers of its events
// and the context that names where a fault of those handlers happened. The
// catalogue of Forms, the wiring of the handlers and the contexts of the
// event boundary are all read from these tables, so that a control is
// declared in one place only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/forms.h"

namespace orva {

class OrvaApp;

// A handler: a method of OrvaApp. The handler of a control array takes an
// index, the control's own ("Text1(7)" gives 7) unless the row gives one.
struct Call {
    void (OrvaApp::*plain)() = nullptr;
    void (OrvaApp::*indexed)(int) = nullptr;
    int index = kOwnIndex;

    static constexpr int kOwnIndex = -1;
    explicit operator bool() const { return plain || indexed; }
};

// The handlers of a control's three events; a row has those it needs:
// onClick(&OrvaApp::Command1_Click), onChange(...) + onMouseDown(...).
struct Handlers {
    Call click, change, mouseDown;
};

inline Call call(void (OrvaApp::*f)()) {
    Call c;
    c.plain = f;
    return c;
}
inline Call call(void (OrvaApp::*f)(int), int index = Call::kOwnIndex) {
    Call c;
    c.indexed = f;
    c.index = index;
    return c;
}
template <Call Handlers::*Event, class... Index>
Handlers handle(auto f, Index... index) {
    Handlers h;
    h.*Event = call(f, index...);
    return h;
}
template <class... Index>
Handlers onClick(auto f, Index... index) { return handle<&Handlers::click>(f, index...); }
template <class... Index>
Handlers onChange(auto f, Index... index) { return handle<&Handlers::change>(f, index...); }
template <class... Index>
Handlers onMouseDown(auto f, Index... index) { return handle<&Handlers::mouseDown>(f, index...); }
inline Handlers operator+(Handlers a, const Handlers& b) {
    if (b.click) a.click = b.click;
    if (b.change) a.change = b.change;
    if (b.mouseDown) a.mouseDown = b.mouseDown;
    return a;
}

// One control: as the catalogue holds it (its parent is given by the table
// it stands in), its handlers, and where a fault of them happened ("nel test
// del CHI2"; none: the message names no place).
struct ControlRow {
    Control control;
    Handlers on = {};
    const char* context = nullptr;
};

// A panel: its frame, and the controls inside it, top to bottom.
struct PanelTable {
    PanelTable(Control frame, std::vector<ControlRow> rows) : frame{std::move(frame)}, rows(std::move(rows)) {}
    ControlRow frame;  // no handlers
    std::vector<ControlRow> rows;
};

// An entry of the menu bar: not a control, but an event with its context.
struct MenuBarEntry {
    const char* name;
    const char* context;
};

// Every table, in catalogue order: the windows with the pages of the SU
// tables, the main window's list and menus, then the panels' frames (all of
// them first, so that they stack in this order) and the panels' controls.
struct ControlTables {
    std::vector<ControlRow> windows;
    std::vector<ControlRow> mainWindow;
    std::vector<PanelTable> panels;
    std::vector<MenuBarEntry> menuBar;

    // Every control row, in catalogue order.
    template <class F>
    void forEachRow(F&& f) const {
        for (const ControlRow& r : windows) f(r);
        for (const ControlRow& r : mainWindow) f(r);
        for (const PanelTable& p : panels) f(p.frame);
        for (const PanelTable& p : panels)
            for (const ControlRow& r : p.rows) f(r);
    }
};

// The tables, built once (app/catalogue.cpp).
const ControlTables& controlTables();

}  // namespace orva
