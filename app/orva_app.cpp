/*
 * Holds the main window's logic and drives it from named controls and the state `st_`. The
 * constructor registers every control's handlers from the control tables and then builds the
 * analyses. Each user event runs inside `event`, which turns any exception into one message. File,
 * Open and Paste end in `loadDataSet`, which replaces the data only after it has been read and its
 * statistics taken. It then empties every panel and tells each analysis. The menu and panel
 * handlers read their fields through `forms_`, compute on `st_`, and write back or draw on the
 * chart surface.
 */
#include "app/orva_app.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <unordered_map>

#include "app/control_table.h"
#include "app/johnson_controls.h"
#include "app/limits_controls.h"
#include "app/main_window_controls.h"
#include "app/normality_controls.h"
#include "app/reference_controls.h"
#include "app/skewness_controls.h"
#include "app/table_sentences.h"
#include "charts/histogram.h"
#include "core/data_set.h"
#include "core/descriptive.h"
#include "core/frequency.h"
#include "core/numeric.h"
#include "sheets/column.h"

namespace orva {

OrvaApp::OrvaApp() {
    chart_.host = this;
    st_.formLoad();
    registerHandlers();
    // Every analysis declares its forms before any attaches, so an analysis attaching may rely on
    // the forms of those created after it.
    for (const AnalysisEntry& entry : analysisEntries()) {
        analyses_.push_back(entry.make(*this));
        analyses_.back()->declare(forms_);
    }
    for (const auto& a : analyses_) a->attach();
}

OrvaApp::~OrvaApp() = default;

// Linear search by key; nullptr when no analysis has that key.
AnalysisController* OrvaApp::analysis(const std::string& key) const {
    for (const auto& a : analyses_)
        if (a->key() == key) return a.get();
    return nullptr;
}

// ---- event boundary ------------------------------------------------------------

std::string OrvaApp::contextOf(const std::string& control) {
    // Built once on the first call from the control rows and then the menu bar; emplace keeps the
    // first context for a name given twice.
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
        // An exception that is not a std::exception is reported as an invalid operation, under the
        // same context.
        message = Fault(FaultKind::InvalidOperation).message(context);
    }
    // Nothing is rolled back: the message is kept and shown, and the state stays as far as the
    // handler got.
    lastMessage_ = message;
    if (host_) host_->showMessage(lastMessage_);
    return false;
}

// ---- chart window ----------------------------------------------------------------

ChartSurface& OrvaApp::chart() {
    // Touching the chart window on each access creates it, hidden, on the first call.
    forms_.touchWindow(windows::kChart);
    return chart_;
}

// A chart window that does not exist counts as not shown.
bool OrvaApp::chartShown() const { return forms_.exists(windows::kChart) && forms_.visible(windows::kChart); }
void OrvaApp::showChart() { forms_.setVisible(windows::kChart, true); }
void OrvaApp::hideChart() {
    // Touched first so the window exists before it is set hidden.
    forms_.touchWindow(windows::kChart);
    forms_.setVisible(windows::kChart, false);
}

void OrvaApp::chartClosedByUser() {
    chart_.Pulisci();
    // The next touch creates a new window, at the start size of its drawing area.
    chart_.resetOuterSize();
    forms_.discardWindow(windows::kChart);
}

void OrvaApp::windowClosedByUser(const std::string& form) {
    if (form == windows::kChart) return chartClosedByUser();
    forms_.discardWindow(form);
}

