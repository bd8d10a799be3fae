// "Johnson_SU": a page of the tables of γ or η by β2 and √β1.
#include "charts/page_layout.h"
#include "charts/reference_pages.h"
#include "core/numeric.h"
#include "tables/su_tables.h"

namespace orva {

void DisegnaPaginaSU(ChartSurface& s, int number, float width, float height) {
    s.Pulisci();
    const SuTablePage p = suTablePage(number);
    const int within = p.number - p.first + 1;  // 1..4
    const std::string parameter = p.eta ? "η" : "γ";
    std::vector<std::string> notes{
        p.eta ? "Valori di η, per √β1 positivo o negativo."
              : "Valori di γ per √β1 positivo (asimmetria a destra); per √β1 negativo γ cambia segno.",
        "Calcolati dal programma risolvendo le equazioni dei momenti della SU (Johnson, 1949).",
        "Caselle vuote: punti fuori dalla regione SU (β2 non oltre la linea log-normale)."};
    const float y = page::heading(s, 0, width, 100,
                                  "Johnson SU: " + parameter + " in funzione di β2 e √β1 — pagina " +
                                      std::to_string(within) + " di 4",
                                  notes);

    page::Table t;
    t.widths.push_back(850);
    t.header.push_back("β2");
    for (const double rb1 : p.radiciBeta1) {
        t.widths.push_back(810);
        t.header.push_back(patternText(rb1, 1));
    }
    t.left = 60;
    t.top = y + 330;
    t.points = 7.5f;
    for (std::size_t r = 0; r < p.beta2.size(); ++r) {
        std::vector<std::string> row{patternText(p.beta2[r], 1)};
        for (const std::optional<double>& v : p.values[r]) row.push_back(v ? patternText(*v, 3) : "");
        t.rows.push_back(std::move(row));
    }
    t.rowHeight = std::min(300.0f, (height - 450 - t.top - t.headerHeight) / 45.0f);
    page::drawTable(s, t);
    page::text(s, t.columnLeft(1) + (t.width() - t.widths[0]) / 2, t.top - 230, "√β1", page::kBodyPoints, true,
               TextAlign::Centre);

    // Where the group goes on: the page before and after, by their buttons.
    const std::string rows = within % 2 ? "β2 fino a 9" : "β2 da 9.5 a 100";
    const std::string columns = within <= 2 ? "√β1 da 0.0 a 1.0" : "√β1 da 1.1 a 2.0";
    std::string next = within < 4 ? "segue a pagina " + std::to_string(within + 1) + " (pulsante " + parameter +
                                        " /" + std::to_string(within + 1) + ")"
                                  : "fine della tabella di " + parameter;
    page::text(s, width / 2, height - 330, columns + ", " + rows + "; " + next, page::kNotePoints, false,
               TextAlign::Centre, width - 200);
}

}  // namespace orva
