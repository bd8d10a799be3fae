#include "app/orva_app.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <unordered_map>

#include "app/capability_controls.h"
#include "app/control_table.h"
#include "charts/histogram.h"
#include "core/data_file.h"
#include "core/descriptive.h"
#include "core/frequency.h"
#include "core/numeric.h"

namespace orva {

OrvaApp::OrvaApp() {
    chart_.host = this;
    st_.formLoad();
    registerHandlers();
}

// ---- event boundary ------------------------------------------------------------

std::string OrvaApp::contextOf(const std::string& control) {
    static const std::unordered_map<std::string, std::string> contexts = [] {
        std::unordered_map<std::string, std::string> m;
        controlTables().forEachRow([&](const ControlRow& r) {
            if (r.context) m.emplace(r.control.name, r.context);
        });
        for (const MenuBarEntry& e : controlTables().menuBar)
            if (e.context) m.emplace(e.name, e.context);
        return m;
    }();
    if (const auto it = contexts.find(control); it != contexts.end()) return it->second;
    // The capability window's controls carry its name.
    if (control.rfind(capacita::kWindow, 0) == 0) return "nel calcolo della capacità di processo";
    return {};
}

bool OrvaApp::event(const std::string& context, const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const Fault& f) {
        lastMessage_ = f.message(context);
        if (host_) host_->showMessage(lastMessage_);
        return false;
    }
}

// ---- chart window ----------------------------------------------------------------

ChartSurface& OrvaApp::chart() {
    forms_.touchWindow("Form2");
    return chart_;
}

bool OrvaApp::chartShown() const { return forms_.exists("Form2") && forms_.visible("Form2"); }
void OrvaApp::showChart() { forms_.setVisible("Form2", true); }
void OrvaApp::hideChart() {
    forms_.touchWindow("Form2");
    forms_.setVisible("Form2", false);
}

void OrvaApp::chartClosedByUser() {
    chart_.Pulisci();
    // The next touch creates a new window, at the start size of its drawing area.
    chart_.resetOuterSize();
    forms_.discardWindow("Form2");
}

void OrvaApp::windowClosedByUser(const std::string& form) {
    if (form == "Form2") return chartClosedByUser();
    forms_.discardWindow(form);
}

// Creates a secondary window, hidden, unless it exists.
void OrvaApp::createWindow(const std::string& form) {
    if (form == "Form8" && !forms_.exists("Form8")) {
        // A new tables window opens on the first page.
        for (int i = 1; i <= 8; ++i) forms_.setVisible("Form8.Image" + std::to_string(i), i == 1);
    }
    forms_.touchWindow(form);
}

void OrvaApp::toggleWindow(const std::string& form) {
    createWindow(form);
    forms_.toggle(form);
}

// Shows or hides a window as its check box says.
void OrvaApp::showWindow(const std::string& form, bool shown) {
    createWindow(form);
    forms_.setVisible(form, shown);
}

// ---- File, Open ------------------------------------------------------------------

namespace {

// The data list: the plain text of each value (values[1..n], as loaded), then
// the five summary lines. A value's text is made when its line is read.
ListLines dataList(std::vector<float> values, const AnalysisState& s) {
    const std::size_t n = values.size() - 1;
    auto summary = std::make_shared<const std::array<std::string, 5>>(std::array<std::string, 5>{
        "Number of data= " + paddedText(s.NumDati), "Mean Value= " + paddedText(s.ValMedio),
        "Std. deviation= " + paddedText(s.DevStd), "Min Value= " + paddedText(s.ValMin),
        "Max Value= " + paddedText(s.ValMax)});
    auto shared = std::make_shared<const std::vector<float>>(std::move(values));
    return ListLines(n + 5, [n, shared, summary](std::size_t i) {
        return i < n ? plainText((*shared)[i + 1]) : (*summary)[i - n];
    });
}

}  // namespace

