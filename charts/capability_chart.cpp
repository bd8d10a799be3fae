#include "charts/capability_chart.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "capability/figure_text.h"
#include "charts/chart_text.h"
#include "charts/value_axis.h"

namespace orva {

namespace {

// Room around the plot, in twips: the legend above, the value axis below.
constexpr float kLeft = 500, kRight = 500, kTop = 1350, kBottom = 650;
constexpr float kLegendRow = 240;
// Points of each curve across the plot.
constexpr int kCurvePoints = 600;

class Plot {
public:
    Plot(ChartSurface& chart, double lo, double hi, double top)
        : chart_(chart), lo_(lo), hi_(hi), top_(top),
          x0_(kLeft), x1_(chart.LarghezzaGrafici() - kRight), yBase_(chart.AltezzaGrafici() - kBottom),
          yTop_(kTop) {}

    float x(double v) const { return static_cast<float>(x0_ + (v - lo_) / (hi_ - lo_) * (x1_ - x0_)); }
    // A density as a height, clipped at the top of the plot.
    float y(double density) const {
        return static_cast<float>(yBase_ - std::min(density / top_, 1.0) * (yBase_ - yTop_));
    }
    float left() const { return x0_; }
    float right() const { return x1_; }
    float base() const { return yBase_; }
    float top() const { return yTop_; }
    bool inside(double v) const { return v >= lo_ && v <= hi_; }
    double lo() const { return lo_; }
    double hi() const { return hi_; }

    void curve(const Rgb& colour, double from, double to, const auto& density) {
        from = std::max(from, lo_);
        to = std::min(to, hi_);
        if (!(from < to)) return;
        bool started = false;
        for (int i = 0; i <= kCurvePoints; ++i) {
            const double v = from + (to - from) * i / kCurvePoints;
            const double d = density(v);
            if (!std::isfinite(d)) continue;
            if (!started) chart_.Sposta(x(v), y(d));
            else chart_.LineaA(x(v), y(d), colour);
            started = true;
        }
    }

