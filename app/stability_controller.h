// The window "Stabilità della scelta", opened from the menu "Analisi": the
// bootstrap's resamples and seed, "Calcola" (bootstrap/johnson_stability.h
// on the values as read), the shares of the resamples in each region of the
// β1–β2 plane by the Johnson panel's own rule, one sentence, and the cloud
// of the resamples over the regions; the report step "stability"
// (--bootstrap B, --seed S). It also adds the bootstrap intervals to the
// capability window (app/bootstrap_column.h), which the same options turn on
// in the report.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/analysis_controller.h"
#include "bootstrap/johnson_stability.h"

namespace orva {

namespace stabilita {

inline constexpr const char* kWindow = "FormStabilita";
inline constexpr const char* kCaption = "Stabilità della scelta";

// Text1(i): what the user gives.
enum InputField { kResamples, kSeed, kInputs };
// Text2(0): the outcome of the last "Calcola", or why it was refused.
// Text3(i): the figures.
enum FigureField { kBeta1, kBeta2, kChosen, kShareSB, kShareSL, kShareSU, kShareOther, kSentence, kFigures };

inline constexpr const char* kInput = "Text1";
inline constexpr const char* kFigureArray = "Text3";

// "FormStabilita.Text3(0)".
std::string field(const char* array, int index);

inline const std::string kCalcola = std::string(kWindow) + ".Command1";
inline const std::string kOutcomeField = std::string(kWindow) + ".Text2(0)";

}  // namespace stabilita

// The name of a region as the report and the sentence say it: "SB", "SL", "SU", "other".
const char* stabilityRegionName(StabilityRegion r);

class StabilityController final : public AnalysisController {
public:
    explicit StabilityController(OrvaApp& app);
    ~StabilityController() override;

    static std::vector<ReportOption> reportOptions();

    std::string key() const override { return "stability"; }
    std::string window() const override { return stabilita::kWindow; }
    std::string title() const override { return stabilita::kCaption; }
    std::string menuText() const override { return "&Stabilità della scelta di Johnson…"; }
    std::string faultContext() const override { return "nel calcolo della stabilità della scelta"; }

    void declare(Forms& forms) override;
    void attach() override;
    std::string calcolaControl() const override { return stabilita::kCalcola; }
    std::unique_ptr<AnalysisJob> start() override;
    void cancelled() override;
    std::string outcomeControl() const override { return stabilita::kOutcomeField; }
    void clearResult() override;
    const ChartSurface* chart() const override { return &chart_; }
    void setChartSize(float widthTwips, float heightTwips) override;

    bool inReport(const ReportActions& run) const override;
    void reportStep(ReportActions& run) override;
    Json values() const override;

    const std::optional<StabilityResult>& result() const { return result_; }

private:
    void show(const StabilityOutcome& outcome, unsigned long dataRevision);

    std::optional<StabilityResult> result_;
    ChartSurface chart_;
};

}  // namespace orva