// Creates a secondary window, hidden, unless it exists.
void OrvaApp::createWindow(const std::string& form) {
    // Only a tables window created anew opens on page 1; an existing one keeps the page it shows.
    if (form == windows::kSuTables && !forms_.exists(windows::kSuTables)) {
        // A new tables window opens on the first page.
        for (int i = 1; i <= windows::kSuTablePages; ++i) forms_.setVisible(windows::suTablePage(i), i == 1);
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
        // Each line's text is made only when the list asks for it, from the shared copies captured
        // here.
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
    // The header note and the non-numeric note, joined by "; " only when both are present.
    std::string note = headerNote(header_);
    if (const std::string fields = nonNumericNote(nonNumeric_); !fields.empty())
        note += (note.empty() ? "" : "; ") + fields;
    return note;
}

void OrvaApp::Open_Click(const std::string& path, const OpenRequest& request) {
    // Reads and asks on the calling thread, unlike readForOpen, which returns its questions to the
    // window.
    if (path.empty()) return;  // the dialog was cancelled
    FileBytes bytes = readFileBytes(path);
    // A file that cannot be read goes through loadDataSet as a refusal, which shows the error and
    // changes nothing.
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
                // Without a host there is no one to ask, so the refusal gains the hint of the
                // command-line option.
                file.error += " Con --decimal-comma si leggono con la virgola decimale.";
            }
        }
        return loadDataSet(path, std::move(file));
    }

    // Captures path and bytes by reference, so it is valid only while Open_Click runs;
    // chooseColumn gets it during that time.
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
        // Without a host that chooses columns, a table of several columns is refused with the
        // sentence that asks for a column.
        if (!host_ || !host_->choosesColumns()) return refuse(severalColumnsSentence(table.table));
        const std::optional<AppHost::ColumnChoice> choice = host_->chooseColumn(path, table, readSheet);
        if (!choice) return;  // cancelled: nothing changes
        // The sheet is read again only when the user picked a sheet other than the one already
        // read.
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
    // Taken before any state is touched, so a fault while taking the statistics leaves the old
    // data set in use.
    const Descriptive d = checkedStatistics(file, path);
    if (!file.ok) {
        lastMessage_ = file.error;
        if (host_) host_->showMessage(lastMessage_);
        return;
    }

    // Everything was read and checked: now the new data set replaces the old.
    const long n = file.count();
    // The values keep their 1-based layout: index 0 is skipped in both the source and st_.Dati.
    std::copy(file.values.begin() + 1, file.values.end(), st_.Dati.begin() + 1);
    st_.NumDati = static_cast<float>(n);
    storeDescriptive(st_, d);
    fileName_ = path;
    tableNote_ = std::move(note);
    nonNumeric_ = file.nonNumeric;
    header_ = file.header;
    st_.UltimoFit.reset();  // a fit of the data before
    values_ = std::move(file.exact);
    // Results that recorded an older revision are now stale.
    ++dataRevision_;

    // file.values is moved only after the copy into Dati above has read it.
    forms_.setLines(mainwin::kDataList, dataList(std::move(file.values), st_));

    for (const char* frame : {submenu::kFrame, chi2::kFrame, wtest::kFrame, dprime::kFrame, skewness::kFrame,
                              johnson::kFrame, sb::kFrame, su::kFrame, sl::kFrame, limits::kFrame})
        forms_.setVisible(frame, false);
    // Zero makes the Johnson panel show its skewness-first hint again.
    st_.AsimmetriaFatta = 0;

    // Every panel back to empty, in panel order, each group from its lowest
    // index up; emptying the chi-square fields runs their change handler.
    auto empty = [&](const char* first, const char* last) { emptyFields(first, last); };
    // Emptying the class-count field runs Text1_Change, which sets NumClassi from that empty text;
    // NumClassi is therefore set again after all the emptying.
    empty(chi2::kClasses, chi2::kVerdict);
    empty(wtest::kStatistic, wtest::kLimit);
    // The default levels are written after their panels are emptied, so they survive the emptying.
    forms_.setText(wtest::kLevel, "95");
    empty(dprime::kStatistic, dprime::kCount);
    empty(skewness::kCount, skewness::kKurtosis);
    empty(johnson::kCount, johnson::kChoice);
    empty(sb::kEps, sb::kAbove);
    forms_.setCaption(sb::kWarning, "");
    empty(su::kRootBeta1, su::kAbove);
    forms_.setCaption(su::kWarning, "");
    empty(sl::kEps, sl::kAbove);
    forms_.setCaption(sl::kWarning, "");
    empty(limits::kConfidence, limits::kCount);
    forms_.setText(limits::kConfidence, "95");

    // Must follow the emptying above, or the class count would stay as the emptied field left it.
    st_.NumClassi = numClassiPerN(n);
    clearBesideLines();
    // Analyses hear of the new data last, when the state, list and panels are already updated.
    for (const auto& a : analyses_) a->dataChanged();
}

