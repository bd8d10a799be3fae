// The whole catalogue of controls against its kept dump: every control's
// every field in catalogue order, the context that names where a fault of
// its handlers happened, which events it answers, and what each of those
// handlers changes when run in turn on a loaded data set. A change to the
// catalogue, to the wiring of a handler or to a context shows here as a
// difference from tests/golden/catalogue.txt; a change made on purpose
// rewrites the file with ORVA_UPDATE_CATALOGUE=1 and says which lines changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/orva_app.h"

namespace orva {
namespace {

const char* const kDumpFile = ORVA_SOURCE_DIR "/tests/golden/catalogue.txt";

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (const char ch : s) {
        if (ch == '\n') out += "\\n";
        else if (ch == '\r') out += "\\r";
        else if (ch == '"' || ch == '\\') (out += '\\') += ch;
        else out += ch;
    }
    return out + '"';
}

const char* kindName(ControlKind k) {
    switch (k) {
        case ControlKind::Window: return "Window";
        case ControlKind::Frame: return "Frame";
        case ControlKind::Label: return "Label";
        case ControlKind::Text: return "Text";
        case ControlKind::List: return "List";
        case ControlKind::Check: return "Check";
        case ControlKind::Scroll: return "Scroll";
        case ControlKind::Button: return "Button";
    }
    return "?";
}

const char* changeName(ControlChange c) {
    switch (c) {
        case ControlChange::Text: return "text";
        case ControlChange::Lines: return "lines";
        case ControlChange::Value: return "value";
        case ControlChange::Visible: return "visible";
        case ControlChange::Caption: return "caption";
        case ControlChange::Exists: return "exists";
        case ControlChange::ZOrder: return "z";
    }
    return "?";
}

constexpr ControlEvent kEvents[] = {ControlEvent::Click, ControlEvent::Change, ControlEvent::MouseDown};

const char* eventName(ControlEvent e) {
    return e == ControlEvent::Click ? "click" : e == ControlEvent::Change ? "change" : "mousedown";
}

// One control: every field of Control, then its context and its events.
void dumpControl(std::ostream& o, const OrvaApp& app, const Control& c) {
    const Forms& f = app.forms();
    o << c.name << "\n  kind=" << kindName(c.kind) << " parent=" << quoted(c.parent) << " caption=" << quoted(c.caption)
      << " text=" << quoted(c.text) << " lines=[";
    for (std::size_t i = 0; i < c.lines.size(); ++i) o << (i ? "," : "") << quoted(c.lines[i]);
    o << "] value=" << c.value << " min=" << c.minValue << " max=" << c.maxValue << " visible=" << c.visible
      << " exists=" << c.exists << "\n  left=" << c.left << " top=" << c.top << " width=" << c.width
      << " height=" << c.height << " row=" << c.row << " rowSpan=" << c.rowSpan << " multiline=" << c.multiline
      << " greek=" << c.greek << " greekWords=[";
    for (std::size_t i = 0; i < c.greekWords.size(); ++i) o << (i ? "," : "") << c.greekWords[i];
    o << "] mathSymbol=" << c.mathSymbol << " bold=" << c.bold << " readOnly=" << c.readOnly << " beside=" << c.beside
      << " color=" << c.color.r << ',' << c.color.g << ',' << c.color.b << " hasColor=" << c.hasColor
      << " zOrder=" << c.zOrder << "\n  context=" << quoted(app.faultContext(c.name)) << " events=[";
    bool first = true;
    for (const ControlEvent e : kEvents)
        if (f.handles(c.name, e)) o << (std::exchange(first, false) ? "" : ",") << eventName(e);
    o << "]\n";
}

// The controls each handler touches, in the order it first touches them.
struct Touched : FormsObserver {
    std::vector<std::string> seen;
    std::set<std::string> known;
    void controlChanged(const Control& c, ControlChange what) override {
        std::string entry = c.name + "." + changeName(what);
        if (known.insert(entry).second) seen.push_back(std::move(entry));
    }
};

// Runs every event that has a handler, control by control in catalogue
// order, at the event boundary as the window does, on one app with the
// shaft-diameter example loaded: a check box is ticked or unticked, a scroll
// bar moved to 7, a field given the text "7". Each line says what changed,
// whether the chart was drawn, and the message of a fault or refusal.
void dumpEvents(std::ostream& o) {
    OrvaApp app;
    app.Open_Click(ORVA_EXAMPLES_DIR "/diametro_albero.txt");
    ASSERT_FALSE(app.fileName().empty()) << app.lastMessage();
    Forms& f = app.forms();
    std::vector<std::string> names;
    for (const Control& c : f.all()) names.push_back(c.name);
    for (const std::string& name : names) {
        for (const ControlEvent e : kEvents) {
            if (!f.handles(name, e)) continue;
            const Control& c = f.get(name);
            std::function<void()> action;
            if (e == ControlEvent::MouseDown) action = [&] { f.mouseDown(name); };
            else if (c.kind == ControlKind::Check) action = [&, v = c.value ? 0 : 1] { f.setValue(name, v); };
            else if (e == ControlEvent::Click) action = [&] { f.click(name); };
            else if (c.kind == ControlKind::Scroll) action = [&] { f.setValue(name, 7); };
            else action = [&] { f.setText(name, "7"); };
            Touched touched;
            f.setObserver(&touched);
            app.clearMessage();
            const unsigned long drawn = app.chartSurface().revision();
            app.event(app.faultContext(name), action);
            f.setObserver(nullptr);
            o << eventName(e) << ' ' << name << ":";
            for (const std::string& t : touched.seen) o << ' ' << t;
            if (app.chartSurface().revision() != drawn) o << " +chart";
            if (!app.lastMessage().empty()) o << " message=" << quoted(app.lastMessage());
            o << '\n';
        }
    }
}

std::string catalogueDump() {
    std::ostringstream o;
    const OrvaApp app;
    const Forms& f = app.forms();
    o << "# Controls, in catalogue order\n";
    for (const Control& c : f.all()) dumpControl(o, app, c);
    o << "\n# Contexts of the menu bar's entries, then of each analysis's menu entry, named by its key\n";
    std::vector<std::string> entries = {"Open", "Data", "Istogram"};
    for (const auto& a : app.analyses()) entries.push_back(a->key());
    for (const std::string& entry : entries) o << entry << " context=" << quoted(app.faultContext(entry)) << '\n';
    o << "\n# Every handler in turn\n";
    dumpEvents(o);
    return o.str();
}

TEST(Catalogue, IsExactlyAsKept) {
    const std::string dump = catalogueDump();
    if (const char* update = std::getenv("ORVA_UPDATE_CATALOGUE"); update && std::string(update) == "1") {
        std::ofstream(kDumpFile, std::ios::binary) << dump;
        GTEST_SKIP() << "rewrote " << kDumpFile;
    }
    std::ifstream in(kDumpFile, std::ios::binary);
    ASSERT_TRUE(in) << "missing " << kDumpFile;
    std::stringstream kept;
    kept << in.rdbuf();
    if (kept.str() == dump) return;
    // The first line that differs, and the whole dump beside the build for a diff.
    std::istringstream a(kept.str()), b(dump);
    std::string la, lb;
    int line = 0;
    while (true) {
        const bool moreA = static_cast<bool>(std::getline(a, la)), moreB = static_cast<bool>(std::getline(b, lb));
        ++line;
        if (!moreA && !moreB) break;
        if (la != lb || moreA != moreB) break;
    }
    std::ofstream("catalogue.actual.txt", std::ios::binary) << dump;
    ADD_FAILURE() << "the catalogue differs from " << kDumpFile << " at line " << line << ":\n  kept: " << la
                  << "\n  now:  " << lb << "\n(the whole dump is in catalogue.actual.txt in the working folder)";
}

// The handler of a control array gets the index its name carries.
TEST(Catalogue, IndexOfAControlOfAnArray) {
    const struct {
        const char* name;
        int index;
    } cases[] = {{"Text1(0)", 0}, {"Text9(22)", 22}, {"Label1(13)", 13}, {"Command1", -1},
                 {"Form8.Command3", -1}, {"Text1()", -1}, {"Text1(1", -1}, {"Text1(x)", -1}};
    for (const auto& c : cases) EXPECT_EQ(indexOf(c.name), c.index) << c.name;
}

}  // namespace
}  // namespace orva
