#include "charts/johnson_plane.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "capability/figure_text.h"
#include "charts/page_layout.h"
#include "charts/value_axis.h"
#include "johnson/su_solver.h"

namespace orva {

double bordoImpossibile(double b1) { return b1 + 1; }
double bandaSLInferiore(double b1) { return 5 / 2.62 * b1 + 3; }
double bandaSLSuperiore(double b1) { return 5 / 2.55 * b1 + 3; }

void BetaPlane::area(const std::function<double(double)>& upper, const std::function<double(double)>& lower,
                     Rgb color) const {
    std::vector<std::pair<float, float>> corners;
    for (int k = 0; k <= 90; ++k) {
        const double b1 = beta1Max * k / 90;
        corners.emplace_back(x(b1), y(std::clamp(upper(b1), beta2Min, beta2Max)));
    }
    for (int k = 90; k >= 0; --k) {
        const double b1 = beta1Max * k / 90;
        corners.emplace_back(x(b1), y(std::clamp(lower(b1), beta2Min, beta2Max)));
    }
    s.fillPolygon(corners, color);
}

void BetaPlane::curve(const std::function<double(double)>& f, Rgb color, float penWidth, bool dashed) const {
    s.setPen(penWidth, dashed);
    bool started = false;
    for (int k = 0; k <= 180; ++k) {
        const double b1 = beta1Max * k / 180, b2 = f(b1);
        if (b2 > beta2Max) break;
        if (!started) s.moveTo(x(b1), y(b2));
        else s.LineaA(x(b1), y(b2), color);
        started = true;
    }
    s.setPen(0);
}

void BetaPlane::point(double b1, double b2, const std::string& label, bool labelLeft) const {
    const float px = x(b1), py = y(b2);
    s.fillRect(px - 45, py - 45, px + 45, py + 45, page::kInk);
    page::text(s, labelLeft ? px - 110 : px + 110, py - 85, label, page::kNotePoints, false,
               labelLeft ? TextAlign::Right : TextAlign::Left);
}

void BetaPlane::axes() const {
    s.setPen(0);
    page::line(s, left, top, left + width, top, page::kInk);
    page::line(s, left, top, left, top + height, page::kInk);
    page::line(s, left + width, top, left + width, top + height, page::kRule);
    page::line(s, left, top + height, left + width, top + height, page::kRule);
    // β1: a tick every half unit up to 5 (every round step beyond), a label
    // on every other one; β2: a tick and a label every unit up to a span of 12.
    const double step1 = beta1Max <= 5 ? 0.5 : niceStep(beta1Max, 9);
    for (int k = 0; k * step1 <= beta1Max + 1e-9; ++k) {
        const double b1 = k * step1;
        page::line(s, x(b1), top, x(b1), top - (k % 2 ? 50 : 90), page::kInk);
        if (k % 2 == 0)
            page::text(s, x(b1), top - 290, significantText(b1, 6), page::kNotePoints, false, TextAlign::Centre);
    }
    page::text(s, left + width, top - 300, "β1", page::kBodyPoints, true, TextAlign::Right);
    const double step2 = beta2Max - beta2Min <= 12 ? 1 : niceStep(beta2Max - beta2Min, 12);
    for (double b2 = std::ceil(beta2Min / step2) * step2; b2 <= beta2Max + 1e-9; b2 += step2) {
        page::line(s, left - 70, y(b2), left, y(b2), page::kInk);
        page::text(s, left - 110, y(b2) - 85, significantText(b2, 6), page::kNotePoints, false, TextAlign::Right);
    }
    page::text(s, left - 110, top + height + 60, "β2", page::kBodyPoints, true, TextAlign::Right);
}

void drawJohnsonRegions(const BetaPlane& a) {
    ChartSurface& s = a.s;
    auto top = [&](double) { return a.beta2Min; };
    auto bottom = [&](double) { return a.beta2Max; };
    a.area(top, bordoImpossibile, kPlaneImpossible);
    a.area(bordoImpossibile, bandaSLInferiore, kPlaneSB);
    a.area(bandaSLInferiore, bandaSLSuperiore, kPlaneSL);
    a.area(bandaSLSuperiore, bottom, kPlaneSU);
    a.curve(Beta2LogNormale, kPlaneLogNormal, 20, true);
    a.axes();
    // The names where they stand on the plane of β1 up to 4.5 and β2 from 1
    // to 13, moved with the plane's scales when it shows more.
    const double scale1 = a.beta1Max / 4.5, scale2 = (a.beta2Max - a.beta2Min) / 12;  // both 1 on that plane
    auto b1 = [&](double v) { return v * scale1; };
    auto b2 = [&](double v) { return a.beta2Min + (v - 1) * scale2; };
    page::text(s, a.x(b1(3.2)), a.y(b2(2.4)), "Area impossibile", page::kNotePoints, true, TextAlign::Centre);
    page::text(s, a.x(b1(2.3)), a.y(b2(5.6)), "SB", page::kBodyPoints, true, TextAlign::Centre);
    page::text(s, a.x(b1(1.2)), a.y(b2(9.5)), "SU", page::kBodyPoints, true, TextAlign::Centre);
    page::line(s, a.x(b1(3.6)), a.y(bandaSLInferiore(b1(3.6))) - 20, a.x(b1(3.3)), a.y(b2(8.0)), page::kInk);
    page::text(s, a.x(b1(3.3)), a.y(b2(8.0)) - 260, "SL", page::kBodyPoints, true, TextAlign::Centre);
}

}  // namespace orva
