// The main window's logic without a toolkit: the analysis state, the
// controls, the chart surface, every handler of the panels (what a click
// reads from which field and writes where), the event boundary, and the list
// of the analyses beyond the panels, each with its controller (app/analyses.cpp).
// The Qt window and the headless report both drive this one object, so the
// report prints exactly what the window shows.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/analysis_controller.h"
#include "app/forms.h"
#include "app/panel_figures.h"
#include "app/table_load.h"
#include "charts/reference_pages.h"
#include "charts/chart_surface.h"
#include "charts/johnson_curve.h"
#include "core/data_file.h"
#include "core/state.h"
#include "significance/panel_p_values.h"
#include "tables/dati_test_w.h"
#include "tables/gamma_values.h"

namespace orva {

// What the application needs from its surroundings (the window, or nothing
// for the report).
class AppHost {
public:
    virtual ~AppHost() = default;
    // The message box of a fault, or of a refused file.
    virtual void showMessage(const std::string& text) = 0;
    // The question whether to read a file whose lines look like numbers with
    // a decimal comma so: true to read it, false to leave it unopened.
    virtual bool askDecimalComma(const std::string& question) = 0;
    // "9. Exit": end the program.
    virtual void quit() = 0;
    // File, Open found a table of several columns: the column to take (from
    // 0) and its sheet, or nothing when the user cancelled. `readSheet`
    // reads another sheet of the same file. Without a host, or by default,
    // the table is refused with the sentence that asks for a column.
    struct ColumnChoice {
        std::string sheet;
        std::int32_t column = 0;
    };
    virtual std::optional<ColumnChoice> chooseColumn(
        const std::string& /*path*/, const sheets::TableRead& /*table*/,
        const std::function<sheets::TableRead(const std::string& sheet)>& /*readSheet*/) {
        return std::nullopt;
    }
    virtual bool choosesColumns() const { return false; }
};

// The specification limits the user has typed, in any field that holds one
// (the panels' and the analyses' windows); none for a limit never typed or
// typed empty. The state keeps 0 for a limit never given; these say which
// limits were given, so that a window shown later is filled with them.
enum class LimitSide { Lower, Upper };
struct TypedLimits {
    std::optional<float> lsl, usl;
};

class OrvaApp : private ChartWindowHost {
public:
    OrvaApp();
    ~OrvaApp() override;
    OrvaApp(const OrvaApp&) = delete;
    OrvaApp& operator=(const OrvaApp&) = delete;

    AnalysisState& state() { return st_; }
    const AnalysisState& state() const { return st_; }
    Forms& forms() { return forms_; }
    const Forms& forms() const { return forms_; }
    // The chart window's surface; touching it creates the window, hidden.
    ChartSurface& chart();
    const ChartSurface& chartSurface() const { return chart_; }

    void setHost(AppHost* host) { host_ = host; }

    // The figures of each panel's last run, in full precision.
    const PanelFigures& panelFigures() const { return figures_; }

    // The message of the last fault or refusal shown, cleared by clearMessage.
    const std::string& lastMessage() const { return lastMessage_; }
    void clearMessage() { lastMessage_.clear(); }

    // ---- the event boundary --------------------------------------------------
    // Runs one user event; a Fault stops it and is shown as one message naming
    // the fault and where it happened ("Divisione per zero nel test del CHI2
    // (DistrNorm)"). The state stays as the fault left it. Returns false when a
    // fault was shown.
    bool event(const std::string& context, const std::function<void()>& handler);
    // Where a fault of the handler of `control` happened: the panels' own
    // contexts (contextOf), or the context of the analysis whose window holds it.
    std::string faultContext(const std::string& control) const;

    // ---- conveniences beside the panels' own behaviour (app/panel_conveniences.cpp) ----
    // A text the user types into a field (the window's edits, the report's
    // typing): the field's text as any write sets it, and a limit field's
    // text remembered as the limit given.
    void typeText(const std::string& control, const std::string& text);
    const TypedLimits& typedLimits() const { return typedLimits_; }
    // A field of an analysis's window that holds a specification limit
    // (declared by its controller).
    void addLimitField(const std::string& control, LimitSide side) { limitFields_.emplace_back(control, side); }

    // The p-values beside the panels' verdicts, of their last runs on the
    // data in use (none where the line gives none), for the report's values.
    struct BesideFigures {
        std::optional<double> chi2P, wP, gamma1P, gamma2P;
        std::optional<DPrimeRange> dPrime;
    };
    const BesideFigures& besideFigures() const { return beside_; }

