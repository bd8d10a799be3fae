// "Piano delle Distribuzioni": two charts of the plane of β1 (across) and β2
// (down). The first divides it as the Johnson family selection does; the
// second marks where common distributions lie.
#include <algorithm>
#include <cmath>
#include <functional>

#include "charts/johnson_plane.h"
#include "charts/page_layout.h"
#include "charts/reference_pages.h"
#include "core/numeric.h"
#include "johnson/su_solver.h"

namespace orva {

namespace {

// Pearson's type III line, where the gamma distributions lie: β2 = 3 + 1.5·β1.
double lineaGamma(double b1) { return 3 + 1.5 * b1; }

const Rgb kBeta{250, 235, 180}, kGamma{0, 0, 200};

// A row of the legend: a swatch (or a line) and its text.
void voceLegenda(ChartSurface& s, float x, float y, Rgb color, const std::string& label, bool isLine = false,
                 bool dashed = false) {
    if (isLine) page::line(s, x, y + 80, x + 300, y + 80, color, 20, dashed);
    else s.fillRect(x, y, x + 300, y + 160, color);
    page::text(s, x + 380, y, label, page::kNotePoints);
}

}  // namespace

void DisegnaPaginaFamiglie(ChartSurface& s, float width, float height) {
    s.Pulisci();
    page::heading(s, 0, width, 100, "Piano β1 – β2 delle distribuzioni",
                  {"β1 in orizzontale, β2 verso il basso; linee e aree calcolate dal programma."});
    const float left = 800, chartWidth = width - left - 350;
    // Each chart: its title, the β1 labels, the chart, its legend.
    const float chartHeight = (height - 700) / 2 - 1650;

    // First chart: the families of the Johnson system as the selection divides them.
    const float top1 = 1300;
    page::text(s, width / 2, top1 - 600, "Regioni delle famiglie di Johnson", page::kBodyPoints, true,
               TextAlign::Centre);
    const BetaPlane a{s, left, top1, chartWidth, chartHeight};
    drawJohnsonRegions(a);
    a.point(0, 3, "normale");
    float ly = top1 + chartHeight + 200;
    voceLegenda(s, left, ly, kPlaneImpossible, "area impossibile: β2 < β1 + 1");
    voceLegenda(s, left, ly + 210, kPlaneSB, "SB (limitata)");
    voceLegenda(s, left, ly + 420, kPlaneSL,
                "SL: banda fra β2 = " + patternText(5 / 2.62, 3) + "·β1 + 3 e β2 = " + patternText(5 / 2.55, 3) +
                    "·β1 + 3 (scelta della famiglia)");
    voceLegenda(s, left, ly + 630, kPlaneSU, "SU (illimitata)");
    voceLegenda(s, left + chartWidth / 2, ly, kPlaneLogNormal, "linea log-normale (Johnson 1949)", true, true);

    // Second chart: where common distributions lie.
    const float top2 = top1 + chartHeight + 1650;
    page::text(s, width / 2, top2 - 600, "Dove si trovano alcune distribuzioni", page::kBodyPoints, true,
               TextAlign::Centre);
    const BetaPlane b{s, left, top2, chartWidth, chartHeight};
    b.area([&](double) { return b.beta2Min; }, bordoImpossibile, kPlaneImpossible);
    b.area(bordoImpossibile, lineaGamma, kBeta);
    b.curve(lineaGamma, kGamma, 20, false);
    b.curve(Beta2LogNormale, kPlaneLogNormal, 20, true);
    b.axes();
    page::text(s, b.x(3.2), b.y(2.4), "Area impossibile", page::kNotePoints, true, TextAlign::Centre);
    page::text(s, b.x(2.6), b.y(5.0), "Beta", page::kBodyPoints, true, TextAlign::Centre);
    b.point(0, 1.8, "uniforme");
    b.point(0, 3, "normale");
    b.point(4, 9, "esponenziale", true);
    for (const int nu : {5, 6, 8, 10}) b.point(0, 3 + 6.0 / (nu - 4), "t, ν = " + std::to_string(nu));
    ly = top2 + chartHeight + 200;
    voceLegenda(s, left, ly, kPlaneImpossible, "area impossibile");
    voceLegenda(s, left, ly + 210, kBeta, "beta: fra l'area impossibile e la linea gamma");
    voceLegenda(s, left, ly + 420, kGamma, "gamma: β2 = 3 + 1.5·β1 (Pearson III)", true);
    voceLegenda(s, left, ly + 630, kPlaneLogNormal, "log-normale", true, true);
    s.fillRect(left + chartWidth / 2 + 105, ly + 35, left + chartWidth / 2 + 195, ly + 125, page::kInk);
    page::text(s, left + chartWidth / 2 + 380, ly, "t di Student: β1 = 0, β2 = 3 + 6/(ν − 4)", page::kNotePoints);
}

}  // namespace orva
