// The window "Intervalli di tolleranza", opened from the menu "Analisi": the
// coverage P and the confidence C typed (99% and 95% when it opens), one- or
// two-sided, the bootstrap's resamples and seed; "Calcola" runs the tolerance
// study (tolerance/study.h) on the values as read and shows the limits of
// each method, with one sentence where a method gives none; the report step
// "tolerance" (--tolerance P,C[,SIDES], with --bootstrap and --seed).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/analysis_controller.h"
#include "tolerance/study.h"

namespace orva {

namespace tolleranza {

inline constexpr const char* kWindow = "FormTolleranza";
inline constexpr const char* kCaption = "Intervalli di tolleranza";

// Text1(i): what the user gives; Check1: one-sided limits.
enum InputField { kCoverage, kConfidence, kResamples, kSeed, kInputs };
// Text2(0): the outcome of the last "Calcola", or why it was refused.
// Text3(i): normal; Text4(i): distribution-free; Text5(i): Johnson; Text6(i): the identification's best fit.
enum NormalField { kK, kNormalLower, kNormalUpper, kNormals };
enum NonparametricField { kRanks, kNpLower, kNpUpper, kAchieved, kNpNote, kNonparametrics };
enum JohnsonField { kJohnsonFamily, kJohnsonLower, kJohnsonUpper, kJohnsonNote, kJohnsons };
enum BestFitField { kBestName, kBestLower, kBestUpper, kBestNote, kBestFits };

inline constexpr const char* kInput = "Text1";
inline constexpr const char* kNormalArray = "Text3";
inline constexpr const char* kNonparametricArray = "Text4";
inline constexpr const char* kJohnsonArray = "Text5";
inline constexpr const char* kBestFitArray = "Text6";

// "FormTolleranza.Text3(0)".
std::string field(const char* array, int index);

inline const std::string kOneSided = std::string(kWindow) + ".Check1";
inline const std::string kCalcola = std::string(kWindow) + ".Command1";
inline const std::string kOutcomeField = std::string(kWindow) + ".Text2(0)";

}  // namespace tolleranza

class ToleranceController final : public AnalysisController {
public:
    explicit ToleranceController(OrvaApp& app);
    ~ToleranceController() override;

    static std::vector<ReportOption> reportOptions();

    std::string key() const override { return "tolerance"; }
    std::string window() const override { return tolleranza::kWindow; }
    std::string title() const override { return tolleranza::kCaption; }
    std::string menuText() const override { return "Intervalli di &tolleranza…"; }
    std::string faultContext() const override { return "nel calcolo degli intervalli di tolleranza"; }

    void declare(Forms& forms) override;
    std::string calcolaControl() const override { return tolleranza::kCalcola; }
    std::unique_ptr<AnalysisJob> start() override;
    void cancelled() override;
    std::string outcomeControl() const override { return tolleranza::kOutcomeField; }
    void clearResult() override;
    const ChartSurface* chart() const override { return &chart_; }
    void setChartSize(float widthTwips, float heightTwips) override;

    bool inReport(const ReportActions& run) const override;
    void reportStep(ReportActions& run) override;
    Json values() const override;

    // The input the fields give, or none (the reason in the outcome field).
    std::optional<ToleranceInput> input();
    const std::optional<ToleranceResult>& result() const { return result_; }

private:
    void show(const ToleranceResult& r, unsigned long dataRevision);
    // The chart of the result shown, at the chart's size.
    void draw();

    std::optional<ToleranceResult> result_;
    std::vector<double> shownValues_;  // the values of the result shown, for its chart
    ChartSurface chart_;
};

}  // namespace orva