    // ---- the data as read ----------------------------------------------------------
    // The values of the data set in use in file order, as the file writes
    // them (64-bit), for the analyses beyond the panels; the panels read the
    // 32-bit Dati of the state.
    std::span<const double> values() const { return values_; }
    // Counts the data sets loaded: a result computed for an older one is stale.
    unsigned long dataRevision() const { return dataRevision_; }

    // ---- the analyses beyond the panels (app/analyses.cpp) ----------------------------
    const std::vector<std::unique_ptr<AnalysisController>>& analyses() const { return analyses_; }
    AnalysisController* analysis(const std::string& key) const;
    template <class Controller>
    Controller* analysis() const {
        for (const auto& a : analyses_)
            if (auto* c = dynamic_cast<Controller*>(a.get())) return c;
        return nullptr;
    }

    // ---- menu bar --------------------------------------------------------------
    // File, Open: `path` is the name the file dialog returned (empty when the
    // user cancelled). The whole file is read and checked first; a refused
    // file changes nothing and shows why. A table (sheets/table_file.h) gives
    // the column the request names, its only column, or the one the host
    // chooses (app/table_load.h). A plain file of numbers with a decimal
    // comma is read so when the request says to; otherwise the host asks
    // (AppHost::askDecimalComma), and without a host it is refused.
    void Open_Click(const std::string& path, const OpenRequest& request = {});
    // Ctrl+V in the data list: a column copied from a spreadsheet, loaded as
    // a file would be (app/table_load.h), under the name "appunti".
    void Paste_Click(const std::string& text);
    // A data set read and checked: it replaces the one in use, or, refused
    // (or faulting while its statistics are taken), changes nothing and shows
    // why. `note` says where it came from in a table.
    void loadDataSet(const std::string& name, DataFileResult file, std::string note = {});
    // The note of the data set in use, when it came from a table or the clipboard.
    // The column of a table or the clipboard that the values were taken from,
    // and its empty cells; empty for a plain file.
    const std::string& tableNote() const { return tableNote_; }
    // A plain file's header left out and its fields read as 0.
    std::string loadNote() const;
    void Data_Click();
    void List1_Click();
    void Istogram_Click();

    // The name of the last file chosen ("" before any).
    const std::string& fileName() const { return fileName_; }
    // The fields of that file read as 0 for want of a number.
    const NonNumericFields& nonNumericFields() const { return nonNumeric_; }
    // The header lines left out of that file's data.
    const std::vector<std::string>& headerLines() const { return header_; }

    // ---- main menu and analysis sub-menu ---------------------------------------
    void Label1_Click(int index);
    void Label2_Click(int index);

    // The chart window was closed by the user: it is discarded with its drawing.
    void chartClosedByUser();
    // A reference window was closed by the user.
    void windowClosedByUser(const std::string& form);

    // ---- reference windows (app/reference_windows.cpp) ----------------------------
    // The page that reference window `form` (Form3..Form8) shows, page
    // `number` of Form8 (1..8), drawn at its first request and kept.
    const ChartSurface& referencePage(const std::string& form, int number = 1);

    // ---- Johnson SU sub-panel: the solver's button (app/su_solver_panel.cpp) --------
    // "Calcola γ e η": Text7(2) and Text7(3) from √β1 and β2 of Text7(0) and
    // Text7(1), γ signed for the direction of the sample's skewness (Gamma1).
    void Command8_Click();

    // The context that names where a fault of a control's handlers happened
    // ("nel test del CHI2"), as the tables of the controls give it; empty for
    // none.
    static std::string contextOf(const std::string& control);

private:
    // ChartWindowHost
    bool chartShown() const override;
    void showChart() override;
    void hideChart() override;

    // The tables of the controls (app/catalogue.cpp) name the handlers below.
    friend class Catalogue;

