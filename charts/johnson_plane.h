// The plane of β1 (across) and β2 (down) with the regions of the Johnson
// family selection, as the reference page of the families draws it and the
// window "Stabilità della scelta" draws its cloud of resamples over it.
#pragma once

#include <functional>
#include <string>

#include "charts/chart_surface.h"

namespace orva {

// The family selection's lines: the edge of the impossible area β2 = β1 + 1,
// and the SL band between β2 = (5/2.62)·β1 + 3 and β2 = (5/2.55)·β1 + 3.
double bordoImpossibile(double b1);
double bandaSLInferiore(double b1);
double bandaSLSuperiore(double b1);

inline constexpr Rgb kPlaneImpossible{200, 200, 200}, kPlaneSB{190, 215, 240}, kPlaneSL{245, 170, 80},
    kPlaneSU{200, 235, 195}, kPlaneLogNormal{210, 0, 0};

// A rectangle of the surface showing β1 from 0 to beta1Max and β2 from
// beta2Min to beta2Max, in twips.
struct BetaPlane {
    ChartSurface& s;
    float left, top, width, height;
    double beta1Max = 4.5, beta2Min = 1, beta2Max = 13;

    float x(double b1) const { return left + static_cast<float>(b1 / beta1Max) * width; }
    float y(double b2) const { return top + static_cast<float>((b2 - beta2Min) / (beta2Max - beta2Min)) * height; }
    bool inside(double b1, double b2) const {
        return b1 >= 0 && b1 <= beta1Max && b2 >= beta2Min && b2 <= beta2Max;
    }
    // The polygon under β2 = upper(β1) and above β2 = lower(β1), across the plane.
    void area(const std::function<double(double)>& upper, const std::function<double(double)>& lower,
              Rgb color) const;
    void curve(const std::function<double(double)>& f, Rgb color, float width, bool dashed) const;
    // A labelled point, its label at the right (or at the left).
    void point(double b1, double b2, const std::string& label, bool labelLeft = false) const;
    // The frame, the ticks and labels of β1 above and of β2 at the left.
    void axes() const;
};

// The regions of the family selection (impossible area, SB, the SL band,
// SU), the log-normal line, the axes and the regions' names.
void drawJohnsonRegions(const BetaPlane& plane);

}  // namespace orva
