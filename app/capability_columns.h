// A further column of the capability window, beside the normal and the two
// Johnson columns: the capability under another fitted distribution, the
// nonparametric figures, bootstrap intervals. The analysis that has one adds
// it from its controller's attach() (CapabilityController::addColumn); the
// window then shows it, the report's capability step has its fields and its
// `values` under its key, and "Calcola" computes it on the worker with the
// rest of the study.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/analysis_controller.h"
#include "capability/study.h"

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
};

}  // namespace orva
