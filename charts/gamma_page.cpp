// "Tabella Gamma1 e 2": the percentage points of γ1 (up to n = 1000) and of
// γ2 (up to n = 5000) for normal samples, side by side.
#include <algorithm>
#include <cmath>

#include "charts/page_layout.h"
#include "charts/reference_pages.h"
#include "core/numeric.h"
#include "tables/moment_points.h"

namespace orva {

namespace {

// The largest difference between these 1% points and those of the table the
// skewness and kurtosis panel judges with, at its sample sizes.
double scostamentoTabellaPannello(std::span<const MomentPointsRow> rows) {
    double largest = 0;
    for (const PuntiPannello& p : puntiTabellaPannello())
        for (const MomentPointsRow& r : rows)
            if (r.n == p.n)
                largest = std::max({largest, std::fabs(r.gamma1[1] - p.gamma1), std::fabs(r.gamma2[0] - p.lower2),
                                    std::fabs(r.gamma2[3] - p.upper2)});
    return largest;
}

}  // namespace

void DisegnaPaginaGamma(ChartSurface& s, float width, float height) {
    s.Pulisci();
    const std::span<const MomentPointsRow> rows = momentPointsTable();
    const SimulationInfo sim = momentSimulation();
    double largestError = 0;
    for (const MomentPointsRow& r : rows) {
        for (const double e : r.gamma2StandardErrors) largestError = std::max(largestError, e);
        if (r.n <= kGamma1LargestSize)
            for (const double e : r.gamma1StandardErrors) largestError = std::max(largestError, e);
    }

    std::vector<std::string> notes = {
        "γ1 = m3 / m2^1.5 e γ2 = m4 / m2² − 3, momenti centrali del campione (divisore n), come nel pannello."};
    for (std::string& line : page::simulationNotes(sim.samplesPerSize, sim.seed, largestError, 3))
        notes.push_back(std::move(line));
    const float y = page::heading(s, 0, width, 120, "Punti percentuali di γ1 e γ2 per campioni normali", notes);

    page::Table g1, g2;
    g1.widths = {650, 820, 820};
    g1.header = {"n", "5%", "1%"};
    g2.widths = {650, 930, 930, 930, 930};
    g2.header = {"n", "1% inf.", "5% inf.", "5% sup.", "1% sup."};
    const float gap = 400;
    g1.left = (width - g1.width() - gap - g2.width()) / 2;
    g2.left = g1.left + g1.width() + gap;
    for (const MomentPointsRow& r : rows) {
        if (r.n <= kGamma1LargestSize)
            g1.rows.push_back({std::to_string(r.n), patternText(r.gamma1[0], 3), patternText(r.gamma1[1], 3)});
        g2.rows.push_back({std::to_string(r.n), patternText(r.gamma2[0], 3), patternText(r.gamma2[1], 3),
                           patternText(r.gamma2[2], 3), patternText(r.gamma2[3], 3)});
    }
    g1.top = g2.top = y + 480;
    g1.rowHeight = g2.rowHeight =
        std::min(300.0f, (height - 700 - g2.top - g2.headerHeight) / static_cast<float>(g2.rows.size()));
    page::drawTable(s, g1);
    page::drawTable(s, g2);
    page::text(s, g1.left + g1.width() / 2, y + 120, "γ1: punti superiori", page::kBodyPoints, true,
               TextAlign::Centre, g1.width());
    page::text(s, g2.left + g2.width() / 2, y + 120, "γ2: punti inferiori e superiori", page::kBodyPoints, true,
               TextAlign::Centre, g2.width());

    // Under the γ1 table, where its rows end: how to read the two tables, and
    // how far the panel's own table of 1% points lies from these.
    const std::string scarto = patternText(scostamentoTabellaPannello(rows), 3);
    float note = g1.bottom() + 200;
    for (const std::string& line :
         {std::string("γ1 è simmetrica:"), std::string("i punti inferiori"), std::string("sono gli stessi"),
          std::string("con il segno meno."), std::string(), std::string("Il test del pannello"),
          std::string("usa i punti all'1%"), std::string("(livello 99%) della"), std::string("tabella di Pearson"),
          std::string("e Hartley, che"), std::string("differiscono da"), std::string("questi al più di"),
          scarto + "."}) {
        page::text(s, g1.left, note, line, page::kNotePoints, false, TextAlign::Left, g1.width());
        note += 175;
    }
}

}  // namespace orva
