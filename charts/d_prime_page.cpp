// "D' Values": the percentage points of D' by sample size, on two facing
// pages, with how they were obtained and how to read them.
#include <algorithm>

#include "charts/page_layout.h"
#include "charts/reference_pages.h"
#include "core/numeric.h"
#include "tables/d_prime_table.h"

namespace orva {

namespace {

page::Table tabella(std::span<const DPrimeRow> rows, float left, float pageWidth) {
    page::Table t;
    t.widths.push_back(800);
    t.header.push_back("n");
    for (const double p : kDPrimeProbabilities) {
        t.widths.push_back(820);
        t.header.push_back(page::probabilityText(p));
    }
    t.left = left + (pageWidth - t.width()) / 2;
    t.band = 1;
    t.points = 8.5f;
    t.padding = 50;
    for (const DPrimeRow& r : rows) {
        std::vector<std::string> row{std::to_string(r.n)};
        for (const double v : r.points) row.push_back(patternText(v, 1));
        t.rows.push_back(std::move(row));
    }
    return t;
}

}  // namespace

void DisegnaPaginaDPrimo(ChartSurface& s, float width, float height) {
    s.Pulisci();
    const std::span<const DPrimeRow> rows = dPrimeTable();
    const SimulationInfo sim = dPrimeSimulation();
    double largestError = 0;
    for (const DPrimeRow& r : rows)
        for (const double e : r.standardErrors) largestError = std::max(largestError, e);

    const float half = width / 2;
    const std::size_t split = (rows.size() + 1) / 2;
    std::vector<std::string> notes = {
        "D' = T / S,  T = Σ (i − (n+1)/2)·X(i) sui dati ordinati,  S = √Σ(X − media)², come nel test del D'.",
        "Punto P: il valore sotto il quale D' cade con probabilità P."};
    for (std::string& line : page::simulationNotes(sim.samplesPerSize, sim.seed, largestError, 2))
        notes.push_back(std::move(line));
    const float y = page::heading(s, 0, half, 150,
                                  "Punti percentuali di D' per campioni da una distribuzione normale", notes);
    // The right-hand page continues the table; its heading says how to read it.
    page::heading(s, half, half, 150, "Punti percentuali di D' (segue)",
                  {"Il campione non è normale al livello α (a due code) se D' è minore",
                   "del punto P = α/2 o maggiore del punto P = 1 − α/2.",
                   "Per valori di n fra due righe si interpola linearmente."});

    page::Table left = tabella(rows.first(split), 0, half);
    page::Table right = tabella(rows.subspan(split), half, half);
    left.top = right.top = y + 350;
    left.headerHeight = right.headerHeight = 300;
    left.rowHeight = right.rowHeight =
        std::min(680.0f, (height - 500 - left.top - left.headerHeight) / static_cast<float>(split));
    page::drawTable(s, left);
    page::drawTable(s, right);
    for (const page::Table* t : {&left, &right})
        page::text(s, t->columnLeft(1) + (t->width() - t->widths[0]) / 2, t->top - 200, "probabilità P",
                   page::kNotePoints, true, TextAlign::Centre);

    // The fold between the two pages, and the page numbers.
    page::line(s, half, 100, half, height - 100, page::kRule, 15);
    page::text(s, half / 2, height - 330, "1", page::kNotePoints, false, TextAlign::Centre);
    page::text(s, half + half / 2, height - 330, "2", page::kNotePoints, false, TextAlign::Centre);
}

}  // namespace orva
