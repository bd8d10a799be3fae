// The catalogue of the capability window's controls, in the order the window
// and the report show them.
#include "app/capability_controls.h"
#include "app/forms.h"

namespace orva {

namespace capacita {

std::string field(const char* array, int index) { return std::string(kWindow) + "." + ctl(array, index); }

}  // namespace capacita

void buildCapabilityCatalogue(Forms& f) {
    using namespace capacita;
    Control window;
    window.name = kWindow;
    window.kind = ControlKind::Window;
    window.caption = kCaption;
    window.width = 19500;  // twips: 1300 by 840 pixels at 96 dpi
    window.height = 12600;
    window.exists = false;
    window.visible = false;
    f.add(window);

    auto add = [&](std::string name, ControlKind kind, std::string caption, bool readOnly = true) {
        Control c;
        c.name = std::move(name);
        c.kind = kind;
        c.parent = kWindow;
        c.caption = std::move(caption);
        c.readOnly = readOnly;
        f.add(c);
    };
    auto fields = [&](const char* array, std::initializer_list<const char*> captions, const std::string& prefix = {}) {
        int i = 0;
        for (const char* caption : captions) add(field(array, i++), ControlKind::Text, prefix + caption);
    };

    const char* const inputs[] = {"Limite inferiore di specifica (LSL):", "Limite superiore di specifica (USL):",
                                  "Valore nominale (facoltativo):", "Livello di confidenza %:"};
    for (int i = 0; i < kInputs; ++i) add(field(kInput, i), ControlKind::Text, inputs[i], false);
    add(kCalcola, ControlKind::Button, "Calcola");
    add(kOutcomeField, ControlKind::Text, "Esito:");

    fields(kSummary, {"Numero di dati N:", "Media:", "Deviazione standard globale (N - 1):",
                      "Deviazione standard entro (media delle escursioni mobili / 1.128):"});
    fields(kIndexArray, {"Cp:", "Intervallo di confidenza di Cp:", "CPL:", "CPU:", "Cpk:",
                         "Intervallo di confidenza di Cpk:", "Pp:", "Intervallo di confidenza di Pp:", "PPL:", "PPU:",
                         "Ppk:", "Intervallo di confidenza di Ppk:", "Cpm:"});
    fields(kPpmArray, {"PPM osservati sotto LSL:", "PPM osservati sopra USL:", "PPM osservati totali:",
                       "PPM attesi (globale) sotto LSL:", "PPM attesi (globale) sopra USL:",
                       "PPM attesi (globale) totali:", "PPM attesi (entro) sotto LSL:", "PPM attesi (entro) sopra USL:",
                       "PPM attesi (entro) totali:"});
    fields(kNormalityArray, {"Anderson-Darling A²:", "A*² corretto per N:", "p-value:", "Esito del test:"});
    const std::initializer_list<const char*> johnson = {
        "famiglia:", "ε:", "λ:", "γ:", "η:", "z della ricerca:", "p-value di Anderson-Darling dei dati trasformati:",
        "PPM attesi sotto LSL:", "PPM attesi sopra USL:", "PPM attesi totali:", "Pp (metodo dei percentili):",
        "Ppk (metodo dei percentili):", "nota:"};
    fields(kAutomatic, johnson, "Johnson automatica, ");
    fields(kPanel, johnson, "Johnson del pannello, ");
    f.setText(field(kInput, kConfidence), "95");
}

}  // namespace orva