    void registerHandlers();
    // After a sub-menu entry: the panel it showed comes to the front, and
    // its empty limit fields take the limits typed before.
    void besideSubMenu(int index);
    // The lines beside the verdicts, after each test's Start; the handler
    // runs between the emptying of its line and its writing, so that a
    // fault leaves no p of an older run.
    void withBesideLine(const char* line, void (OrvaApp::*handler)(), void (OrvaApp::*after)());
    void besideChi2();
    void besideW();
    void besideDPrimo();
    void besideGamma();
    // A test on these data rejected normality: the limits panel says so.
    void noteNormality(const std::string& test, bool rejected);
    void showNormalityNote();
    // A new data set: no line speaks of the data before.
    void clearBesideLines();
    // The events whose panel handler has a convenience beside it, as the
    // tables wire them: the panel's own handler, then the convenience
    // (app/panel_conveniences.cpp).
    void Label2_ClickBeside(int index);  // Label2_Click, then besideSubMenu
    void Command1_ClickBeside();         // Start of each test, with the line beside its verdict
    void Command2_ClickBeside();
    void Command3_ClickBeside();
    void Command4_ClickBeside();
    void Command6_ClickBeside();  // the normal limits, then the note of a test that rejected normality
    // The SU tables' page buttons: each shows its page and hides the seven others.
    void Form8_MostraPagina(int page);
    void toggleWindow(const std::string& form);
    void showWindow(const std::string& form, bool shown);
    void createWindow(const std::string& form);
    void emptyFields(std::string_view first, std::string_view last);

    // Chi-square panel: its field and check-box handlers.
    void Text1_Change(int index);
    void Text1_MouseDown(int index);
    void Check1_Click();
    void HScroll1_Change();
    void Command1_Click();  // Start: app/normality_panels.cpp

    // W and D' panels (app/normality_panels.cpp).
    void Command2_Click();
    void Command3_Click();
    void Text3_MouseDown(int index);

    // Skewness and kurtosis panel (app/shape_panels.cpp).
    void Command4_Click();
    void Check2_Click();
    void Check3_Click();

    // Johnson panel and its sub-panels (app/johnson_panels.cpp).
    void Command5_Click();
    void LeggiPannelloJohnson();
    void MostraSottopannello(const char* frame);
    void Label9_Click();   // SB fit
    void Command9_Click();  // "Stima ε e λ" (app/sb_estimate_panel.cpp)
    void Label11_Click();  // SU fit
    void Check4_Click();
    void Label13_Click();  // SL fit
    void MostraParametri(std::initializer_list<std::pair<const char*, double>> campi);
    void CampoFitCambiato();
    bool IniziaFit(const char* avviso);
    void GraficaFit(const char* famiglia, DensitaJohnson densita, double inizio,
                    GrigliaCurva (*griglia)(AnalysisState&), const char* campoInferiore, const char* campoSuperiore,
                    const char* avviso);
    // Confidence-limit panel (app/limits_panels.cpp).
    bool rifiuta(bool condizione, const char* frase);
    bool rifiutaLivello();
    void CalcLimDiConf();
    std::string scriviLimitiPopolazione();
    void Command6_Click();
    void Command7_Click();
    void Check5_Click();
    void HScroll2_Change();
    void graficoLimiti();

    AnalysisState st_;
    Forms forms_;
    ChartSurface chart_;
    ReferencePages referencePages_;  // drawn once, kept while windows come and go
    DatiTestW datiTestW_;  // the W-test row of the last sample size tested
    GammaValues gammaValues_;  // the gamma-table row of the last skewness test
    PanelFigures figures_;
    AppHost* host_ = nullptr;
    std::string fileName_;
    std::string tableNote_;
    NonNumericFields nonNumeric_;
    std::vector<std::string> header_;
    std::string lastMessage_;
    int scritturaPropria_ = 0;  // > 0 while the program itself writes the fields of a fit
    // Marks the writes of its lifetime as the program's own.
    class ScritturaPropria {
    public:
        explicit ScritturaPropria(OrvaApp& app) : n_(app.scritturaPropria_) { ++n_; }
        ~ScritturaPropria() { --n_; }
        ScritturaPropria(const ScritturaPropria&) = delete;
        ScritturaPropria& operator=(const ScritturaPropria&) = delete;

    private:
        int& n_;
    };
    std::vector<double> values_;
    unsigned long dataRevision_ = 0;
    std::vector<std::unique_ptr<AnalysisController>> analyses_;
    TypedLimits typedLimits_;
    BesideFigures beside_;
    // The tests that rejected normality, and the data set they ran on.
    std::vector<std::string> rejectedBy_;
    unsigned long rejectedRevision_ = 0;
    std::vector<std::pair<std::string, LimitSide>> limitFields_;
};

}  // namespace orva
