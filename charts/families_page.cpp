// "Piano delle Distribuzioni": two charts of the plane of β1 (across) and β2
// (down). The first divides it as the Johnson family selection does; the
// second marks where common distributions lie.
#include <algorithm>
#include <cmath>
#include <functional>

#include "charts/page_layout.h"
#include "charts/reference_pages.h"
#include "core/numeric.h"
#include "johnson/su_solver.h"

namespace orva {

namespace {

constexpr double kBeta1Max = 4.5, kBeta2Min = 1, kBeta2Max = 13;

// The family selection's lines: the edge of the impossible area β2 = β1 + 1,
// and the SL band between β2 = (5/2.62)·β1 + 3 and β2 = (5/2.55)·β1 + 3.
double bordoImpossibile(double b1) { return b1 + 1; }
double bandaSLInferiore(double b1) { return 5 / 2.62 * b1 + 3; }
double bandaSLSuperiore(double b1) { return 5 / 2.55 * b1 + 3; }
// Pearson's type III line, where the gamma distributions lie: β2 = 3 + 1.5·β1.
double lineaGamma(double b1) { return 3 + 1.5 * b1; }

const Rgb kImpossible{200, 200, 200}, kSB{190, 215, 240}, kSL{245, 170, 80}, kSU{200, 235, 195},
    kBeta{250, 235, 180}, kLogNormal{210, 0, 0}, kGamma{0, 0, 200};

struct Chart {
    ChartSurface& s;
    float left, top, width, height;

    float x(double b1) const { return left + static_cast<float>(b1 / kBeta1Max) * width; }
    float y(double b2) const {
        return top + static_cast<float>((b2 - kBeta2Min) / (kBeta2Max - kBeta2Min)) * height;
    }
    // The polygon under β2 = upper(β1) and above β2 = lower(β1), across the chart.
    void area(const std::function<double(double)>& upper, const std::function<double(double)>& lower,
              Rgb color) const {
        std::vector<std::pair<float, float>> corners;
        for (int k = 0; k <= 90; ++k) {
            const double b1 = kBeta1Max * k / 90;
            corners.emplace_back(x(b1), y(std::clamp(upper(b1), kBeta2Min, kBeta2Max)));
        }
        for (int k = 90; k >= 0; --k) {
            const double b1 = kBeta1Max * k / 90;
            corners.emplace_back(x(b1), y(std::clamp(lower(b1), kBeta2Min, kBeta2Max)));
        }
        s.fillPolygon(corners, color);
    }
    void curve(const std::function<double(double)>& f, Rgb color, float width, bool dashed) const {
        s.setPen(width, dashed);
        bool started = false;
        for (int k = 0; k <= 180; ++k) {
            const double b1 = kBeta1Max * k / 180, b2 = f(b1);
            if (b2 > kBeta2Max) break;
            if (!started) s.moveTo(x(b1), y(b2));
            else s.LineaA(x(b1), y(b2), color);
            started = true;
        }
        s.setPen(0);
    }
    void point(double b1, double b2, const std::string& label, bool labelLeft = false) const {
        const float px = x(b1), py = y(b2);
        s.fillRect(px - 45, py - 45, px + 45, py + 45, page::kInk);
        page::text(s, labelLeft ? px - 110 : px + 110, py - 85, label, page::kNotePoints, false,
                   labelLeft ? TextAlign::Right : TextAlign::Left);
    }
    void axes() const {
        s.setPen(0);
        page::line(s, left, top, left + width, top, page::kInk);
        page::line(s, left, top, left, top + height, page::kInk);
        page::line(s, left + width, top, left + width, top + height, page::kRule);
        page::line(s, left, top + height, left + width, top + height, page::kRule);
        for (int k = 0; k <= 9; ++k) {
            const double b1 = k * 0.5;
            page::line(s, x(b1), top, x(b1), top - (k % 2 ? 50 : 90), page::kInk);
            if (k % 2 == 0) page::text(s, x(b1), top - 290, std::to_string(k / 2), page::kNotePoints, false,
                                       TextAlign::Centre);
        }
        page::text(s, left + width, top - 300, "β1", page::kBodyPoints, true, TextAlign::Right);
        for (int b2 = 1; b2 <= 13; ++b2) {
            page::line(s, left - 70, y(b2), left, y(b2), page::kInk);
            page::text(s, left - 110, y(b2) - 85, std::to_string(b2), page::kNotePoints, false, TextAlign::Right);
        }
        page::text(s, left - 110, top + height + 60, "β2", page::kBodyPoints, true, TextAlign::Right);
    }
};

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
    const Chart a{s, left, top1, chartWidth, chartHeight};
    auto top = [](double) { return kBeta2Min; };
    auto bottom = [](double) { return kBeta2Max; };
    a.area(top, bordoImpossibile, kImpossible);
    a.area(bordoImpossibile, bandaSLInferiore, kSB);
    a.area(bandaSLInferiore, bandaSLSuperiore, kSL);
    a.area(bandaSLSuperiore, bottom, kSU);
    a.curve(Beta2LogNormale, kLogNormal, 20, true);
    a.axes();
    page::text(s, a.x(3.2), a.y(2.4), "Area impossibile", page::kNotePoints, true, TextAlign::Centre);
    page::text(s, a.x(2.3), a.y(5.6), "SB", page::kBodyPoints, true, TextAlign::Centre);
    page::text(s, a.x(1.2), a.y(9.5), "SU", page::kBodyPoints, true, TextAlign::Centre);
    page::line(s, a.x(3.6), a.y(bandaSLInferiore(3.6)) - 20, a.x(3.3), a.y(8.0), page::kInk);
    page::text(s, a.x(3.3), a.y(8.0) - 260, "SL", page::kBodyPoints, true, TextAlign::Centre);
    a.point(0, 3, "normale");
    float ly = top1 + chartHeight + 200;
    voceLegenda(s, left, ly, kImpossible, "area impossibile: β2 < β1 + 1");
    voceLegenda(s, left, ly + 210, kSB, "SB (limitata)");
    voceLegenda(s, left, ly + 420, kSL,
                "SL: banda fra β2 = " + patternText(5 / 2.62, 3) + "·β1 + 3 e β2 = " + patternText(5 / 2.55, 3) +
                    "·β1 + 3 (scelta della famiglia)");
    voceLegenda(s, left, ly + 630, kSU, "SU (illimitata)");
    voceLegenda(s, left + chartWidth / 2, ly, kLogNormal, "linea log-normale (Johnson 1949)", true, true);

