#include "app/orva_app.h"

#include <algorithm>
#include <array>
#include <memory>

#include "charts/histogram.h"
#include "core/data_set.h"
#include "core/descriptive.h"
#include "core/frequency.h"
#include "core/numeric.h"
#include "app/table_sentences.h"
#include "sheets/column.h"

namespace orva {

OrvaApp::OrvaApp() {
    chart_.host = this;
    st_.formLoad();
    registerHandlers();
    registerReferenceHandlers();
    for (const AnalysisEntry& entry : analysisEntries()) {
        analyses_.push_back(entry.make(*this));
        analyses_.back()->declare(forms_);
    }
    for (const auto& a : analyses_) a->attach();
}

OrvaApp::~OrvaApp() = default;

AnalysisController* OrvaApp::analysis(const std::string& key) const {
    for (const auto& a : analyses_)
        if (a->key() == key) return a.get();
    return nullptr;
}

// ---- event boundary ------------------------------------------------------------

std::string OrvaApp::contextOf(const std::string& control) {
    auto starts = [&](const char* prefix) { return control.rfind(prefix, 0) == 0; };
    if (starts("Command1") || starts("Check1") || starts("HScroll1") || starts("Text1(")) return "nel test del CHI2";
    if (starts("Command2")) return "nel test del W";
    if (starts("Command3")) return "nel test del D'";
    if (starts("Command4")) return "nell'analisi di asimmetria e curtosi";
    if (starts("Command5") || starts("Text5(")) return "nella scelta della distribuzione di Johnson";
    if (control == "Label9" || control == "Command9") return "nel fit Johnson SB";
    if (control == "Label11" || control == "Command8") return "nel fit Johnson SU";
    if (control == "Label13") return "nel fit Johnson SL";
    if (starts("Command6") || starts("Command7") || starts("Check5") || starts("HScroll2") || starts("Text9("))
        return "nel calcolo dei limiti di confidenza";
    if (control == "Open") return "nell'apertura del file";
    if (control == "Istogram") return "nel disegno dell'istogramma";
    if (starts("Label2(")) return "nel menu Analisi Statistica 1";
    if (starts("Label1(")) return "nel menu principale";
    return {};
}

std::string OrvaApp::faultContext(const std::string& control) const {
    for (const auto& a : analyses_) {
        // Its window's controls ("Form9.Command1"), and its menu entry, named by its key.
        if (control.rfind(a->window() + ".", 0) == 0) return a->faultContext();
        if (control == a->key()) return "nell'apertura della finestra " + a->title();
    }
    return contextOf(control);
}

bool OrvaApp::event(const std::string& context, const std::function<void()>& handler) {
    std::string message;
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        // A Fault, or what a library raised (Boost.Math's errors, a failed
        // allocation) as the program's fault.
        message = faultOf(e).message(context);
    } catch (...) {
        message = Fault(FaultKind::InvalidOperation).message(context);
    }
    lastMessage_ = message;
    if (host_) host_->showMessage(lastMessage_);
    return false;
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

// The question of a file whose lines look like numbers with a decimal comma.
std::string decimalCommaQuestion(const DataFileResult& file) {
    return "Le righe sembrano numeri con la virgola decimale (per esempio «" + file.decimalCommaSample +
           "»). Leggerle con la virgola decimale? Altrimenti ogni riga darebbe due valori, e il file non viene "
           "aperto.";
}

}  // namespace

std::string OrvaApp::loadNote() const {
    std::string note = headerNote(header_);
    if (const std::string fields = nonNumericNote(nonNumeric_); !fields.empty())
        note += (note.empty() ? "" : "; ") + fields;
    return note;
}

void OrvaApp::Open_Click(const std::string& path, const OpenRequest& request) {
    if (path.empty()) return;  // the dialog was cancelled
    FileBytes bytes = readFileBytes(path);
    if (!bytes.ok) return loadDataSet(path, DataFileResult{false, {}, {}, std::move(bytes.error), {}});
    sheets::TableFormat format = sheets::tableFormat(path, bytes.bytes);
    if (format == sheets::TableFormat::None && request.asTable) format = sheets::tableFormatForColumn(path);
    if (format == sheets::TableFormat::None) {
        DataFileResult file = readDataText(bytes.bytes, path, request.decimalComma);
        if (file.decimalComma) {
            if (host_) {
                // Cancelled: nothing changes, as for a cancelled file dialog.
                if (!host_->askDecimalComma(decimalCommaQuestion(file))) return;
                file = readDataText(bytes.bytes, path, DecimalComma::Read);
            } else {
                file.error += " Con --decimal-comma si leggono con la virgola decimale.";
            }
        }
        return loadDataSet(path, std::move(file));
    }

    const auto readSheet = [&](const std::string& sheet) { return sheets::readTable(path, bytes.bytes, format, sheet); };
    sheets::TableRead table = readSheet(request.sheet);
    const auto refuse = [&](const std::string& sentence) {
        loadDataSet(path, DataFileResult{false, {}, {}, "Il file \"" + path + "\" non è stato caricato: " + sentence, {}});
    };
    if (table.refusal) return refuse(tableRefusalReason(table.refusal));
    std::int32_t column = 0;
    if (request.column) {
        const sheets::ColumnFound found = sheets::findColumn(table.table, *request.column);
        if (found.refusal) return refuse(tableRefusalReason(found.refusal));
        column = found.column;
    } else if (table.table.columnCount > 1) {
        if (!host_ || !host_->choosesColumns()) return refuse(severalColumnsSentence(table.table));
        const std::optional<AppHost::ColumnChoice> choice = host_->chooseColumn(path, table, readSheet);
        if (!choice) return;  // cancelled: nothing changes
        if (choice->sheet != table.sheet) {
            table = readSheet(choice->sheet);
            if (table.refusal) return refuse(tableRefusalReason(table.refusal));
        }
        column = choice->column;
    }
    TableDataSet set = columnDataSet(table, column, path);
    loadDataSet(path, std::move(set.data), std::move(set.note));
}

