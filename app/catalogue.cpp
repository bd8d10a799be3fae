// The tables of every control: a table for the windows, one for the main
// window's list and menus, and one for each panel, in catalogue order. A
// control is declared here once, with its name, kind, caption and place, its
// handlers and the context that names where a fault of them happened; the
// catalogue of Forms, the wiring of OrvaApp's handlers and the contexts of
// the event boundary are all made from these rows.
//
// To add a control: give it a name in its panel's header (app/*_controls.h),
// then add its row where it stands in its panel's table below, top to bottom
// ({control, handlers, context}: handlers and context only when it answers
// events). Controls of one row stand left to right in table order. A new
// handler is a method of OrvaApp in the panel's handler file.
#include <string>
#include <utility>
#include <vector>

#include "app/control_table.h"
#include "app/johnson_controls.h"
#include "app/limits_controls.h"
#include "app/main_window_controls.h"
#include "app/normality_controls.h"
#include "app/orva_app.h"
#include "app/reference_controls.h"
#include "app/skewness_controls.h"

namespace orva {

namespace {

// Where a fault of a handler happened, as its message says it.
constexpr const char* kInMenu = "nel menu principale";
constexpr const char* kInSubmenu = "nel menu Analisi Statistica 1";
constexpr const char* kInChi2 = "nel test del CHI2";
constexpr const char* kInW = "nel test del W";
constexpr const char* kInDPrime = "nel test del D'";
constexpr const char* kInSkewness = "nell'analisi di asimmetria e curtosi";
constexpr const char* kInJohnson = "nella scelta della distribuzione di Johnson";
constexpr const char* kInSb = "nel fit Johnson SB";
constexpr const char* kInSu = "nel fit Johnson SU";
constexpr const char* kInSl = "nel fit Johnson SL";
constexpr const char* kInLimits = "nel calcolo dei limiti di confidenza";

// A control being declared: a factory below sets its name, kind, caption and
// row; the modifiers set what differs from the usual.
struct Declared {
    Control c;

