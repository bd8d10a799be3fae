// "CHI2 Values": the chi-square points by degrees of freedom and tail
// probability, a sketch of the density with the tail the table refers to,
// and a worked example.
#include <boost/math/distributions/chi_squared.hpp>
#include <cmath>

#include "charts/page_layout.h"
#include "charts/reference_pages.h"
#include "core/numeric.h"
#include "tables/chi_square_table.h"

namespace orva {

namespace {

// A point of the table: three decimals from 0.1 up, three significant
// figures below, and below 0.01 in the notation of the printed tables,
// 0.0⁴393 for 0.0000393 (the raised digit counts the zeros after the point).
std::string testoChi2(double v) {
    if (v >= 0.1) return patternText(v, 3);
    if (v >= 0.01) return patternText(v, 4);
    int zeros = 0;
    double scaled = v;
    while (scaled < 0.1) {
        scaled *= 10;
        ++zeros;
    }
    static const char* const superscript[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    const long digits = std::lround(scaled * 1000);  // three significant figures
    return "0.0" + std::string(superscript[zeros % 10]) + std::to_string(digits);
}

// The density of chi-square with 5 degrees of freedom and its upper 5% tail,
// in the box (x0, y0)-(x1, y1).
void schizzo(ChartSurface& s, float x0, float y0, float x1, float y1) {
    const int df = 5;
    const boost::math::chi_squared dist(df);
    const double xMax = 16, yMax = 0.16;
    const double q = chi2Point(df, 0.05);
    auto px = [&](double x) { return static_cast<float>(x0 + (x1 - x0) * x / xMax); };
    auto py = [&](double y) { return static_cast<float>(y1 - (y1 - y0) * y / yMax); };
    std::vector<std::pair<float, float>> tail{{px(q), py(0)}};
    for (double x = q; x <= xMax; x += 0.1) tail.emplace_back(px(x), py(boost::math::pdf(dist, x)));
    tail.emplace_back(px(xMax), py(0));
    s.fillPolygon(tail, {120, 160, 220});
    s.setPen(15);
    s.moveTo(px(0), py(0));
    for (double x = 0.1; x <= xMax; x += 0.1) s.LineaA(px(x), py(boost::math::pdf(dist, x)), page::kInk);
    s.setPen(0);
    page::line(s, x0, y1, x1, y1, page::kInk);
    page::line(s, px(q), y1, px(q), y1 + 60, page::kInk);
    page::text(s, px(q), y1 + 70, "χ²", page::kNotePoints, true, TextAlign::Centre);
    page::text(s, px(q + 3.0), py(0.045), "P", page::kNotePoints, true, TextAlign::Centre);
}

}  // namespace

void DisegnaPaginaChi2(ChartSurface& s, float width, float height) {
    s.Pulisci();
    const std::vector<int> degrees = chi2Degrees();

    page::Table t;
    t.left = 150;
    t.widths.push_back(520);
    t.header.push_back("ν");
    for (const double p : kChi2TailProbabilities) {
        t.widths.push_back(705);
        t.header.push_back(page::probabilityText(p));
    }
    for (const int df : degrees) {
        std::vector<std::string> row{std::to_string(df)};
        for (const double p : kChi2TailProbabilities) row.push_back(testoChi2(chi2Point(df, p)));
        t.rows.push_back(std::move(row));
    }

    page::text(s, t.left, 100, "Valori del χ²", page::kTitlePoints, true);
    page::text(s, t.left, 390, "Il valore di χ² che è superato con probabilità P, per ν gradi di libertà.",
               page::kNotePoints);
    page::text(s, t.left, 560, "Calcolati dal programma con Boost.Math (funzione gamma incompleta inversa).",
               page::kNotePoints);
    t.top = 960;
    t.headerHeight = 240;
    t.points = 7;
    t.rowHeight = (height - 60 - t.top - t.headerHeight) / static_cast<float>(t.rows.size());
    page::drawTable(s, t);
    page::text(s, t.columnLeft(1) + (t.width() - t.widths[0]) / 2, t.top - 210, "probabilità P", page::kNotePoints,
               true, TextAlign::Centre);

    // Beside the table: the sketch and the example.
    const float x0 = t.left + t.width() + 200, x1 = width - 120;
    schizzo(s, x0, 900, x1, 2100);
    const std::string example = patternText(chi2Point(10, 0.05), 3);
    const std::string limit = patternText(chi2Point(5, 0.05), 3);
    const float w = x1 - x0;
    float y = 2500;
    auto line = [&](const std::string& text, bool bold = false) {
        page::text(s, x0, y, text, page::kNotePoints, bold, TextAlign::Left, w);
        y += 180;
    };
    line("P è l'area a destra", true);
    line("del valore tabulato.", true);
    line("(qui ν = 5, P = 0.05:");
    line("χ² = " + limit + ")");
    y += 150;
    line("Esempio", true);
    line("ν = 10, P = 0.05:");
    line("χ² = " + example + ".");
    line("Un campione normale");
    line("dà un χ² maggiore");
    line("di " + example + " una volta");
    line("su venti.");
    y += 150;
    line("Test del CHI2:", true);
    line("ν = gradi di libertà");
    line("del pannello; il");
    line("limite al 95% è nella");
    line("colonna P = 0.05.");
    y += 150;
    line("Cifre piccole:", true);
    line("0.0⁴393 = 0.0000393");
}

}  // namespace orva