    // Second chart: where common distributions lie.
    const float top2 = top1 + chartHeight + 1650;
    page::text(s, width / 2, top2 - 600, "Dove si trovano alcune distribuzioni", page::kBodyPoints, true,
               TextAlign::Centre);
    const Chart b{s, left, top2, chartWidth, chartHeight};
    b.area(top, bordoImpossibile, kImpossible);
    b.area(bordoImpossibile, lineaGamma, kBeta);
    b.curve(lineaGamma, kGamma, 20, false);
    b.curve(Beta2LogNormale, kLogNormal, 20, true);
    b.axes();
    page::text(s, b.x(3.2), b.y(2.4), "Area impossibile", page::kNotePoints, true, TextAlign::Centre);
    page::text(s, b.x(2.6), b.y(5.0), "Beta", page::kBodyPoints, true, TextAlign::Centre);
    b.point(0, 1.8, "uniforme");
    b.point(0, 3, "normale");
    b.point(4, 9, "esponenziale", true);
    for (const int nu : {5, 6, 8, 10}) b.point(0, 3 + 6.0 / (nu - 4), "t, ν = " + std::to_string(nu));
    ly = top2 + chartHeight + 200;
    voceLegenda(s, left, ly, kImpossible, "area impossibile");
    voceLegenda(s, left, ly + 210, kBeta, "beta: fra l'area impossibile e la linea gamma");
    voceLegenda(s, left, ly + 420, kGamma, "gamma: β2 = 3 + 1.5·β1 (Pearson III)", true);
    voceLegenda(s, left, ly + 630, kLogNormal, "log-normale", true, true);
    s.fillRect(left + chartWidth / 2 + 105, ly + 35, left + chartWidth / 2 + 195, ly + 125, page::kInk);
    page::text(s, left + chartWidth / 2 + 380, ly, "t di Student: β1 = 0, β2 = 3 + 6/(ν − 4)", page::kNotePoints);
}

}  // namespace orva