    Declared&& readOnly() && { return set(c.readOnly); }
    Declared&& greek() && { return set(c.greek); }
    Declared&& mathSymbol() && { return set(c.mathSymbol); }  // "e" is a root sign
    Declared&& bold() && { return set(c.bold); }
    Declared&& hidden() && {
        c.visible = false;
        return self();
    }
    Declared&& red() && { return std::move(*this).colored({255, 0, 0}); }
    Declared&& colored(Rgb color) && {
        c.color = color;
        return set(c.hasColor);
    }
    Declared&& span(int rows) && {
        c.rowSpan = rows;
        return self();
    }
    // Only these words of the caption (counted from 0) in the Greek font.
    Declared&& greekWords(std::vector<int> words) && {
        c.greekWords = std::move(words);
        return self();
    }
    Declared&& startText(const char* text) && {
        c.text = text;
        return self();
    }
    // Inside `parent`, placed in twips (-1: the toolkit decides).
    Declared&& in(const char* parent) && {
        c.parent = parent;
        return self();
    }
    Declared&& placed(const char* parent, int left, int top, int width, int height) && {
        c.parent = parent;
        c.left = left;
        c.top = top;
        c.width = width;
        c.height = height;
        return self();
    }
    operator Control() && { return std::move(c); }

private:
    Declared&& self() { return std::move(*this); }
    Declared&& set(bool& flag) {
        flag = true;
        return self();
    }
};

Declared declare(int row, std::string name, ControlKind kind, std::string caption = {}) {
    Declared d;
    d.c.name = std::move(name);
    d.c.kind = kind;
    d.c.caption = std::move(caption);
    d.c.row = row;
    return d;
}

Declared button(int row, const char* name, const char* caption) {
    return declare(row, name, ControlKind::Button, caption);
}
Declared label(int row, const char* name, const char* caption = "") {
    return declare(row, name, ControlKind::Label, caption);
}
// A single-line field; the caption stands beside it when no label carries it.
Declared field(int row, const char* name, const char* caption = "") {
    return declare(row, name, ControlKind::Text, caption);
}
// A multi-line box of `span` rows that the program writes into.
Declared box(int row, const char* name, int span) {
    Declared d = declare(row, name, ControlKind::Text);
    d.c.multiline = true;
    d.c.readOnly = true;
    d.c.rowSpan = span;
    return d;
}
Declared list(int row, const char* name, const char* caption, int span) {
    return std::move(declare(row, name, ControlKind::List, caption)).span(span);
}
Declared check(int row, const char* name, const char* caption) {
    return declare(row, name, ControlKind::Check, caption);
}
// Where a Johnson sub-panel says why a fit was refused or its shares are not
// shown: red, two rows, empty until then.
Declared warning(int row, const char* name) { return std::move(label(row, name)).red().span(2); }
// A line beside a panel's own controls, written by the program (the p beside
// a verdict, app/panel_conveniences.cpp): on screen, not among the report's fields.
Declared besideLine(int row, const char* name) {
    Declared d = label(row, name);
    d.c.beside = true;
    return d;
}
// The margin of a chart in classes, 0 to 20, from the histogram's own 4.
Declared scroll(int row, const char* name) {
    Declared d = declare(row, name, ControlKind::Scroll);
    d.c.minValue = 0;
    d.c.maxValue = 20;
    d.c.value = 4;
    return d;
}
// A panel's frame, hidden until its menu entry shows it.
Declared panel(const char* name, const char* caption, const char* parent, int left, int top, int width,
               int height) {
    return std::move(declare(0, name, ControlKind::Frame, caption)).placed(parent, left, top, width, height).hidden();
}

}  // namespace

// The tables. A friend of OrvaApp: the rows name its handlers.
class Catalogue {
public:
    static const ControlTables& tables() {
        static const ControlTables t = [] {
            ControlTables all{windowsTable(),
                              mainWindowTable(),
                              {chi2Panel(), wPanel(), dPrimePanel(), skewnessPanel(), johnsonPanel(), sbPanel(),
                               suPanel(), slPanel(), limitsPanel()},
                              menuBarEntries()};
            for (PanelTable& p : all.panels)
                for (ControlRow& r : p.rows) r.control.parent = p.frame.control.name;
            return all;
        }();
        return t;
    }

private:
    // ---- windows -----------------------------------------------------------------
    static std::vector<ControlRow> windowsTable() {
        using namespace windows;
        // A secondary window: made, hidden, when first needed.
        const auto secondary = [](const char* name, const char* caption, int width, int height) {
            Declared d = declare(0, name, ControlKind::Window, caption);
            d.c.exists = false;
            return ControlRow{std::move(d).placed("", -1, -1, width, height).hidden()};
        };
        std::vector<ControlRow> rows = {
            {declare(0, mainwin::kWindow, ControlKind::Window, " ORVA - Analisi statistica di una serie di misure")
                 .placed("", 0, 0, 14535, 10890)},
            secondary(kChart, "Grafici", 10125, 8070),
            secondary(kClassTable, "N_of_cells", 6090, 4605),
            secondary(kChi2Table, "CHI2 Values", 9825, 7800),
            secondary(kDPrimeTable, "D' Values", 18300, 13785),
            secondary(kPlane, "Piano delle Distribuzioni", 8220, 12525),
            secondary(kGammaTable, "Tabella Gamma1 e 2", 7890, 13125),
            secondary(kSuTables, "Johnson_SU", 11010, 12780),
        };
        // The pages of the SU tables, a row each: the caption of the button
        // that shows the page (γ or η, a slash and the page's number). The
        // buttons stand in a column at the right; the first page shows.
        const char* const pages[kSuTablePages] = {"g    /1", "g   /2", "g   /3", "g   /4",
                                                  "h   /1", "h   /2", "h   /3", "h   /4"};
        for (int page = 1; page <= kSuTablePages; ++page) {
            rows.push_back({declare(0, suTableButton(page), ControlKind::Button, pages[page - 1])
                                .placed(kSuTables, 9975, (page - 1) * 420, 960, 330)
                                .greek(),
                            onClick(&OrvaApp::Form8_MostraPagina, page)});
            Declared image = declare(0, suTablePage(page), ControlKind::Frame).placed(kSuTables, 0, 0, 9900, 12780);
            image.c.visible = page == 1;
            rows.push_back({std::move(image)});
        }
        return rows;
    }

