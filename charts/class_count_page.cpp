// "N_of_cells": the recommended number of classes by number of observations.
#include "charts/page_layout.h"
#include "charts/reference_pages.h"
#include "tables/class_count_table.h"

namespace orva {

void DisegnaPaginaClassi(ChartSurface& s, float width, float height) {
    s.Pulisci();
    float y = page::heading(s, 0, width, 150, "Numero di classi consigliato",
                            {"per una distribuzione di frequenza di N osservazioni",
                             "fino a 1000 osservazioni: la tabella di riferimento;",
                             "oltre: una classe in più a ogni raddoppio di N.",
                             "È il numero che il programma propone all'apertura del file."});
    page::Table t;
    t.widths = {2300, 1100};
    t.left = 400;
    t.top = y + 120;
    t.header = {"Osservazioni (N)", "Classi"};
    t.band = 0;
    std::vector<ClassCountBand> bands = classCountBands();
    std::size_t reference = 0;  // rows of the reference table: up to 1000 observations
    for (const ClassCountBand& b : bands) {
        t.rows.push_back({std::to_string(b.from) + " – " + std::to_string(b.to), std::to_string(b.classes)});
        if (b.to <= 1000) reference = t.rows.size();
    }
    t.rowHeight = std::min(230.0f, (height - 150 - t.top - t.headerHeight) / static_cast<float>(t.rows.size()));
    page::drawTable(s, t);
    // The reference table ends at 1000 observations: a rule and a word where
    // the program's own continuation begins.
    const float split = t.top + t.headerHeight + t.rowHeight * static_cast<float>(reference);
    page::line(s, t.left, split, t.left + t.width(), split, page::kInk, 20);
    page::text(s, t.left + t.width() + 120, split - 80, "oltre 1000:", page::kNotePoints);
    page::text(s, t.left + t.width() + 120, split + 90, "regola del programma", page::kNotePoints);
}

}  // namespace orva