    // A vertical line at v with its label on a flag at the top: to the right
    // of the line, or to its left where the label would leave the plot.
    void marker(double v, const Rgb& colour, const std::string& label, float drop) {
        const float at = x(v);
        const float flagY = yTop_ - 120 + drop;
        chart_.Sposta(at, yBase_);
        chart_.LineaA(at, flagY, colour);
        const float width = textWidth(label);
        const bool toTheLeft = at + 60 + width > x1_ + kRight - 50;
        chart_.LineaA(toTheLeft ? at - 60 : at + 60, flagY, colour);
        chart_.Sposta(toTheLeft ? at - 60 - width : at + 60, flagY - 200);
        chart_.Scrivi(label);
    }

private:
    ChartSurface& chart_;
    double lo_, hi_, top_;
    float x0_, x1_, yBase_, yTop_;
};

double normalDensity(double v, double mean, double sigma) {
    const double u = (v - mean) / sigma;
    return std::exp(-0.5 * u * u) / (sigma * std::sqrt(2 * std::numbers::pi));
}

std::string limitLabel(const char* name, double v) { return std::string(name) + " " + significantText(v, 6); }

}  // namespace

void drawCapabilityChart(const CapabilityStudy& s, ChartSurface& chart) {
    chart.Pulisci();
    const double mean = s.sigmas.mean, sigma = s.sigmas.overall;
    const double n = static_cast<double>(s.n);

    // The values and the normal curve's body set the range; a limit or the
    // target joins it when it lies within one data range of it, otherwise it
    // is named at the edge.
    const StudyClasses& c = s.classes;
    const double classesEnd = c.low + c.width * static_cast<double>(c.counts.size());
    double lo = std::min(c.low, mean - 3.5 * sigma), hi = std::max(classesEnd, mean + 3.5 * sigma);
    const double reach = hi - lo;
    struct Line {
        double v;
        const char* name;
        Rgb colour;
    };
    std::vector<Line> lines;
    if (s.limits.lsl) lines.push_back({*s.limits.lsl, "LSL", kCapabilityLimitColour});
    if (s.limits.usl) lines.push_back({*s.limits.usl, "USL", kCapabilityLimitColour});
    if (s.limits.target) lines.push_back({*s.limits.target, "Nominale", kCapabilityTargetColour});
    for (const Line& l : lines) {
        if (l.v >= lo - reach && l.v <= hi + reach) {
            lo = std::min(lo, l.v);
            hi = std::max(hi, l.v);
        }
    }
    const double pad = 0.04 * (hi - lo);
    lo -= pad;
    hi += pad;

    // Heights: the histogram as a density, so that it and the curves share a
    // scale; room for the highest of bars and curves (a Johnson density that
    // rises without bound at an end of its range is cut at three times the
    // highest bar).
    double bars = 0;
    for (const long count : c.counts) bars = std::max(bars, static_cast<double>(count) / (n * c.width));
    double top = std::max(bars, normalDensity(mean, mean, sigma));
    if (s.johnson) {
        for (int i = 0; i <= kCurvePoints; ++i) {
            const double d = johnsonPdf(s.johnson->params, lo + (hi - lo) * i / kCurvePoints);
            if (std::isfinite(d)) top = std::max(top, std::min(d, 3 * bars));
        }
    }
    top *= 1.08;
    Plot plot(chart, lo, hi, top);

    chart.Linea(plot.left(), plot.base(), plot.right(), plot.base());
    for (std::size_t j = 0; j < c.counts.size(); ++j) {
        const double from = c.low + static_cast<double>(j) * c.width;
        chart.Riquadro(plot.x(from), plot.base(), plot.x(from + c.width),
                       plot.y(static_cast<double>(c.counts[j]) / (n * c.width)));
    }

    drawValueAxis(chart, lo, hi, plot.base(), [&](double v) { return plot.x(v); });

    plot.curve(kCapabilityNormalColour, mean - 4.5 * sigma, mean + 4.5 * sigma,
               [&](double v) { return normalDensity(v, mean, sigma); });
    if (s.johnson)
        plot.curve(kCapabilityJohnsonColour, lo, hi, [&](double v) { return johnsonPdf(s.johnson->params, v); });

    float drop = 0;
    for (const Line& l : lines) {
        const std::string label = limitLabel(l.name, l.v);
        if (plot.inside(l.v)) {
            plot.marker(l.v, l.colour, label, drop);
            drop += 230;  // the next label one row lower, so that close lines stay readable
        } else {
            // Far away: named at the edge it lies beyond, with an arrow.
            const bool left = l.v < plot.lo();
            const std::string text = left ? "← " + label : label + " →";
            chart.Sposta(left ? plot.left() : plot.right() - textWidth(text), plot.top() - 350 + drop);
            chart.Scrivi(text);
            drop += 230;
        }
    }

    // The legend, above the plot.
    float row = 60;
    auto legend = [&](const Rgb& colour, const std::string& text, bool box) {
        const float y = row + 100;
        if (box) {
            chart.Riquadro(plot.left(), y + 60, plot.left() + 300, y - 60);
        } else {
            chart.Sposta(plot.left(), y);
            chart.LineaA(plot.left() + 300, y, colour);
        }
        chart.Sposta(plot.left() + 400, row);
        chart.Scrivi(text);
        row += kLegendRow;
    };
    std::string histogram = "Istogramma dei dati (N = " + std::to_string(s.n);
    if (c.outside > 0) histogram += "; " + std::to_string(c.outside) + " valori estremi fuori scala";
    legend({}, histogram + ")", true);
    legend(kCapabilityNormalColour,
           "Normale: media " + significantText(mean, 6) + ", σ globale " + significantText(sigma, 4), false);
    if (s.johnson)
        legend(kCapabilityJohnsonColour,
               "Johnson " + std::string(johnsonFamilyName(s.johnson->params.family)) + " automatica (z = " +
                   fixedText(*s.johnson->z, 2) + ", p = " + fixedText(s.johnson->ad->p, 3) + ")",
               false);
}

}  // namespace orva