    // ---- main window: the data list, the main menu, the analysis sub-menu ---------
    static std::vector<ControlRow> mainWindowTable() {
        using mainwin::kWindow;
        const Handlers menuClick = onClick(&OrvaApp::Label1_Click);
        const auto entry = [&](const char* name, const char* caption, int left, int top) {
            return ControlRow{label(0, name, caption).placed(menu::kFrame, left, top, -1, -1), menuClick, kInMenu};
        };
        // An entry shows its panel, which then comes to the front with the limits typed before.
        const Handlers submenuClick = onClick(&OrvaApp::Label2_ClickBeside);
        const auto analysis = [&](int row, const char* name, const char* caption) {
            return ControlRow{label(row, name, caption).in(submenu::kFrame), submenuClick, kInSubmenu};
        };
        return {
            {declare(0, mainwin::kDataList, ControlKind::List).placed(kWindow, 105, 210, 2535, 7470),
             onClick(&OrvaApp::List1_Click)},
            {declare(0, menu::kFrame, ControlKind::Frame, "ORVA").placed(kWindow, 3885, 420, 7215, 6540).red()},
            entry(menu::kTitle, "***   ANALISI  DATI   ***", 1260, 300),
            entry(menu::kHeading, "MENU'", 2520, 660),
            entry(menu::kAnalysisHeading, "- Analisi Statistica Dati -", 840, 1140),
            entry(menu::kAnalysis1, "1. Analisi Statistica I", 2415, 1470),
            entry(menu::kAnalysis2, "2. Analisi Statistica II", 2415, 1785),
            entry(menu::kCombinations, "3. Combinazioni di Distribuzioni", 2415, 2100),
            entry(menu::kRareEvents, "4. Eventi con Basse Probabilita'", 2415, 2415),
            entry(menu::kOptimisation, "5. Ottimizzazione parametri Distrib.", 2415, 2730),
            entry(menu::kCorrelationHeading, "- Correlazioni di Dati -", 840, 3255),
            entry(menu::kRegressions, "6. Analisi delle regressioni", 2310, 3570),
            entry(menu::kParametric, "7. Analisi parametriche", 2310, 3885),
            entry(menu::kCorrelationMatrix, "8. Matrice di correlazione", 2310, 4200),
            entry(menu::kSystemHeading, "- Ritorno al Sistema -", 840, 4620),
            entry(menu::kExit, "9. Exit", 2310, 5040),
            {declare(0, submenu::kFrame, ControlKind::Frame, "Analisi Statistica 1")
                 .placed(kWindow, 9150, 300, 4770, 5235)
                 .bold()
                 .hidden()},
            analysis(1, submenu::kChi2, "1.  Esegue il test del CHI2"),
            analysis(3, submenu::kW, "2.  Esegue il test del W secondo norma ANSI"),
            analysis(5, submenu::kDPrime, "3.  Esegue il test del D' secondo norma ANSI"),
            analysis(7, submenu::kSkewness, "4.  Analisi di Asimmetria e Curtosi"),
            analysis(9, submenu::kJohnson, "5.  Johnson Family Distibutions"),
            analysis(11, submenu::kLimits, "6.  Determinazione dei Limiti di Confidenza"),
        };
    }

    // ---- chi-square test ------------------------------------------------------------
    static PanelTable chi2Panel() {
        using namespace chi2;
        const Handlers field1 = onChange(&OrvaApp::Text1_Change) + onMouseDown(&OrvaApp::Text1_MouseDown);
        return {panel(kFrame, "Test del CHI2", mainwin::kWindow, 900, 225, 5265, 7155),
                {
                    // Start, and the p beside the verdict (app/panel_conveniences.cpp).
                    {button(0, kStart, "Start"), onClick(&OrvaApp::Command1_ClickBeside), kInChi2},
                    {field(1, kClasses, "Numero di classi in cui suddividere l'intervallo:"), field1, kInChi2},
                    {field(2, kMean, "Valore Medio:").readOnly(), field1, kInChi2},
                    {field(3, kSd, "Deviazione Standard:").readOnly(), field1, kInChi2},
                    {field(4, kMin, "Valore minimo:").readOnly(), field1, kInChi2},
                    {field(5, kMax, "Valore massimo:").readOnly(), field1, kInChi2},
                    {field(6, kRange, "Ampiezza dell'intervallo:").readOnly(), field1, kInChi2},
                    {field(7, kCount, "Numero di Dati:").readOnly(), field1, kInChi2},
                    {field(8, kLsl, "Limite Inferiore di Specifica:"), field1, kInChi2},
                    {field(9, kUsl, "Limite Superiore di Specifica:"), field1, kInChi2},
                    {list(10, kCounts, "Frequenze:", 4)},
                    {list(10, kPercentages, "", 4)},
                    {field(14, kStatistic, "Risultato del test:   CHI2=").readOnly(), field1, kInChi2},
                    {check(14, kChart, "Grafico").hidden(), onClick(&OrvaApp::Check1_Click), kInChi2},
                    {field(15, kDf, "Gradi di libertà:").readOnly(), field1, kInChi2},
                    {scroll(15, kMargin).hidden(), onChange(&OrvaApp::HScroll1_Change), kInChi2},
                    {box(16, kVerdict, 4), field1, kInChi2},
                    {besideLine(20, kP)},
                }};
    }

