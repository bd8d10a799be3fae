// The catalogue of controls: every window, frame, label, field, list, check
// box, scroll bar and button, with its caption exactly as stored, its start
// value and where it stands.
#include "app/forms.h"

namespace orva {

void buildCatalogue(Forms& f) {
    auto add = [&](Control c) { f.add(std::move(c)); };
    auto make = [](std::string name, ControlKind kind, std::string parent, std::string caption = {}) {
        Control c;
        c.name = std::move(name);
        c.kind = kind;
        c.parent = std::move(parent);
        c.caption = std::move(caption);
        return c;
    };
    auto placed = [](Control c, int left, int top, int width, int height) {
        c.left = left;
        c.top = top;
        c.width = width;
        c.height = height;
        return c;
    };

    // ---- windows -----------------------------------------------------------
    add(placed(make("Form1", ControlKind::Window, "", " ORVA - Analisi statistica di una serie di misure"), 0, 0,
               14535, 10890));
    struct Win { const char* name; const char* caption; int w, h; };
    for (const Win& w : {Win{"Form2", "Grafici", 10125, 8070}, Win{"Form3", "N_of_cells", 6090, 4605},
                         Win{"Form4", "CHI2 Values", 9825, 7800}, Win{"Form5", "D' Values", 18300, 13785},
                         Win{"Form6", "Piano delle Distribuzioni", 8220, 12525},
                         Win{"Form7", "Tabella Gamma1 e 2", 7890, 13125}, Win{"Form8", "Johnson_SU", 11010, 12780}}) {
        Control c = placed(make(w.name, ControlKind::Window, "", w.caption), -1, -1, w.w, w.h);
        c.exists = false;
        c.visible = false;
        add(c);
    }
    // The pages of the Johnson SU tables and the buttons that switch them.
    static const char* const suButtons[] = {"g    /1", "g   /2", "g   /3", "g   /4",
                                            "h   /1", "h   /2", "h   /3", "h   /4"};
    for (int i = 1; i <= 8; ++i) {
        Control b = placed(make("Form8.Command" + std::to_string(i), ControlKind::Button, "Form8", suButtons[i - 1]),
                           9975, (i - 1) * 420, 960, 330);
        b.greek = true;
        add(b);
        Control img = placed(make("Form8.Image" + std::to_string(i), ControlKind::Frame, "Form8"), 0, 0, 9900, 12780);
        img.visible = i == 1;
        add(img);
    }

    // ---- main window -------------------------------------------------------
    add(placed(make("List1", ControlKind::List, "Form1"), 105, 210, 2535, 7470));

    Control frame1 = placed(make("Frame1", ControlKind::Frame, "Form1", "ORVA"), 3885, 420, 7215, 6540);
    frame1.color = {255, 0, 0};
    frame1.hasColor = true;
    add(frame1);
    struct MenuLabel { const char* caption; int left, top; };
    static const MenuLabel menu[] = {
        {"***   ANALISI  DATI   ***", 1260, 300},
        {"MENU'", 2520, 660},
        {"- Analisi Statistica Dati -", 840, 1140},
        {"1. Analisi Statistica I", 2415, 1470},
        {"2. Analisi Statistica II", 2415, 1785},
        {"3. Combinazioni di Distribuzioni", 2415, 2100},
        {"4. Eventi con Basse Probabilita'", 2415, 2415},
        {"5. Ottimizzazione parametri Distrib.", 2415, 2730},
        {"- Correlazioni di Dati -", 840, 3255},
        {"6. Analisi delle regressioni", 2310, 3570},
        {"7. Analisi parametriche", 2310, 3885},
        {"8. Matrice di correlazione", 2310, 4200},
        {"- Ritorno al Sistema -", 840, 4620},
        {"9. Exit", 2310, 5040},
    };
    for (int i = 0; i < 14; ++i) add(placed(make(ctl("Label1", i), ControlKind::Label, "Frame1", menu[i].caption),
                                            menu[i].left, menu[i].top, -1, -1));

    Control frame2 = placed(make("Frame2", ControlKind::Frame, "Form1", "Analisi Statistica 1"), 9150, 300, 4770, 5235);
    frame2.bold = true;
    frame2.visible = false;
    add(frame2);
    static const char* const submenu[] = {
        "1.  Esegue il test del CHI2",
        "2.  Esegue il test del W secondo norma ANSI",
        "3.  Esegue il test del D' secondo norma ANSI",
        "4.  Analisi di Asimmetria e Curtosi",
        "5.  Johnson Family Distibutions",
        "6.  Determinazione dei Limiti di Confidenza",
    };
    for (int i = 0; i < 6; ++i) {
        Control c = make(ctl("Label2", i), ControlKind::Label, "Frame2", submenu[i]);
        c.row = 2 * i + 1;
        add(c);
    }

    // ---- panels ------------------------------------------------------------
    struct Panel { const char* name; const char* caption; const char* parent; int l, t, w, h; };
    for (const Panel& p : {Panel{"Frame3", "Test del CHI2", "Form1", 900, 225, 5265, 7155},
                           Panel{"Frame4", "Test del W", "Form1", 945, 420, 4740, 3270},
                           Panel{"Frame5", "Test del D'", "Form1", 1050, 630, 4950, 3375},
                           Panel{"Frame6", "Analisi di Asimmetria e Curtosi", "Form1", 1155, 840, 4950, 6315},
                           Panel{"Frame7", "Johnson's Distibutions", "Form1", 1260, 1050, 6990, 5550},
                           Panel{"Frame8", "Johnson SB", "Frame7", 3480, 240, 3420, 5220},
                           Panel{"Frame9", "Johnson SU", "Frame7", 3480, 240, 3420, 5220},
                           Panel{"Frame10", "Johnson SL", "Frame7", 3480, 240, 3420, 5220},
                           Panel{"Frame11", "Limiti di Confidenza", "Form1", 1350, 1275, 7110, 8310}}) {
        Control c = placed(make(p.name, ControlKind::Frame, p.parent, p.caption), p.l, p.t, p.w, p.h);
        c.visible = false;
        add(c);
    }

    // Row-by-row builders for the panels' inner controls.
    std::string parent;
    int row = 0;
    auto item = [&](std::string name, ControlKind kind, std::string caption = {}) {
        Control c = make(std::move(name), kind, parent, std::move(caption));
        c.row = row;
        return c;
    };
    auto button = [&](std::string name, std::string caption, int span = 1) {
        Control c = item(std::move(name), ControlKind::Button, std::move(caption));
        c.rowSpan = span;
        add(c);
    };
    auto label = [&](std::string name, std::string caption, bool greek = false) {
        Control c = item(std::move(name), ControlKind::Label, std::move(caption));
        c.greek = greek;
        add(c);
    };
    auto text = [&](std::string name, std::string caption = {}, bool readOnly = false) {
        Control c = item(std::move(name), ControlKind::Text, std::move(caption));
        c.readOnly = readOnly;
        add(c);
    };
    auto box = [&](std::string name, int span, bool readOnly = true) {
        Control c = item(std::move(name), ControlKind::Text);
        c.multiline = true;
        c.rowSpan = span;
        c.readOnly = readOnly;
        add(c);
    };
    auto list = [&](std::string name, std::string caption, int span) {
        Control c = item(std::move(name), ControlKind::List, std::move(caption));
        c.rowSpan = span;
        add(c);
    };
    auto check = [&](std::string name, std::string caption, bool visible = true) {
        Control c = item(std::move(name), ControlKind::Check, std::move(caption));
        c.visible = visible;
        add(c);
    };
    // A line beside a panel's verdict, written by the program (app/panel_conveniences.cpp).
    auto besideLine = [&](std::string name, bool visible = true) {
        Control c = item(std::move(name), ControlKind::Label);
        c.beside = true;
        c.visible = visible;
        add(c);
    };
    auto scroll = [&](std::string name, bool visible) {
        Control c = item(std::move(name), ControlKind::Scroll);
        c.minValue = 0;
        c.maxValue = 20;
        c.value = 4;  // the histogram's own margin
        c.visible = visible;
        add(c);
    };

    // Chi-square test.
    parent = "Frame3";
    row = 0;
    button("Command1", "Start");
    static const char* const chi2Captions[] = {
        "Numero di classi in cui suddividere l'intervallo:", "Valore Medio:", "Deviazione Standard:",
        "Valore minimo:", "Valore massimo:", "Ampiezza dell'intervallo:", "Numero di Dati:",
        "Limite Inferiore di Specifica:", "Limite Superiore di Specifica:"};
    for (int i = 0; i <= 8; ++i) {
        row = i + 1;
        text(ctl("Text1", i), chi2Captions[i], i >= 1 && i <= 6);
    }
    row = 10;
    list("List2(0)", "Frequenze:", 4);
    list("List2(1)", "", 4);
    row = 14;
    text("Text1(9)", "Risultato del test:   CHI2=", true);
    check("Check1", "Grafico", false);
    row = 15;
    text("Text1(11)", "Gradi di libertà:", true);
    scroll("HScroll1", false);
    row = 16;
    box("Text1(10)", 4);
    row = 20;
    besideLine(kPChi2);

    // W test.
    parent = "Frame4";
    row = 0;
    button("Command2", "Start");
    row = 1;
    text("Text2(0)", "Valore del W:", true);
    row = 2;
    text("Text2(1)", "Livello di Probabilità (%):");
    label("Label4(2)", "99, 98, 95 90, 50");
    row = 3;
    text("Text2(3)", "Valore Limite di W:", true);
    row = 4;
    box("Text2(2)", 3);
    row = 7;
    besideLine(kPW);

    // D' test.
    parent = "Frame5";
    row = 0;
    button("Command3", "Start");
    row = 1;
    text("Text3(0)", "Valore di D':", true);
    row = 2;
    text("Text3(2)", "Numero di Dati", true);
    row = 3;
    box("Text3(1)", 4);
    row = 7;
    besideLine(kPDPrimo);

    // Skewness and kurtosis.
    parent = "Frame6";
    row = 0;
    button("Command4", "Start");
    row = 1;
    label("Label6(13)", "Numero di dati =");
    text("Text4(0)", "", true);
    row = 2;
    label("Label6(3)", "g1 =", true);
    text("Text4(1)", "", true);
    label("Label6(7)", "(b1=g1\xC2\xB2)", true);
    row = 3;
    label("Label6(4)", "g2 =", true);
    text("Text4(2)", "", true);
    label("Label6(8)", "(b2=g2+3)", true);
    row = 4;
    label("Label6(9)", "g1", true);
    label("Label6(11)", "Limite al 99%=");
    text("Text4(3)", "", true);
    row = 5;
    label("Label6(10)", "g2", true);
    label("Label6(12)", "Limite al 99%=");
    text("Text4(4)", "", true);
    row = 6;
    box("Text4(5)", 4);
    row = 10;
    box("Text4(6)", 5);
    row = 15;
    check("Check2", "Distributions Charts");
    check("Check3", "Gamma1 e 2  Tables");
    row = 16;
    besideLine(kPGamma1);
    row = 17;
    besideLine(kPGamma2);

    // Johnson family selection.
    parent = "Frame7";
    row = 0;
    button("Command5", "Start");
    static const char* const johnsonCaptions[] = {
        "Numero di dati =", "Numero di classi:", "Limite Inf.di Specifica:", "Limite Sup.di Specifica:",
        "Indice Inf.di Qualità:", "Indice Sup.di Qualità:", "b1 =", "b2 ="};
    for (int i = 0; i <= 7; ++i) {
        row = i + 1;
        label(ctl("Label7", i), johnsonCaptions[i], i >= 6);
        text(ctl("Text5", i), "", i == 0 || i == 4 || i == 5);
    }
    row = 9;
    label("Label7(8)", "Distrib. JOHNSON scelta:");
    box("Text5(8)", 2);
    row = 11;
    {
        Control c = item("Label7(9)", ControlKind::Label, "Fare prima l'Analisi di Asimmetria e Curtosi");
        c.color = {255, 0, 0};
        c.hasColor = true;
        c.rowSpan = 2;
        add(c);
    }

    // Johnson SB.
    parent = "Frame8";
    static const char* const sbCaptions[] = {
        "Inserire il valore EPS (VALORE MINIMO che può assumere la distribuzione):",
        "Se si conosce, inserire il valore LAM ( RANGE MASSIMOche può assumere la distribuzione):",
        "Valore calcolato di ETA:", "Valore calcolato di GAM:", "Area% fuori il limite di Spec. Inferiore:",
        "Area% fuori il limite di Spec.Superiore:"};
    for (int i = 0; i <= 5; ++i) {
        row = i;
        label(ctl("Label8", i), sbCaptions[i]);
        text(ctl("Text6", i), "", i >= 2);
    }
    row = 6;
    label("Label9", "Calcola e Grafica la Distribuzione");
    row = 7;
    {
        // Under it (the sub-panel is too narrow for the two side by side): ε
        // and λ estimated from the values, "Stima ε e λ".
        Control c = item("Command9", ControlKind::Button, "Stima e e l");
        c.greekWords = {1, 3};
        add(c);
    }
    row = 8;
    // Where a fit the sub-panel cannot make is refused (a λ that leaves no
    // room for the curve, data without spread), or its shares are not shown
    // (limits not ordered); empty otherwise. Each sub-panel has one.
    auto avviso = [&](const char* name) {
        Control c = item(name, ControlKind::Label);
        c.color = {255, 0, 0};
        c.hasColor = true;
        c.rowSpan = 2;
        add(c);
    };
    avviso("Label8(6)");

    // Johnson SU.
    parent = "Frame9";
    row = 0;
    label("Label10(3)", "Consultare le Tabelle in funzione di                                        e");
    row = 1;
    {
        Control c = item("Label10(0)", ControlKind::Label, "e");  // a root sign in the mathematical font
        c.mathSymbol = true;
        add(c);
    }
    label("Label10(1)", "b1 =", true);
    text("Text7(0)", "", true);
    row = 2;
    label("Label10(2)", "b2 =", true);
    text("Text7(1)", "", true);
    row = 3;
    check("Check4", "Tabelle");
    label("Label10(8)", "g", true);
    label("Label10(9)", "h", true);
    {
        // Beside the tables: the solver of γ and η, "Calcola γ e η".
        Control c = item("Command8", ControlKind::Button, "Calcola g e h");
        c.greekWords = {1, 3};
        add(c);
    }
    row = 4;
    label("Label10(4)", "Inserire il valore di       trovato in Tabella:        ");
    label("Label10(5)", "g", true);
    text("Text7(2)");
    row = 5;
    label("Label10(6)", "Inserire il valore di       trovato in Tabella:        ");
    label("Label10(7)", "h", true);
    text("Text7(3)");
    row = 6;
    label("Label10(10)", "Valore calcolato per");
    label("Label10(11)", "l:", true);
    text("Text7(4)", "", true);
    row = 7;
    label("Label10(12)", "Valore calcolato per");
    label("Label10(13)", "e:", true);
    text("Text7(5)", "", true);
    row = 8;
    label("Label10(14)", "Area% fuori il limite di Spec. Inferiore:");
    text("Text7(6)", "", true);
    row = 9;
    label("Label10(15)", "Area% fuori il limite di Spec. Superiore:");
    text("Text7(7)", "", true);
    row = 10;
    label("Label11", "Calcola e Grafica la Distribuzione");
    row = 11;
    avviso("Label10(16)");  // an η that is not positive

    // Johnson SL.
    parent = "Frame10";
    row = 0;
    label("Label12(0)",
          "Se si conosce, inserire il valore di       (VALORE MINIMO che può assumere la distribuzione):");
    label("Label12(5)", "e", true);
    text("Text8(0)");
    row = 1;
    label("Label12(1)", "Valore calcolato per");
    label("Label12(3)", "h:", true);
    text("Text8(1)", "", true);
    row = 2;
    label("Label12(2)", "Valore calcolato per");
    label("Label12(4)", "g:", true);
    text("Text8(2)", "", true);
    row = 3;
    label("Label12(6)", "Area% fuori il limite di Spec. Inferiore:");
    text("Text8(3)", "", true);
    row = 4;
    label("Label12(7)", "Area% fuori il limite di Spec. Superiore:");
    text("Text8(4)", "", true);
    row = 5;
    label("Label13", "Calcola e Grafica la Distribuzione");
    row = 6;
    avviso("Label12(8)");

    // Confidence limits.
    parent = "Frame11";
    row = 0;
    button("Command6",
           "Calcola i Limiti di Confidenza nel caso di distribuzione NORMALE        o prossima alla Normalità", 2);
    row = 2;
    button("Command7",
           "Calcola i Limiti di Confidenza nel caso di distribuzione JOHNSON     SIMMETRICA a \"campana\"", 2);
    struct LabelText { const char* label; const char* caption; const char* text; bool readOnly; bool greek; };
    auto pairs = [&](std::initializer_list<LabelText> items) {
        for (const LabelText& lt : items) {
            label(lt.label, lt.caption, lt.greek);
            if (lt.text) text(lt.text, "", lt.readOnly);
        }
    };
    row = 4;
    pairs({{"Label14(5)", "Livello di Confidenza %", "Text9(0)", false, false}});
    row = 5;
    pairs({{"Label14(8)", "Area % nei Limiti di Confidenza", "Text9(9)", false, false}});
    row = 6;
    pairs({{"Label14(1)", "Valore Medio", "Text9(1)", true, false}});
    // The limits of the mean and of the standard deviation may be typed over:
    // the chart of the limits draws its shifted curves from them as they read.
    row = 7;
    pairs({{"Label14(6)", "Oscillazione del Valore Medio", "Text9(2)", false, false}});
    text("Text9(3)");
    row = 8;
    pairs({{"Label14(0)", "Numero di dati ", "Text9(6)", true, false}});
    row = 9;
    pairs({{"Label14(2)", "Deviazione Standard", "Text9(4)", true, false}});
    row = 10;
    pairs({{"Label14(7)", "Deviazione Standard MAX", "Text9(5)", false, false}});
    row = 11;
    pairs({{"Label14(23)", "Distribuzione Johnson scelta:", nullptr, true, false}});
    row = 12;
    pairs({{"Label14(17)", "b1 =", "Text9(17)", true, true}, {"Label14(18)", "b2 =", "Text9(18)", true, true}});
    row = 13;
    pairs({{"Label14(19)", "e =", "Text9(19)", true, true}, {"Label14(21)", "l =", "Text9(20)", true, true}});
    row = 14;
    pairs({{"Label14(20)", "g =", "Text9(21)", true, true}, {"Label14(22)", "h =", "Text9(22)", true, true}});
    row = 15;
    pairs({{"Label14(13)", "Limiti di Confidenza Bilaterali", nullptr, true, false},
           {"Label14(9)", "Inferiore ", "Text9(10)", true, false},
           {"Label14(10)", "Superiore", "Text9(11)", true, false}});
    row = 16;
    pairs({{"Label14(14)", "Limiti di Confidenza Unilaterali", nullptr, true, false},
           {"Label14(15)", "Inferiore ", "Text9(15)", true, false},
           {"Label14(16)", "Superiore", "Text9(16)", true, false}});
    row = 17;
    pairs({{"Label14(3)", "Limite Inf. di Specifica = ", "Text9(7)", false, false}});
    row = 18;
    pairs({{"Label14(4)", "Limite Sup. di Specifica = ", "Text9(8)", false, false}});
    row = 19;
    pairs({{"Label14(11)", "Aree % fuori i Limiti di Specifica", nullptr, true, false}});
    row = 20;
    pairs({{"Label14(12)", "Inferiore                   Superiore", "Text9(12)", true, false}});
    text("Text9(13)", "", true);
    row = 21;
    box("Text9(14)", 4);
    row = 25;
    check("Check5", "Grafica le distribuzioni", false);
    scroll("HScroll2", false);
    row = 26;
    {
        Control c = item(kAvvisoNormalita, ControlKind::Label);
        c.beside = true;
        c.visible = false;  // while no test on these data has rejected normality
        c.color = {190, 0, 0};
        c.hasColor = true;
        c.rowSpan = 2;
        add(c);
    }

    // Start values of the fields.
    for (const char* name : {"Text2(1)", "Text9(0)", "Text9(9)"}) f.controls_[f.index_.at(name)].text = "95";
}

}  // namespace orva