// Empties the fields of one array from `first` to `last` (Text1(7) to
// Text1(10)), lowest index first; each emptied field that held text runs its
// change handler.
void OrvaApp::emptyFields(std::string_view first, std::string_view last) {
    // The array name is the text before '(': "Text1(7)" to "Text1(10)" empties Text1 indices 7, 8,
    // 9 and 10.
    const std::string_view array = first.substr(0, first.find('('));
    for (int i = indexOf(first); i <= indexOf(last); ++i) forms_.setText(ctl(array, i), "");
}

// ---- View menu -------------------------------------------------------------------

void OrvaApp::Data_Click() { forms_.toggle(mainwin::kDataList); }

void OrvaApp::List1_Click() { forms_.bringToFront(mainwin::kDataList); }

void OrvaApp::Istogram_Click() {
    FaultScope scope("Istogram_Click");
    toggleWindow(windows::kChart);
    // Class frequencies are counted before the histogram is drawn; this view always uses a class
    // margin of 4, unlike the chi-square panel's slider.
    Frequenze(st_);
    st_.MargineClassi = 4;
    Istogramma(st_, chart());
    DistrNorm(st_, chart());
}

// ---- main menu and analysis sub-menu ---------------------------------------------

void OrvaApp::Label1_Click(int index) {
    // An entry bound to an analysis opens its window.
    for (const auto& a : analyses_) {
        // An analysis's menu entries take precedence over the built-in ones checked below.
        const std::vector<int> entries = a->mainMenuEntries();
        if (std::find(entries.begin(), entries.end(), index) != entries.end()) return a->open();
    }
    if (index == indexOf(menu::kAnalysis1)) {
        // The analysis sub-menu opens only once a file has been loaded.
        if (!fileName_.empty()) forms_.toggle(submenu::kFrame);
    } else if (index == indexOf(menu::kExit)) {
        if (host_) host_->quit();
    }
}

void OrvaApp::Label2_Click(int index) {
    FaultScope scope("Label2_Click");
    auto empty = [&](const char* first, const char* last) { emptyFields(first, last); };
    switch (index) {
        case indexOf(submenu::kChi2):
            forms_.toggle(chi2::kFrame);
            forms_.setText(chi2::kClasses, plainText(st_.NumClassi));
            forms_.setText(chi2::kMean, plainText(st_.ValMedio));
            forms_.setText(chi2::kSd, plainText(st_.DevStd));
            forms_.setText(chi2::kMin, plainText(st_.ValMin));
            forms_.setText(chi2::kMax, plainText(st_.ValMax));
            forms_.setText(chi2::kRange, plainText(st_.Ampiezza));
            forms_.setText(chi2::kCount, plainText(st_.NumDati));
            empty(chi2::kLsl, chi2::kVerdict);
            // Degrees of freedom are the class count less 2: 10 classes give 8.
            forms_.setText(chi2::kDf, plainText(i16(static_cast<double>(st_.NumClassi) - 2)));
            forms_.setValue(chi2::kChart, 0);
            forms_.clearList(chi2::kCounts);
            forms_.clearList(chi2::kPercentages);
            break;
        case indexOf(submenu::kW): forms_.toggle(wtest::kFrame); break;
        case indexOf(submenu::kDPrime): forms_.toggle(dprime::kFrame); break;
        case indexOf(submenu::kSkewness):
            forms_.toggle(skewness::kFrame);
            forms_.setText(skewness::kCount, plainText(st_.NumDati));
            empty(skewness::kGamma1, skewness::kKurtosis);
            break;
        case indexOf(submenu::kJohnson):
            forms_.toggle(johnson::kFrame);
            forms_.setText(johnson::kCount, plainText(st_.NumDati));
            forms_.setText(johnson::kClasses, plainText(st_.NumClassi));
            empty(johnson::kLsl, johnson::kUpperIndex);
            // The skewness-first hint shows only while skewness has not been run on the data in
            // use.
            forms_.setVisible(johnson::kSkewnessFirst, st_.AsimmetriaFatta == 0);
            forms_.setVisible(sb::kFrame, false);
            {
                // Emptied on opening, the SB fields still stand for the last SB fit.
                const ScritturaPropria propria(*this);
                empty(sb::kEps, sb::kAbove);
            }
            forms_.setCaption(sb::kWarning, "");
            break;
        case indexOf(submenu::kLimits):
            forms_.toggle(limits::kFrame);
            forms_.setText(limits::kMean, patternText(st_.ValMedio, 3));
            forms_.setText(limits::kSd, patternText(st_.DevStd, 3));
            forms_.setText(limits::kCount, plainText(st_.NumDati));
            forms_.setText(limits::kLsl, plainText(st_.LimInfSpec));
            forms_.setText(limits::kUsl, plainText(st_.LimSupSpec));
            break;
        default: break;
    }
}

