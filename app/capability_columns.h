// A further column of the capability window, beside the normal and the two
// Johnson columns: the capability under another fitted distribution, the
// nonparametric figures, bootstrap intervals. The analysis that has one adds
// it from its controller's attach() (CapabilityController::addColumn); the
// window then shows it, the report's capability step has its fields and its
// `values` under its key, and "Calcola" computes it on the worker with the
// rest of the study.
//
// A further page of the capability window, a tab beside its figures, is the
// same for a chart (the sixpack): its work runs on the worker after the
// study and gives the drawing, which the window records at its page's size
// (CapabilityController::addPage).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/analysis_controller.h"
#include "capability/study.h"
#include "charts/chart_surface.h"

namespace orva {

struct CapabilityColumnResult {
    std::vector<std::string> texts;  // one per row, as shown
    std::string note;                // a sentence under the column, or ""
    Json values;                     // its figures as JSON numbers
};

// The column's work for one "Calcola": runs on the worker after the study,
// reading only what it captured.
using CapabilityColumnWork =
    std::function<CapabilityColumnResult(const CapabilityInput&, const CapabilityStudy&, Progress&)>;

// A setting of a column that the user gives before "Calcola" (a number of
// resamples, a check box that turns the column on): a field, or a check box.
struct CapabilityColumnInput {
    std::string caption;
    std::string text;    // a field's text when the window opens
    bool check = false;  // a check box, unticked when the window opens
};

class CapabilityColumn {
public:
    virtual ~CapabilityColumn() = default;
    // Its key in the capability step's `values` and in its controls' names
    // ("Form9.fitted(0)" …).
    virtual std::string key() const = 0;
    // Its heading, and the captions of its rows, fixed for the program's life.
    virtual std::string heading() const = 0;
    virtual std::vector<std::string> rows() const = 0;
    // On the window's thread, at "Calcola": the work for this study, or none
    // when the column has nothing to show now (it is then emptied and hidden,
    // and its `values` are null).
    virtual std::optional<CapabilityColumnWork> prepare(const CapabilityInput& input) = 0;
    // Its settings, shown above its rows; their controls are named by
    // CapabilityController::columnInput ("Form9.bootstrapIn(0)" …), and
    // prepare() reads them.
    virtual std::vector<CapabilityColumnInput> inputs() const { return {}; }
    // The report's capability step, before "Calcola": what the column types
    // and ticks into its settings, from the options given.
    virtual void reportInputs(ReportActions& /*run*/) const {}
};

// Draws a page's chart on a surface at the surface's size; called again
// whenever the page is resized, on the window's thread.
using CapabilityPageDrawing = std::function<void(ChartSurface&)>;
// The page's work for one "Calcola", on the worker after the study.
using CapabilityPageWork =
    std::function<CapabilityPageDrawing(const CapabilityInput&, const CapabilityStudy&, Progress&)>;

class CapabilityPage {
public:
    virtual ~CapabilityPage() = default;
    // Its key ("sixpack") and the title of its tab.
    virtual std::string key() const = 0;
    virtual std::string heading() const = 0;
    // On the window's thread, at "Calcola": the work for this study, or none
    // when the page has nothing to show now (its chart is then cleared).
    virtual std::optional<CapabilityPageWork> prepare(const CapabilityInput& input) = 0;
};

}  // namespace orva
