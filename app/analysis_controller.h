// The controller of an analysis beyond the panels: what ties a Qt-free
// analysis module (capability/, …: an input struct in, a result struct out)
// to the program. One file in app/ per analysis holds
//   - its window's controls, declared into the controls model as the panels'
//     are, so that the Qt window mirrors them and the report reads them;
//   - its menu entry (menu "Analisi"), and the main-menu entries that open it;
//   - its handlers: reading the window's fields into the input (a bad field
//     writes one sentence and starts nothing), and showing a result in the
//     fields and the chart; every fault inside them is shown at the event
//     boundary with the controller's context;
//   - its report step: the options it declares, what it types and presses,
//     and `values`, the figures of the result as JSON numbers.
// It is registered by one line in app/analyses.cpp; its window is one file in
// ui/ on the base for result windows (ui/result_window.h).
//
// "Calcola" runs in three parts so that the window can keep its thread free:
// start() reads the fields on the window's thread and gives a job (or none,
// when the input was refused); the job's compute() reads only its own copy of
// the input, so it can run on a worker while the user goes on; finish() shows
// the result, back on the window's thread at the event boundary. The report
// and the tests run the three in a row (runNow).
#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/forms.h"
#include "charts/chart_surface.h"
#include "core/progress.h"

namespace orva {

class OrvaApp;
enum class ControlKind;

using Json = nlohmann::ordered_json;

// The work of one "Calcola".
class AnalysisJob {
public:
    virtual ~AnalysisJob() = default;
    // On any thread: the computation. What it throws (a fault, a library
    // error, Cancelled) is kept and thrown again by finish().
    void run(Progress& progress) noexcept;
    // On the window's thread, at the event boundary: shows the result, or
    // throws what run() met.
    void finish();
    // Whether the work is small enough to run on the window's thread without
    // a worker (a few milliseconds at most).
    virtual bool quick() const { return false; }

protected:
    virtual void compute(Progress& progress) = 0;
    virtual void show() = 0;

private:
    std::exception_ptr failure_;
    bool ran_ = false;
};

// A job made of two functions over a typed input and result.
template <class Input, class Result>
class TypedJob final : public AnalysisJob {
public:
    using Compute = std::function<Result(const Input&, Progress&)>;
    using Show = std::function<void(const Input&, const Result&)>;
    TypedJob(Input input, Compute compute, Show show, bool quick = false)
        : input_(std::move(input)), compute_(std::move(compute)), show_(std::move(show)), quick_(quick) {}
    bool quick() const override { return quick_; }

protected:
    void compute(Progress& progress) override { result_ = std::make_unique<Result>(compute_(input_, progress)); }
    void show() override { show_(input_, *result_); }

private:
    Input input_;
    Compute compute_;
    Show show_;
    bool quick_;
    std::unique_ptr<Result> result_;
};

template <class Input, class Result>
std::unique_ptr<AnalysisJob> makeJob(Input input, typename TypedJob<Input, Result>::Compute compute,
                                     typename TypedJob<Input, Result>::Show show, bool quick = false) {
    return std::make_unique<TypedJob<Input, Result>>(std::move(input), std::move(compute), std::move(show), quick);
}

// An option of `orva report` that an analysis declares.
struct ReportOption {
    std::string flag;         // "--capability"
    std::string placeholder;  // "" for a switch; "X", "N", "P,C[,SIDES]" for an option with a value
    std::string help;         // one Italian line for the usage
    // What is wrong with a value, as a few Italian words ("«x» non è un
    // numero"), or "" when it is good. None: any value. Options with a value
    // that name no check are numbers.
    std::function<std::string(const std::string&)> check = {};
};

// The values of the options an analysis declared: flag to value ("" for a
// switch given); a flag not given is absent.
using DeclaredOptions = std::map<std::string, std::string>;

// What a controller's report step can do, as a user at the window would.
class ReportActions {
public:
    virtual ~ReportActions() = default;
    // The analysis's menu entry.
    virtual void open() = 0;
    // A text typed into a field of the window, replacing what it held.
    virtual void type(const std::string& control, const std::string& text) = 0;
    // A press on a button ("Calcola" runs its job to the end).
    virtual void click(const std::string& control) = 0;
    // A check box ticked (or not), whatever it was.
    virtual void tick(const std::string& control, bool on) = 0;
    // The value of an option: the panels' own (--lsl, --usl, --confidence…)
    // or one an analysis declared; nullptr when it was not given.
    virtual const std::string* option(const std::string& flag) const = 0;
};

// What a result window says once a new data set has made its figures stale.
inline constexpr const char* kDataChangedSentence = "Dati cambiati: premere Calcola.";

class AnalysisController {
public:
    explicit AnalysisController(OrvaApp& app) : app_(app) {}
    virtual ~AnalysisController() = default;
    AnalysisController(const AnalysisController&) = delete;
    AnalysisController& operator=(const AnalysisController&) = delete;