    // ---- W test -------------------------------------------------------------------
    static PanelTable wPanel() {
        using namespace wtest;
        return {panel(kFrame, "Test del W", mainwin::kWindow, 945, 420, 4740, 3270),
                {
                    {button(0, kStart, "Start"), onClick(&OrvaApp::Command2_ClickBeside), kInW},
                    {field(1, kStatistic, "Valore del W:").readOnly()},
                    {field(2, kLevel, "Livello di Probabilità (%):").startText("95")},
                    {label(2, kLevels, "99, 98, 95 90, 50")},
                    {field(3, kLimit, "Valore Limite di W:").readOnly()},
                    {box(4, kVerdict, 3)},
                    {besideLine(7, kP)},
                }};
    }

    // ---- D' test --------------------------------------------------------------------
    static PanelTable dPrimePanel() {
        using namespace dprime;
        const Handlers field3 = onMouseDown(&OrvaApp::Text3_MouseDown);
        return {panel(kFrame, "Test del D'", mainwin::kWindow, 1050, 630, 4950, 3375),
                {
                    {button(0, kStart, "Start"), onClick(&OrvaApp::Command3_ClickBeside), kInDPrime},
                    {field(1, kStatistic, "Valore di D':").readOnly(), field3},
                    {field(2, kCount, "Numero di Dati").readOnly(), field3},
                    {box(3, kGuide, 4), field3},
                    {besideLine(7, kP)},
                }};
    }

    // ---- skewness and kurtosis ---------------------------------------------------------
    static PanelTable skewnessPanel() {
        using namespace skewness;
        return {panel(kFrame, "Analisi di Asimmetria e Curtosi", mainwin::kWindow, 1155, 840, 4950, 6315),
                {
                    {button(0, kStart, "Start"), onClick(&OrvaApp::Command4_ClickBeside), kInSkewness},
                    {label(1, kCountCaption, "Numero di dati =")},
                    {field(1, kCount).readOnly()},
                    {label(2, kGamma1Caption, "g1 =").greek()},
                    {field(2, kGamma1).readOnly()},
                    {label(2, kBeta1Note, "(b1=g1\xC2\xB2)").greek()},
                    {label(3, kGamma2Caption, "g2 =").greek()},
                    {field(3, kGamma2).readOnly()},
                    {label(3, kBeta2Note, "(b2=g2+3)").greek()},
                    {label(4, kLimit1Symbol, "g1").greek()},
                    {label(4, kLimit1Caption, "Limite al 99%=")},
                    {field(4, kLimit1).readOnly()},
                    {label(5, kLimit2Symbol, "g2").greek()},
                    {label(5, kLimit2Caption, "Limite al 99%=")},
                    {field(5, kLimit2).readOnly()},
                    {box(6, kSymmetry, 4)},
                    {box(10, kKurtosis, 5)},
                    {check(15, kPlane, "Distributions Charts"), onClick(&OrvaApp::Check2_Click)},
                    {check(15, kGammaTable, "Gamma1 e 2  Tables"), onClick(&OrvaApp::Check3_Click)},
                    {besideLine(16, kPGamma1)},
                    {besideLine(17, kPGamma2)},
                }};
    }