void OrvaApp::Open_Click(const std::string& path) {
    if (path.empty()) return;  // the dialog was cancelled
    DataFileResult file = readDataFile(path);
    Descriptive d;
    if (file.ok) {
        try {
            d = computeDescriptive(file.values.data(), file.count());
        } catch (const Fault& f) {
            file.ok = false;
            file.error = "Il file \"" + path + "\" non è stato caricato: " + f.what() + ".";
        }
    }
    if (!file.ok) {
        lastMessage_ = file.error;
        if (host_) host_->showMessage(lastMessage_);
        return;
    }

    // Everything was read and checked: now the new data set replaces the old.
    const long n = file.count();
    std::copy(file.values.begin() + 1, file.values.end(), st_.Dati.begin() + 1);
    st_.NumDati = static_cast<float>(n);
    storeDescriptive(st_, d);
    fileName_ = path;
    nonNumeric_ = file.nonNumeric;

    forms_.setLines("List1", dataList(std::move(file.values), st_));

    for (const char* frame : {"Frame2", "Frame3", "Frame4", "Frame5", "Frame6", "Frame7", "Frame8", "Frame9",
                              "Frame10", "Frame11"})
        forms_.setVisible(frame, false);
    st_.AsimmetriaFatta = 0;

    // Every panel back to empty, in panel order, each group from its lowest
    // index up; emptying the chi-square fields runs their change handler.
    auto empty = [&](const char* array, int from, int to) { emptyFields(array, from, to); };
    empty("Text1", 0, 10);
    empty("Text2", 0, 3);
    forms_.setText("Text2(1)", "95");
    empty("Text3", 0, 2);
    empty("Text4", 0, 6);
    empty("Text5", 0, 8);
    empty("Text6", 0, 5);
    forms_.setCaption("Label8(6)", "");
    empty("Text7", 0, 7);
    empty("Text8", 0, 4);
    empty("Text9", 0, 6);
    forms_.setText("Text9(0)", "95");

    st_.NumClassi = numClassiPerN(n);
}

// Empties the fields array(from) to array(to), lowest index first; each
// emptied field that held text runs its change handler.
void OrvaApp::emptyFields(const char* array, int from, int to) {
    for (int i = from; i <= to; ++i) forms_.setText(ctl(array, i), "");
}

// ---- View menu -------------------------------------------------------------------

void OrvaApp::Data_Click() { forms_.toggle("List1"); }

void OrvaApp::List1_Click() { forms_.bringToFront("List1"); }

void OrvaApp::Istogram_Click() {
    FaultScope scope("Istogram_Click");
    toggleWindow("Form2");
    Frequenze(st_);
    st_.MargineClassi = 4;
    Istogramma(st_, chart());
    DistrNorm(st_, chart());
}

// ---- main menu and analysis sub-menu ---------------------------------------------

void OrvaApp::Label1_Click(int index) {
    if (index == 3) {
        if (!fileName_.empty()) forms_.toggle("Frame2");
    } else if (index == 13) {
        if (host_) host_->quit();
    }
}

