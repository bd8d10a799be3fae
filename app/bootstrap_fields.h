// The bootstrap's two settings as the windows show them (the tolerance
// window, the stability window and the capability window's bootstrap
// column): the number of resamples B and the seed, and the report's
// --bootstrap B and --seed S that type them.
#pragma once

#include <string>
#include <vector>

#include "app/analysis_controller.h"
#include "bootstrap/resampling.h"

namespace orva {

// Fewer resamples leave the 2.5% and 97.5% percentiles a handful of values;
// more than this is hours of refits on large data.
inline constexpr int kMinResamples = 100;
inline constexpr int kMaxResamples = 100000;

// The fields' texts when a window opens: 2000 resamples, the report's seed.
std::string defaultResamplesText();
std::string defaultSeedText();

// Reads the two texts into plan.resamples and plan.seed; returns the
// sentence that refuses them, or "" when both are good.
std::string readBootstrapPlan(const std::string& resamples, const std::string& seed, BootstrapPlan& plan);

// --bootstrap B and --seed S.
std::vector<ReportOption> bootstrapReportOptions();

// Types the options given into the two fields (what is not given keeps the
// window's text).
void typeBootstrapOptions(ReportActions& run, const std::string& resamplesField, const std::string& seedField);

}  // namespace orva