void OrvaApp::Paste_Click(const std::string& text) {
    TableDataSet set = clipboardDataSet(text);
    loadDataSet(kClipboardName, std::move(set.data), std::move(set.note));
}

void OrvaApp::loadDataSet(const std::string& path, DataFileResult file, std::string note) {
    const Descriptive d = checkedStatistics(file, path);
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
    tableNote_ = std::move(note);
    nonNumeric_ = file.nonNumeric;
    header_ = file.header;
    st_.UltimoFit.reset();  // a fit of the data before
    values_ = std::move(file.exact);
    ++dataRevision_;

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
    forms_.setCaption("Label10(16)", "");
    empty("Text8", 0, 4);
    forms_.setCaption("Label12(8)", "");
    empty("Text9", 0, 6);
    forms_.setText("Text9(0)", "95");

    st_.NumClassi = numClassiPerN(n);
    clearBesideLines();
    for (const auto& a : analyses_) a->dataChanged();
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
    // An entry bound to an analysis opens its window.
    for (const auto& a : analyses_) {
        const std::vector<int> entries = a->mainMenuEntries();
        if (std::find(entries.begin(), entries.end(), index) != entries.end()) return a->open();
    }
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
            {
                // Emptied on opening, the SB fields still stand for the last SB fit.
                const ScritturaPropria propria(*this);
                empty("Text6", 0, 5);
            }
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
    for (int i = 0; i <= 13; ++i) forms_.onClick(ctl("Label1", i), [this, i] { Label1_Click(i); });
    for (int i = 0; i <= 5; ++i) forms_.onClick(ctl("Label2", i), [this, i] {
        Label2_Click(i);
        besideSubMenu(i);
    });
    for (int i = 0; i <= 11; ++i) {
        forms_.onChange(ctl("Text1", i), [this, i] { Text1_Change(i); });
        forms_.onMouseDown(ctl("Text1", i), [this, i] { Text1_MouseDown(i); });
    }
    forms_.onClick("Check1", [this] { Check1_Click(); });
    forms_.onChange("HScroll1", [this] { HScroll1_Change(); });
    forms_.onClick("Command1", [this] { withBesideLine(kPChi2, &OrvaApp::Command1_Click, &OrvaApp::besideChi2); });
    forms_.onClick("Command2", [this] { withBesideLine(kPW, &OrvaApp::Command2_Click, &OrvaApp::besideW); });
    forms_.onClick("Command3", [this] { withBesideLine(kPDPrimo, &OrvaApp::Command3_Click, &OrvaApp::besideDPrimo); });
    for (int i = 0; i <= 2; ++i) forms_.onMouseDown(ctl("Text3", i), [this, i] { Text3_MouseDown(i); });
    forms_.onClick("Command4", [this] {
        forms_.setCaption(kPGamma2, "");
        withBesideLine(kPGamma1, &OrvaApp::Command4_Click, &OrvaApp::besideGamma);
    });
    forms_.onClick("Check2", [this] { Check2_Click(); });
    forms_.onClick("Check3", [this] { Check3_Click(); });
    forms_.onClick("Command5", [this] { Command5_Click(); });
    // The fields that give or show a fit's parameters: a value typed over
    // one of them drops the record of the fit.
    for (int i = 0; i <= 3; ++i) forms_.onChange(ctl("Text6", i), [this] { CampoFitCambiato(); });
    for (int i = 2; i <= 5; ++i) forms_.onChange(ctl("Text7", i), [this] { CampoFitCambiato(); });
    for (int i = 0; i <= 2; ++i) forms_.onChange(ctl("Text8", i), [this] { CampoFitCambiato(); });
    forms_.onClick("Label9", [this] { Label9_Click(); });
    forms_.onClick("Command9", [this] { Command9_Click(); });
    forms_.onClick("Label11", [this] { Label11_Click(); });
    forms_.onClick("Check4", [this] { Check4_Click(); });
    forms_.onClick("Label13", [this] { Label13_Click(); });
    forms_.onClick("Command6", [this] {
        Command6_Click();
        showNormalityNote();
    });
    forms_.onClick("Command7", [this] { Command7_Click(); });
    forms_.onClick("Check5", [this] { Check5_Click(); });
    forms_.onChange("HScroll2", [this] { HScroll2_Change(); });
    forms_.onClick("List1", [this] { List1_Click(); });
}

}  // namespace orva