    // ---- Johnson family selection ------------------------------------------------------
    static PanelTable johnsonPanel() {
        using namespace johnson;
        return {panel(kFrame, "Johnson's Distibutions", mainwin::kWindow, 1260, 1050, 6990, 5550),
                {
                    {button(0, kStart, "Start"), onClick(&OrvaApp::Command5_Click), kInJohnson},
                    {label(1, kCountCaption, "Numero di dati =")},
                    {field(1, kCount).readOnly(), {}, kInJohnson},
                    {label(2, kClassesCaption, "Numero di classi:")},
                    {field(2, kClasses), {}, kInJohnson},
                    {label(3, kLslCaption, "Limite Inf.di Specifica:")},
                    {field(3, kLsl), {}, kInJohnson},
                    {label(4, kUslCaption, "Limite Sup.di Specifica:")},
                    {field(4, kUsl), {}, kInJohnson},
                    {label(5, kLowerIndexCaption, "Indice Inf.di Qualità:")},
                    {field(5, kLowerIndex).readOnly(), {}, kInJohnson},
                    {label(6, kUpperIndexCaption, "Indice Sup.di Qualità:")},
                    {field(6, kUpperIndex).readOnly(), {}, kInJohnson},
                    {label(7, kBeta1Caption, "b1 =").greek()},
                    {field(7, kBeta1), {}, kInJohnson},
                    {label(8, kBeta2Caption, "b2 =").greek()},
                    {field(8, kBeta2), {}, kInJohnson},
                    {label(9, kChoiceCaption, "Distrib. JOHNSON scelta:")},
                    {box(9, kChoice, 2), {}, kInJohnson},
                    {label(11, kSkewnessFirst, "Fare prima l'Analisi di Asimmetria e Curtosi").red().span(2)},
                }};
    }

    // ---- Johnson SB -----------------------------------------------------------------
    static PanelTable sbPanel() {
        using namespace sb;
        // The fields that give or show a fit's parameters (here and in the SU
        // and SL sub-panels): a value typed over one of them drops the record
        // of the fit.
        const Handlers fitField = onChange(&OrvaApp::CampoFitCambiato);
        return {panel(kFrame, "Johnson SB", johnson::kFrame, 3480, 240, 3420, 5220),
                {
                    {label(0, kEpsCaption,
                           "Inserire il valore EPS (VALORE MINIMO che può assumere la distribuzione):")},
                    {field(0, kEps), fitField},
                    {label(1, kLamCaption,
                           "Se si conosce, inserire il valore LAM ( RANGE MASSIMOche può assumere la "
                           "distribuzione):")},
                    {field(1, kLam), fitField},
                    {label(2, kEtaCaption, "Valore calcolato di ETA:")},
                    {field(2, kEta).readOnly(), fitField},
                    {label(3, kGamCaption, "Valore calcolato di GAM:")},
                    {field(3, kGam).readOnly(), fitField},
                    {label(4, kBelowCaption, "Area% fuori il limite di Spec. Inferiore:")},
                    {field(4, kBelow).readOnly()},
                    {label(5, kAboveCaption, "Area% fuori il limite di Spec.Superiore:")},
                    {field(5, kAbove).readOnly()},
                    {label(6, kFit, "Calcola e Grafica la Distribuzione"), onClick(&OrvaApp::Label9_Click), kInSb},
                    // Under it (the sub-panel is too narrow for the two side by side).
                    {button(7, kEstimate, "Stima e e l").greekWords({1, 3}), onClick(&OrvaApp::Command9_Click), kInSb},
                    {warning(8, kWarning)},
                }};
    }