// ---- chi-square panel: fields and chart controls ---------------------------------

void OrvaApp::Text1_Change(int index) {
    FaultScope scope("Text1_Change");
    switch (index) {
        case indexOf(chi2::kClasses):
            // A new class count also rewrites the degrees of freedom, as classes less 2.
            st_.NumClassi = i16(readNumber(forms_.text(chi2::kClasses)));
            forms_.setText(chi2::kDf, plainText(i16(static_cast<double>(st_.NumClassi) - 2)));
            break;
        case indexOf(chi2::kLsl): st_.LimInfSpec = f32(readNumber(forms_.text(chi2::kLsl))); break;
        case indexOf(chi2::kUsl): st_.LimSupSpec = f32(readNumber(forms_.text(chi2::kUsl))); break;
        default: break;
    }
}

void OrvaApp::Text1_MouseDown(int index) {
    if (index == indexOf(chi2::kClasses)) toggleWindow(windows::kClassTable);
    else if (index == indexOf(chi2::kVerdict)) toggleWindow(windows::kChi2Table);
}

void OrvaApp::Check1_Click() {
    FaultScope scope("Check1_Click");
    // Value 1 means checked: the chart is created and shown, and both limits and the margin are
    // read from the fields again before drawing.
    if (forms_.value(chi2::kChart) == 1) {
        chart();
        showChart();
        st_.LimInfSpec = f32(readNumber(forms_.text(chi2::kLsl)));
        st_.LimSupSpec = f32(readNumber(forms_.text(chi2::kUsl)));
        st_.MargineClassi = i16(forms_.value(chi2::kMargin));
        Istogramma(st_, chart());
        DistrNorm(st_, chart());
    } else {
        hideChart();
    }
}

void OrvaApp::HScroll1_Change() {
    FaultScope scope("HScroll1_Change");
    // Each move of the margin slider redraws the histogram and the normal curve with the new
    // margin.
    st_.MargineClassi = i16(forms_.value(chi2::kMargin));
    Istogramma(st_, chart());
    DistrNorm(st_, chart());
}

// ---- wiring ------------------------------------------------------------------------

void OrvaApp::registerHandlers() {
    // A handler of a control array gets the control's index, or the one its row gives.
    const auto bind = [this](const Call& call, const std::string& name) -> Forms::Handler {
        // A plain handler is called as it is; an indexed one gets the row's index, or the index in
        // the control's own name.
        if (call.plain) return [this, f = call.plain] { (this->*f)(); };
        const int index = call.index != Call::kOwnIndex ? call.index : indexOf(name);
        // A missing index stops the registration at construction, not at the first click.
        if (index < 0) throw std::logic_error("no index for the handler of " + name);
        return [this, f = call.indexed, index] { (this->*f)(index); };
    };
    // Each row wires at most its click, change and mouse-down handlers, and only those it names.
    controlTables().forEachRow([&](const ControlRow& r) {
        const std::string& name = r.control.name;
        if (r.on.click) forms_.onClick(name, bind(r.on.click, name));
        if (r.on.change) forms_.onChange(name, bind(r.on.change, name));
        if (r.on.mouseDown) forms_.onMouseDown(name, bind(r.on.mouseDown, name));
    });
}

}  // namespace orva