    // ---- what it is ------------------------------------------------------------
    // Its key: the report step's name and the name its Qt window is registered by.
    virtual std::string key() const = 0;
    // Its window in the controls model ("Form9"); its controls are named
    // "Form9.Text1(0)" and so on.
    virtual std::string window() const = 0;
    // The window's title, and the menu entry that opens it ("&" before the
    // letter that Alt takes).
    virtual std::string title() const = 0;
    virtual std::string menuText() const = 0;
    // Where a fault of its handlers happened: "nel calcolo della capacità di processo".
    virtual std::string faultContext() const = 0;
    // The main menu's labels (Label1(i)) that open its window.
    virtual std::vector<int> mainMenuEntries() const { return {}; }

    // ---- set-up, once, while the application is built ----------------------------
    // Declares the window's controls into the model and registers their handlers.
    virtual void declare(Forms& forms) = 0;
    // Called when every controller is declared: the place to find another
    // controller (OrvaApp::analysis) and plug into it.
    virtual void attach() {}

    // ---- the window's life ---------------------------------------------------------
    // The menu entry: shows the window (filled as it should open) and raises it.
    virtual void open();
    // The button that runs the job ("Form9.Command1").
    virtual std::string calcolaControl() const = 0;
    // "Calcola": the job, or nullptr when the fields were refused (the
    // window then says why in its own field).
    virtual std::unique_ptr<AnalysisJob> start() = 0;
    // The fields' sentence for a job the user stopped.
    virtual void cancelled() {}
    // A new data set was loaded: what the window shows belongs to other data.
    // The base empties the window's figures (its read-only fields but the
    // outcome), forgets the result (clearResult) and says so in the outcome
    // field; the window recomputes at once when the data are few
    // (ui/result_window.h). Nothing for an analysis that does not read the
    // loaded data.
    virtual void dataChanged();
    // Whether its figures come from the data set loaded in the main window;
    // false for one that reads files of its own (the summary of many files),
    // whose figures a new data set leaves as they are.
    virtual bool readsLoadedData() const { return true; }
    // The field that says the outcome of the last "Calcola" or why it was
    // refused; "" for none.
    virtual std::string outcomeControl() const { return {}; }
    // Forgets the result shown: its figures for values(), its rows and its charts.
    virtual void clearResult() {}
    // How many results the controller has shown: a job whose finish() leaves
    // it unchanged showed none (a refusal of the computed input, figures of
    // data changed meanwhile), and the window greys the figures of before.
    unsigned long resultsShown() const { return resultsShown_; }
    // The chart of the last result, recorded at the size the window gives;
    // nullptr for an analysis without a chart.
    virtual const ChartSurface* chart() const { return nullptr; }
    virtual void setChartSize(float /*widthTwips*/, float /*heightTwips*/) {}

    // ---- the report -------------------------------------------------------------------
    // Whether the run includes this step.
    virtual bool inReport(const ReportActions& run) const = 0;
    // The step: typing and pressing as a user would.
    virtual void reportStep(ReportActions& run) = 0;
    // The figures of the result shown, as JSON numbers (null while none is).
    virtual Json values() const = 0;

    // Runs a job to its end on this thread, as the report and the tests press
    // "Calcola".
    static void runNow(AnalysisJob& job);

protected:
    // ---- for declare() and the handlers ---------------------------------------------
    // Declares the window (created hidden at its first opening), of the size
    // given in twips.
    void declareWindow(Forms& forms, int widthTwips, int heightTwips) const;
    // Declares a control of the window.
    void declareControl(Forms& forms, std::string name, ControlKind kind, std::string caption, bool readOnly = true,
                        std::string text = {}) const;
    // A press on "Calcola" in the model (the report, the tests) runs its job to the end.
    void bindCalcola(Forms& forms);
    // Whether a file was opened since the job started at `revision`: then its
    // result belongs to other data, and `outcomeField` says to press again.
    bool dataChangedSince(unsigned long revision, const std::string& outcomeField) const;
    // Records the chart at a new size; false when the size is the same.
    static bool resizeChart(ChartSurface& chart, float widthTwips, float heightTwips);
    // Called by show() once a new result is in the fields.
    void resultShown() { ++resultsShown_; }

    OrvaApp& app_;

private:
    unsigned long resultsShown_ = 0;
};

// An entry of the list of analyses (app/analyses.cpp): its options, which
// the report reads before any application exists, and how to make it.
struct AnalysisEntry {
    std::function<std::vector<ReportOption>()> options;
    std::function<std::unique_ptr<AnalysisController>(OrvaApp&)> make;
};

template <class Controller>
AnalysisEntry analysisEntry() {
    return {&Controller::reportOptions, [](OrvaApp& app) { return std::make_unique<Controller>(app); }};
}

// The analyses beyond the panels, in the order of the menu "Analisi" and of
// the report's steps.
const std::vector<AnalysisEntry>& analysisEntries();

}  // namespace orva
