#include "charts/control_chart.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "capability/figure_text.h"
#include "charts/chart_text.h"

namespace orva {

namespace {

// Room inside an area, in twips: the title above, the limits' names at the
// right, the point numbers below.
constexpr float kTitleRoom = 300, kLabelRoom = 1500, kAxisRoom = 330, kLeftRoom = 250;
constexpr float kMarker = 30;  // half the side of a failing point's square
constexpr float kDot = 15;     // half the side of a point's square, where every point has room

struct Plot {
    float left, top, right, bottom;
    double lo, hi;
    std::size_t points;

    float x(std::size_t i) const {
        return left + (static_cast<float>(i) + 0.5f) / static_cast<float>(points) * (right - left);
    }
    float y(double v) const { return static_cast<float>(bottom - (v - lo) / (hi - lo) * (bottom - top)); }
};

// The points as drawn: all of them where they fit, else the extremes of each
// pixel column, joined in file order.
void drawPoints(ChartSurface& chart, const Plot& plot, const std::vector<double>& v, std::size_t first) {
    const std::size_t n = v.size() - first;
    const auto columns = static_cast<std::size_t>(std::max(1.0f, (plot.right - plot.left) / kTwipsPerPixel));
    bool started = false;
    auto to = [&](float x, double value) {
        if (!started) chart.Sposta(x, plot.y(value));
        else chart.LineaA(x, plot.y(value), kControlPointColour);
        started = true;
    };
    if (n <= columns) {
        const bool dots = n * 4 <= columns;
        for (std::size_t i = 0; i < n; ++i) {
            const double value = v[first + i];
            if (std::isnan(value)) {
                started = false;
                continue;
            }
            to(plot.x(i), value);
            if (dots) {
                const float x = plot.x(i), y = plot.y(value);
                chart.fillRect(x - kDot, y - kDot, x + kDot, y + kDot, kControlPointColour);
                chart.Sposta(x, y);
            }
        }
        return;
    }
    for (std::size_t c = 0; c < columns; ++c) {
        const std::size_t from = first + n * c / columns, end = first + n * (c + 1) / columns;
        double lo = INFINITY, hi = -INFINITY, head = NAN, tail = NAN;
        for (std::size_t i = from; i < end; ++i) {
            if (std::isnan(v[i])) continue;
            if (std::isnan(head)) head = v[i];
            tail = v[i];
            lo = std::min(lo, v[i]);
            hi = std::max(hi, v[i]);
        }
        if (std::isnan(head)) {
            started = false;
            continue;
        }
        const float x = plot.left + (static_cast<float>(c) + 0.5f) / static_cast<float>(columns) * (plot.right - plot.left);
        to(x, head);
        chart.Sposta(x, plot.y(lo));
        chart.LineaA(x, plot.y(hi), kControlPointColour);
        chart.Sposta(x, plot.y(tail));
    }
}

void horizontal(ChartSurface& chart, const Plot& plot, double v, Rgb colour, const std::string& label) {
    chart.Sposta(plot.left, plot.y(v));
    chart.LineaA(plot.right, plot.y(v), colour);
    chart.Sposta(plot.right + 80, plot.y(v) - kTextHeight / 2);
    chart.Scrivi(label);
}

std::string centreName(ChartPair pair, ChartKind kind) {
    if (kind == ChartKind::Location) return pair == ChartPair::IndividualsMovingRange ? "X̄" : "X̿";
    switch (pair) {
        case ChartPair::XbarR: return "R̄";
        case ChartPair::XbarS: return "S̄";
        case ChartPair::IndividualsMovingRange: return "MR̄";
    }
    return {};
}

}  // namespace

std::string locationTitle(ChartPair pair) {
    return pair == ChartPair::IndividualsMovingRange ? "Carta dei valori singoli (I)" : "Carta delle medie (X̄)";
}

std::string spreadTitle(ChartPair pair) {
    switch (pair) {
        case ChartPair::XbarR: return "Carta delle escursioni (R)";
        case ChartPair::XbarS: return "Carta delle deviazioni standard (S)";
        case ChartPair::IndividualsMovingRange: return "Carta delle escursioni mobili (MR)";
    }
    return {};
}

void drawControlSeries(ChartSurface& chart, const ChartArea& area, const ControlChart& c, ChartKind kind,
                       std::size_t first) {
    const ChartSeries& s = kind == ChartKind::Location ? c.location : c.spread;
    const ChartLines& l = s.lines;
    chart.Sposta(area.left + kLeftRoom, area.top);
    chart.Scrivi(kind == ChartKind::Location ? locationTitle(c.pair) : spreadTitle(c.pair));
    if (first >= s.points.size()) return;

    Plot plot{area.left + kLeftRoom, area.top + kTitleRoom, area.right - kLabelRoom, area.bottom - kAxisRoom,
              std::min(l.lcl, l.centre), std::max(l.ucl, l.centre), s.points.size() - first};
    for (std::size_t i = first; i < s.points.size(); ++i) {
        if (std::isnan(s.points[i])) continue;
        plot.lo = std::min(plot.lo, s.points[i]);
        plot.hi = std::max(plot.hi, s.points[i]);
    }
    const double pad = plot.hi > plot.lo ? 0.06 * (plot.hi - plot.lo) : std::max(1.0, std::abs(plot.hi));
    plot.lo -= pad;
    plot.hi += pad;
    chart.Riquadro(plot.left, plot.top, plot.right, plot.bottom);

    // The point numbers: round steps from the first shown.
    const double count = static_cast<double>(plot.points);
    const double step = std::max(1.0, std::round(niceStep(count, 8)));
    for (double k = std::ceil((static_cast<double>(first) + 1) / step) * step; k <= static_cast<double>(first) + count;
         k += step) {
        const float x = plot.x(static_cast<std::size_t>(k) - 1 - first);
        chart.Linea(x, plot.bottom, x, plot.bottom + 60);
        const std::string label = std::to_string(static_cast<long>(k));
        chart.Sposta(x - textWidth(label) / 2, plot.bottom + 90);
        chart.Scrivi(label);
    }

    drawPoints(chart, plot, s.points, first);
    // The lines over the points, so that dense points do not hide them.
    horizontal(chart, plot, l.ucl, kControlLimitColour, "UCL " + significantText(l.ucl, 6));
    horizontal(chart, plot, l.centre, kControlCentreColour, centreName(c.pair, kind) + " " + significantText(l.centre, 6));
    horizontal(chart, plot, l.lcl, kControlLimitColour, "LCL " + significantText(l.lcl, 6));

    // Every failing point, its tests' numbers above it where the label
    // before leaves room (the window lists them all).
    std::map<long, std::string> tests;
    for (const ChartFailure& f : c.failures) {
        if (f.chart != kind || f.point <= static_cast<long>(first)) continue;
        std::string& t = tests[f.point];
        t += (t.empty() ? "" : ",") + std::to_string(f.test);
    }
    auto at = [&](long point) {
        return std::pair(plot.x(static_cast<std::size_t>(point) - 1 - first),
                         plot.y(s.points[static_cast<std::size_t>(point) - 1]));
    };
    for (const auto& [point, label] : tests) {
        const auto [x, y] = at(point);
        chart.fillRect(x - kMarker, y - kMarker, x + kMarker, y + kMarker, kControlFailureColour);
    }
    float labelsEnd = -INFINITY;
    for (const auto& [point, label] : tests) {
        const auto [x, y] = at(point);
        const float width = textWidth(label);
        if (x - width / 2 < labelsEnd) continue;
        chart.Sposta(x - width / 2, y - kMarker - kTextHeight);
        chart.Scrivi(label, kControlFailureColour);
        labelsEnd = x + width / 2 + kCharWidth;
    }
}

void drawControlCharts(const ControlChart& c, ChartSurface& chart) {
    chart.Pulisci();
    const float w = chart.LarghezzaGrafici(), h = chart.AltezzaGrafici();
    const float margin = 120;
    drawControlSeries(chart, {margin, margin, w - margin, h / 2}, c, ChartKind::Location);
    drawControlSeries(chart, {margin, h / 2 + margin, w - margin, h - margin}, c, ChartKind::Spread);
}

}  // namespace orva