    // ---- Johnson SU -----------------------------------------------------------------
    static PanelTable suPanel() {
        using namespace su;
        const Handlers fitField = onChange(&OrvaApp::CampoFitCambiato);
        const char* const typed = "Inserire il valore di       trovato in Tabella:        ";
        return {panel(kFrame, "Johnson SU", johnson::kFrame, 3480, 240, 3420, 5220),
                {
                    {label(0, kTablesHint,
                           "Consultare le Tabelle in funzione di                                        e")},
                    {label(1, kRootSign, "e").mathSymbol()},
                    {label(1, kBeta1Caption, "b1 =").greek()},
                    {field(1, kRootBeta1).readOnly()},
                    {label(2, kBeta2Caption, "b2 =").greek()},
                    {field(2, kBeta2).readOnly()},
                    {check(3, kTables, "Tabelle"), onClick(&OrvaApp::Check4_Click)},
                    {label(3, kTablesGam, "g").greek()},
                    {label(3, kTablesEta, "h").greek()},
                    // "Calcola γ e η": γ and η solved from √β1 and β2, beside the tables.
                    {button(3, kSolve, "Calcola g e h").greekWords({1, 3}), onClick(&OrvaApp::Command8_Click), kInSu},
                    {label(4, kGamCaption, typed)},
                    {label(4, kGamSymbol, "g").greek()},
                    {field(4, kGam), fitField},
                    {label(5, kEtaCaption, typed)},
                    {label(5, kEtaSymbol, "h").greek()},
                    {field(5, kEta), fitField},
                    {label(6, kLamCaption, "Valore calcolato per")},
                    {label(6, kLamSymbol, "l:").greek()},
                    {field(6, kLam).readOnly(), fitField},
                    {label(7, kEpsCaption, "Valore calcolato per")},
                    {label(7, kEpsSymbol, "e:").greek()},
                    {field(7, kEps).readOnly(), fitField},
                    {label(8, kBelowCaption, "Area% fuori il limite di Spec. Inferiore:")},
                    {field(8, kBelow).readOnly()},
                    {label(9, kAboveCaption, "Area% fuori il limite di Spec. Superiore:")},
                    {field(9, kAbove).readOnly()},
                    {label(10, kFit, "Calcola e Grafica la Distribuzione"), onClick(&OrvaApp::Label11_Click), kInSu},
                    {warning(11, kWarning)},
                }};
    }

    // ---- Johnson SL -----------------------------------------------------------------
    static PanelTable slPanel() {
        using namespace sl;
        const Handlers fitField = onChange(&OrvaApp::CampoFitCambiato);
        return {panel(kFrame, "Johnson SL", johnson::kFrame, 3480, 240, 3420, 5220),
                {
                    {label(0, kEpsCaption,
                           "Se si conosce, inserire il valore di       (VALORE MINIMO che può assumere la "
                           "distribuzione):")},
                    {label(0, kEpsSymbol, "e").greek()},
                    {field(0, kEps), fitField},
                    {label(1, kEtaCaption, "Valore calcolato per")},
                    {label(1, kEtaSymbol, "h:").greek()},
                    {field(1, kEta).readOnly(), fitField},
                    {label(2, kGamCaption, "Valore calcolato per")},
                    {label(2, kGamSymbol, "g:").greek()},
                    {field(2, kGam).readOnly(), fitField},
                    {label(3, kBelowCaption, "Area% fuori il limite di Spec. Inferiore:")},
                    {field(3, kBelow).readOnly()},
                    {label(4, kAboveCaption, "Area% fuori il limite di Spec. Superiore:")},
                    {field(4, kAbove).readOnly()},
                    {label(5, kFit, "Calcola e Grafica la Distribuzione"), onClick(&OrvaApp::Label13_Click), kInSl},
                    {warning(6, kWarning)},
                }};
    }