void OrvaApp::Label2_Click(int index) {
    FaultScope scope("Label2_Click");
    auto empty = [&](const char* array, int from, int to) { emptyFields(array, from, to); };
    switch (index) {
        case 0:
            forms_.toggle("Frame3");
            forms_.setText("Text1(0)", plainText(st_.NumClassi));
            forms_.setText("Text1(1)", plainText(st_.ValMedio));
            forms_.setText("Text1(2)", plainText(st_.DevStd));
            forms_.setText("Text1(3)", plainText(st_.ValMin));
            forms_.setText("Text1(4)", plainText(st_.ValMax));
            forms_.setText("Text1(5)", plainText(st_.Ampiezza));
            forms_.setText("Text1(6)", plainText(st_.NumDati));
            empty("Text1", 7, 10);
            forms_.setText("Text1(11)", plainText(i16(static_cast<double>(st_.NumClassi) - 2)));
            forms_.setValue("Check1", 0);
            forms_.clearList("List2(0)");
            forms_.clearList("List2(1)");
            break;
        case 1: forms_.toggle("Frame4"); break;
        case 2: forms_.toggle("Frame5"); break;
        case 3:
            forms_.toggle("Frame6");
            forms_.setText("Text4(0)", plainText(st_.NumDati));
            empty("Text4", 1, 6);
            break;
        case 4:
            forms_.toggle("Frame7");
            forms_.setText("Text5(0)", plainText(st_.NumDati));
            forms_.setText("Text5(1)", plainText(st_.NumClassi));
            empty("Text5", 2, 5);
            forms_.setVisible("Label7(9)", st_.AsimmetriaFatta == 0);
            forms_.setVisible("Frame8", false);
            empty("Text6", 0, 5);
            forms_.setCaption("Label8(6)", "");
            break;
        case 5:
            forms_.toggle("Frame11");
            forms_.setText("Text9(1)", patternText(st_.ValMedio, 3));
            forms_.setText("Text9(4)", patternText(st_.DevStd, 3));
            forms_.setText("Text9(6)", plainText(st_.NumDati));
            forms_.setText("Text9(7)", plainText(st_.LimInfSpec));
            forms_.setText("Text9(8)", plainText(st_.LimSupSpec));
            break;
        default: break;
    }
}

// ---- chi-square panel: fields and chart controls ---------------------------------

void OrvaApp::Text1_Change(int index) {
    FaultScope scope("Text1_Change");
    switch (index) {
        case 0:
            st_.NumClassi = i16(readNumber(forms_.text("Text1(0)")));
            forms_.setText("Text1(11)", plainText(i16(static_cast<double>(st_.NumClassi) - 2)));
            break;
        case 7: st_.LimInfSpec = f32(readNumber(forms_.text("Text1(7)"))); break;
        case 8: st_.LimSupSpec = f32(readNumber(forms_.text("Text1(8)"))); break;
        default: break;
    }
}

void OrvaApp::Text1_MouseDown(int index) {
    if (index == 0) toggleWindow("Form3");
    else if (index == 10) toggleWindow("Form4");
}

void OrvaApp::Check1_Click() {
    FaultScope scope("Check1_Click");
    if (forms_.value("Check1") == 1) {
        chart();
        showChart();
        st_.LimInfSpec = f32(readNumber(forms_.text("Text1(7)")));
        st_.LimSupSpec = f32(readNumber(forms_.text("Text1(8)")));
        st_.MargineClassi = i16(forms_.value("HScroll1"));
        Istogramma(st_, chart());
        DistrNorm(st_, chart());
    } else {
        hideChart();
    }
}

void OrvaApp::HScroll1_Change() {
    FaultScope scope("HScroll1_Change");
    st_.MargineClassi = i16(forms_.value("HScroll1"));
    Istogramma(st_, chart());
    DistrNorm(st_, chart());
}

// ---- wiring ------------------------------------------------------------------------

void OrvaApp::registerHandlers() {
    // A handler of a control array gets the control's index, or the one its row gives.
    const auto bind = [this](const Call& call, const std::string& name) -> Forms::Handler {
        if (call.plain) return [this, f = call.plain] { (this->*f)(); };
        const int index = call.index != Call::kOwnIndex ? call.index : indexOf(name);
        if (index < 0) throw std::logic_error("no index for the handler of " + name);
        return [this, f = call.indexed, index] { (this->*f)(index); };
    };
    controlTables().forEachRow([&](const ControlRow& r) {
        const std::string& name = r.control.name;
        if (r.on.click) forms_.onClick(name, bind(r.on.click, name));
        if (r.on.change) forms_.onChange(name, bind(r.on.change, name));
        if (r.on.mouseDown) forms_.onMouseDown(name, bind(r.on.mouseDown, name));
    });
    forms_.onClick(capacita::kCalcola, [this] { CalcolaCapacita_Click(); });
}

}  // namespace orva
