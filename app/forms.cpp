#include "app/forms.h"

#include <algorithm>
#include <stdexcept>

namespace orva {

std::string ctl(std::string_view array, int index) {
    std::string s(array);
    s += '(';
    s += std::to_string(index);
    s += ')';
    return s;
}

void buildCatalogue(Forms& f);

Forms::Forms() {
    // Room for the catalogue and every analysis's window (some 600 controls):
    // the table is then not moved, control by control, each time it grows.
    controls_.reserve(1024);
    index_.reserve(1024);
    buildCatalogue(*this);
}

void Forms::add(Control c) {
    const std::string key = c.name;
    if (index_.count(key)) throw std::logic_error("control defined twice: " + key);
    index_.emplace(key, controls_.size());
    controls_.push_back(std::move(c));
}

bool Forms::has(std::string_view name) const { return index_.count(std::string(name)) != 0; }

const Control& Forms::get(std::string_view name) const {
    const auto it = index_.find(std::string(name));
    if (it == index_.end()) throw std::logic_error("no control named " + std::string(name));
    return controls_[it->second];
}

Control& Forms::mut(std::string_view name) { return const_cast<Control&>(get(name)); }

std::vector<const Control*> Forms::childrenOf(std::string_view parent) const {
    std::vector<const Control*> out;
    for (const Control& c : controls_)
        if (c.parent == parent) out.push_back(&c);
    return out;
}

void Forms::notify(const Control& c, ControlChange what) {
    if (observer_) observer_->controlChanged(c, what);
}

void Forms::onChange(std::string_view name, Handler h) { change_[std::string(get(name).name)] = std::move(h); }
void Forms::onClick(std::string_view name, Handler h) { click_[std::string(get(name).name)] = std::move(h); }
void Forms::onMouseDown(std::string_view name, Handler h) { mouseDown_[std::string(get(name).name)] = std::move(h); }

bool Forms::handles(std::string_view name, ControlEvent event) const {
    const auto& handlers = event == ControlEvent::Click ? click_ : event == ControlEvent::Change ? change_ : mouseDown_;
    return handlers.count(get(name).name) != 0;
}

void Forms::click(std::string_view name) {
    const auto it = click_.find(std::string(get(name).name));
    if (it != click_.end()) it->second();
}

void Forms::mouseDown(std::string_view name) {
    const auto it = mouseDown_.find(std::string(get(name).name));
    if (it != mouseDown_.end()) it->second();
}

void Forms::setText(std::string_view name, const std::string& text) {
    Control& c = mut(name);
    if (c.text == text) return;
    c.text = text;
    notify(c, ControlChange::Text);
    const auto it = change_.find(c.name);
    if (it != change_.end()) it->second();
}

void Forms::setCaption(std::string_view name, const std::string& caption) {
    Control& c = mut(name);
    if (c.caption == caption) return;
    c.caption = caption;
    notify(c, ControlChange::Caption);
}

void Forms::clearList(std::string_view name) {
    Control& c = mut(name);
    if (c.lines.empty()) return;
    c.lines = {};
    notify(c, ControlChange::Lines);
}

void Forms::setLines(std::string_view name, ListLines lines) {
    Control& c = mut(name);
    c.lines = std::move(lines);
    notify(c, ControlChange::Lines);
}

void Forms::setValue(std::string_view name, int value) {
    Control& c = mut(name);
    if (c.kind == ControlKind::Scroll) value = std::clamp(value, c.minValue, c.maxValue);
    if (c.value == value) return;
    c.value = value;
    notify(c, ControlChange::Value);
    // A check box runs its click handler, a scroll bar its change handler.
    auto& handlers = c.kind == ControlKind::Check ? click_ : change_;
    const auto it = handlers.find(c.name);
    if (it != handlers.end()) it->second();
}

void Forms::setVisible(std::string_view name, bool visible) {
    Control& c = mut(name);
    if (c.kind == ControlKind::Window && !c.exists) {
        c.exists = true;
        notify(c, ControlChange::Exists);
    }
    if (c.visible == visible) return;
    c.visible = visible;
    notify(c, ControlChange::Visible);
}

void Forms::bringToFront(std::string_view name) {
    Control& c = mut(name);
    c.zOrder = ++zCounter_;
    notify(c, ControlChange::ZOrder);
}

void Forms::touchWindow(std::string_view name) {
    Control& c = mut(name);
    if (c.exists) return;
    c.exists = true;
    c.visible = false;
    notify(c, ControlChange::Exists);
}

void Forms::discardWindow(std::string_view name) {
    Control& c = mut(name);
    if (!c.exists) return;
    c.exists = false;
    c.visible = false;
    notify(c, ControlChange::Exists);
}

}  // namespace orva