    // ---- confidence limits --------------------------------------------------------------
    static PanelTable limitsPanel() {
        using namespace limits;
        // The limits of the mean and of the standard deviation may be typed
        // over: the chart of the limits draws its shifted curves from them as
        // they read.
        return {panel(kFrame, "Limiti di Confidenza", mainwin::kWindow, 1350, 1275, 7110, 8310),
                {
                    {button(0, kNormal,
                            "Calcola i Limiti di Confidenza nel caso di distribuzione NORMALE        o prossima alla "
                            "Normalità")
                         .span(2),
                     onClick(&OrvaApp::Command6_ClickBeside), kInLimits},
                    {button(2, kJohnson,
                            "Calcola i Limiti di Confidenza nel caso di distribuzione JOHNSON     SIMMETRICA a "
                            "\"campana\"")
                         .span(2),
                     onClick(&OrvaApp::Command7_Click), kInLimits},
                    {label(4, kConfidenceCaption, "Livello di Confidenza %")},
                    {field(4, kConfidence).startText("95"), {}, kInLimits},
                    {label(5, kPopulationCaption, "Area % nei Limiti di Confidenza")},
                    {field(5, kPopulation).startText("95"), {}, kInLimits},
                    {label(6, kMeanCaption, "Valore Medio")},
                    {field(6, kMean).readOnly(), {}, kInLimits},
                    {label(7, kMeanRangeCaption, "Oscillazione del Valore Medio")},
                    {field(7, kMeanLower), {}, kInLimits},
                    {field(7, kMeanUpper), {}, kInLimits},
                    {label(8, kCountCaption, "Numero di dati ")},
                    {field(8, kCount).readOnly(), {}, kInLimits},
                    {label(9, kSdCaption, "Deviazione Standard")},
                    {field(9, kSd).readOnly(), {}, kInLimits},
                    {label(10, kSdMaxCaption, "Deviazione Standard MAX")},
                    {field(10, kSdMax), {}, kInLimits},
                    {label(11, kJohnsonChoice, "Distribuzione Johnson scelta:")},
                    {label(12, kBeta1Caption, "b1 =").greek()},
                    {field(12, kBeta1).readOnly(), {}, kInLimits},
                    {label(12, kBeta2Caption, "b2 =").greek()},
                    {field(12, kBeta2).readOnly(), {}, kInLimits},
                    {label(13, kEpsCaption, "e =").greek()},
                    {field(13, kEps).readOnly(), {}, kInLimits},
                    {label(13, kLamCaption, "l =").greek()},
                    {field(13, kLam).readOnly(), {}, kInLimits},
                    {label(14, kGamCaption, "g =").greek()},
                    {field(14, kGam).readOnly(), {}, kInLimits},
                    {label(14, kEtaCaption, "h =").greek()},
                    {field(14, kEta).readOnly(), {}, kInLimits},
                    {label(15, kTwoSidedCaption, "Limiti di Confidenza Bilaterali")},
                    {label(15, kTwoSidedLowerCaption, "Inferiore ")},
                    {field(15, kTwoSidedLower).readOnly(), {}, kInLimits},
                    {label(15, kTwoSidedUpperCaption, "Superiore")},
                    {field(15, kTwoSidedUpper).readOnly(), {}, kInLimits},
                    {label(16, kOneSidedCaption, "Limiti di Confidenza Unilaterali")},
                    {label(16, kOneSidedLowerCaption, "Inferiore ")},
                    {field(16, kOneSidedLower).readOnly(), {}, kInLimits},
                    {label(16, kOneSidedUpperCaption, "Superiore")},
                    {field(16, kOneSidedUpper).readOnly(), {}, kInLimits},
                    {label(17, kLslCaption, "Limite Inf. di Specifica = ")},
                    {field(17, kLsl), {}, kInLimits},
                    {label(18, kUslCaption, "Limite Sup. di Specifica = ")},
                    {field(18, kUsl), {}, kInLimits},
                    {label(19, kOutsideCaption, "Aree % fuori i Limiti di Specifica")},
                    {label(20, kOutsideColumns, "Inferiore                   Superiore")},
                    {field(20, kBelow).readOnly(), {}, kInLimits},
                    {field(20, kAbove).readOnly(), {}, kInLimits},
                    {box(21, kOutcome, 4), {}, kInLimits},
                    {check(25, kChart, "Grafica le distribuzioni").hidden(), onClick(&OrvaApp::Check5_Click),
                     kInLimits},
                    {scroll(25, kMargin).hidden(), onChange(&OrvaApp::HScroll2_Change), kInLimits},
                    // Hidden while no test on these data has rejected normality.
                    {besideLine(26, kNormalityNote).colored({190, 0, 0}).span(2).hidden()},
                }};
    }

    // ---- the menu bar's entries, run at the event boundary by name ------------------------
    static std::vector<MenuBarEntry> menuBarEntries() {
        return {{menubar::kOpen, "nell'apertura del file"},
                {menubar::kData, nullptr},
                {menubar::kHistogram, "nel disegno dell'istogramma"}};
    }
};

const ControlTables& controlTables() { return Catalogue::tables(); }

// The catalogue of Forms: every row of the tables, in order.
void buildCatalogue(Forms& f) {
    controlTables().forEachRow([&](const ControlRow& r) { f.add(r.control); });
}

}  // namespace orva
