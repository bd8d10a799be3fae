/*
 * Builds and draws the capability sixpack. sixpackData runs the control chart on the study's
 * values with the grouping of its within-σ estimate, and keeps the values of at most the last
 * kSixpackLastSubgroups subgroups. drawCapabilitySixpack then clears the surface, writes the page
 * title and splits the rest into two columns of three panels. Each panel helper takes a ChartArea,
 * writes its title through panelBox, sets the Box scales and draws through the surface's current
 * point, which Sposta sets without recording a command. sixpackData must come first, since drawing
 * reads its chart, lastValues and the study's sorted values.
 */
#include "charts/capability_sixpack.h"

#include <algorithm>
#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <numbers>
#include <string>

#include "capability/figure_text.h"
#include "charts/chart_text.h"
#include "charts/control_chart.h"
#include "core/fault.h"

namespace orva {

namespace {

// kMargin is the page margin and the gap between the two columns; kTitleRoom is the height kept
// above a panel's box for its title, and above the grid for the page title.
constexpr float kMargin = 120, kTitleRoom = 300;
// Each curve is sampled at kCurvePoints + 1 evenly spaced values, from the box's x0 to its x1
// inclusive.
constexpr int kCurvePoints = 200;
constexpr float kDot = 25;  // half the side of a value's square

// A panel's plot box and its scales: values across, and `lo`..`hi` up.
struct Box {
    // Twip edges of the plot area; the x0..x1 and y0..y1 scales below start at 0..1 from panelBox
    // and each panel overwrites them.
    float left, top, right, bottom;
    double x0, x1, y0, y1;
    // Linear map from x0..x1 to left..right; for example left 100, right 1100, x0 0, x1 10 puts v
    // = 5 at 600.
    float x(double v) const { return static_cast<float>(left + (v - x0) / (x1 - x0) * (right - left)); }
    // y0 maps to bottom and y1 to top, because the surface's y grows downwards.
    float y(double v) const { return static_cast<float>(bottom - (v - y0) / (y1 - y0) * (bottom - top)); }
};

// The title of a panel at its top, and the box below it, with room for the
// axis labels at the left and below.
Box panelBox(ChartSurface& chart, const ChartArea& a, const std::string& title, float leftRoom = 250) {
    // The title always starts 250 twips in from the area's left edge, whatever leftRoom is. Below
    // the box, 330 twips are kept for the ticks at bottom + 60 and the labels at bottom + 90.
    chart.Sposta(a.left + 250, a.top);
    chart.Scrivi(title);
    return Box{a.left + leftRoom, a.top + kTitleRoom, a.right - 150, a.bottom - 330, 0, 1, 0, 1};
}

void pad(double& lo, double& hi, double share) {
    // When the range has no width, the pad is share of max(1, |hi|), so a constant range still
    // opens up: lo = hi = 50 with share 0.03 gives 48.5..51.5.
    const double d = hi > lo ? share * (hi - lo) : std::max(1.0, std::abs(hi)) * share;
    lo -= d;
    hi += d;
}

// Round values along the bottom of a box.
void valueAxis(ChartSurface& chart, const Box& b) {
    // About five ticks, the first on the smallest multiple of step at or above x0: x0 8.3, x1 12.1
    // gives step 1 and ticks at 9, 10, 11 and 12.
    const double step = niceStep(b.x1 - b.x0, 5);
    const int decimals = stepDecimals(step);
    for (double v = std::ceil(b.x0 / step) * step; v <= b.x1; v += step) {
        const float x = b.x(v);
        chart.Linea(x, b.bottom, x, b.bottom + 60);
        // A tick reached by repeated addition lands within half a step of zero only through
        // rounding, so it is printed as exactly 0.
        const std::string label = fixedText(std::abs(v) < step / 2 ? 0.0 : v, decimals);
        chart.Sposta(x - textWidth(label) / 2, b.bottom + 90);
        chart.Scrivi(label);
    }
}

void vertical(ChartSurface& chart, const Box& b, double v, Rgb colour, const std::string& label) {
    // A value outside the box's range draws neither its line nor its label.
    if (v < b.x0 || v > b.x1) return;
    chart.Sposta(b.x(v), b.bottom);
    chart.LineaA(b.x(v), b.top, colour);
    // The label sits 40 twips right of the line, at the box's top.
    chart.Sposta(b.x(v) + 40, b.top);
    chart.Scrivi(label, colour);
}

double density(double v, double mean, double sigma) {
    const double u = (v - mean) / sigma;
    // The normal density; at the mean with σ 2 it is 1/(2·√(2π)), about 0.1995.
    return std::exp(-0.5 * u * u) / (sigma * std::sqrt(2 * std::numbers::pi));
}

void curve(ChartSurface& chart, const Box& b, double mean, double sigma, Rgb colour) {
    for (int i = 0; i <= kCurvePoints; ++i) {
        const double v = b.x0 + (b.x1 - b.x0) * i / kCurvePoints;
        // Heights are capped at y1, so a peak taller than the scale runs along the top edge
        // instead of leaving the box.
        const float y = b.y(std::min(density(v, mean, sigma), b.y1));
        // The first sample only moves the current point, so the curve does not join the previous
        // drawing.
        if (i == 0) chart.Sposta(b.x(v), y);
        else chart.LineaA(b.x(v), y, colour);
    }
}

// The limits and the target that lie near the data join the range of a panel.
void withLimits(const CapabilityLimits& l, double& lo, double& hi) {
    // reach is the span before any limit joins. A limit more than one span beyond either end is
    // left out, so a far limit does not squeeze the data: with lo 10 and hi 12, a USL of 13.5
    // joins but a USL of 20 does not.
    const double reach = hi - lo;
    for (const std::optional<double>& v : {l.lsl, l.usl, l.target}) {
        if (v && *v >= lo - reach && *v <= hi + reach) {
            lo = std::min(lo, *v);
            hi = std::max(hi, *v);
        }
    }
}

void limitLines(ChartSurface& chart, const Box& b, const CapabilityLimits& l) {
    if (l.lsl) vertical(chart, b, *l.lsl, kSixpackLimitColour, "LSL");
    if (l.usl) vertical(chart, b, *l.usl, kSixpackLimitColour, "USL");
    // The target uses the control charts' centre-line colour.
    if (l.target) vertical(chart, b, *l.target, kControlCentreColour, "Nom.");
}

void histogram(ChartSurface& chart, const ChartArea& a, const CapabilityStudy& s) {
    Box b = panelBox(chart, a, "Istogramma di capacità", 150);
    const StudyClasses& c = s.classes;
    const double mean = s.sigmas.mean, wide = std::max(s.sigmas.within, s.sigmas.overall);
    // The value range covers both the classes and ±3.5 of the wider σ, so the flatter curve's
    // tails fit.
    b.x0 = std::min(c.low, mean - 3.5 * wide);
    b.x1 = std::max(c.low + c.width * static_cast<double>(c.counts.size()), mean + 3.5 * wide);
    withLimits(s.limits, b.x0, b.x1);
    pad(b.x0, b.x1, 0.03);
    // Bars are drawn as densities, count / (n · width), so they share one scale with the normal
    // curves: 20 of 100 values in a class 0.5 wide stand 0.4 high.
    const double n = static_cast<double>(s.n);
    // At the mean, the curve of the smaller σ gives the taller peak. y1 is then set 8% above the
    // tallest bar or peak, so nothing touches the top.
    double top = std::max(density(mean, mean, s.sigmas.within), density(mean, mean, s.sigmas.overall));
    for (long count : c.counts) top = std::max(top, static_cast<double>(count) / (n * c.width));
    b.y1 = top * 1.08;
    chart.Linea(b.left, b.bottom, b.right, b.bottom);
    for (std::size_t j = 0; j < c.counts.size(); ++j) {
        const double from = c.low + static_cast<double>(j) * c.width;
        // Riquadro draws each class as an outline from the baseline up to its density.
        chart.Riquadro(b.x(from), b.bottom, b.x(from + c.width), b.y(static_cast<double>(c.counts[j]) / (n * c.width)));
    }
    curve(chart, b, mean, s.sigmas.within, kSixpackWithinColour);
    curve(chart, b, mean, s.sigmas.overall, kSixpackOverallColour);
    limitLines(chart, b, s.limits);
    valueAxis(chart, b);
    // The legend on the title's line, at the right.
    const std::string within = "— σ entro", overall = "— σ globale";
    // The overall label ends flush with the box's right edge, and the within label ends two
    // character widths to its left, on the title's line.
    chart.Sposta(b.right - textWidth(overall), a.top);
    chart.Scrivi(overall, kSixpackOverallColour);
    chart.Sposta(b.right - textWidth(overall) - textWidth(within) - 2 * kCharWidth, a.top);
    chart.Scrivi(within, kSixpackWithinColour);
}

void probabilityPlot(ChartSurface& chart, const ChartArea& a, const CapabilityStudy& s,
                     const std::vector<double>& sorted) {
    // leftRoom 500 leaves space for the percent labels at the box's left.
    Box b = panelBox(chart, a, "Grafico di probabilità normale", 500);
    const boost::math::normal normal;
    const std::size_t n = sorted.size();
    const double count = static_cast<double>(n);
    auto score = [&](std::size_t i) {  // Blom's position of the (i + 1)-th value
        // For N = 20 the first value's position is (1 − 0.375)/20.25 ≈ 0.031, a score of about
        // −1.87.
        return boost::math::quantile(normal, (static_cast<double>(i) + 1 - 0.375) / (count + 0.25));
    };
    b.x0 = sorted.front();
    b.x1 = sorted.back();
    pad(b.x0, b.x1, 0.04);
    // The scale is symmetric and reaches at least ±2.5, so the 1% and 99% lines fit; it widens to
    // the most extreme score when N is large. Then 0.3 is added: with N = 20, ±2.8, so the 0.1%
    // and 99.9% lines (z ≈ ±3.09) are skipped.
    const double reach = std::max(2.5, -score(0)) + 0.3;
    b.y0 = -reach;
    b.y1 = reach;
    chart.Riquadro(b.left, b.top, b.right, b.bottom);
    // Percent lines, named at the left.
    for (double p : {0.1, 1.0, 10.0, 50.0, 90.0, 99.0, 99.9}) {
        const double z = boost::math::quantile(normal, p / 100);
        if (z < b.y0 || z > b.y1) continue;
        chart.Linea(b.left, b.y(z), b.left + 60, b.y(z));
        const std::string label = significantText(p, 3);
        chart.Sposta(b.left - textWidth(label) - 60, b.y(z) - kTextHeight / 2);
        chart.Scrivi(label);
    }
    // The normal of the mean and σ overall: a straight line.
    const double mean = s.sigmas.mean, sigma = s.sigmas.overall;
    // On these axes the normal of mean and σ overall is the line value = mean + σ·z, drawn from
    // the bottom to the top of the scale.
    chart.Sposta(b.x(mean + sigma * b.y0), b.y(b.y0));
    chart.LineaA(b.x(mean + sigma * b.y1), b.y(b.y1), kSixpackOverallColour);

    // The values, a stroke per pixel column from the first of its values to the last.
    const auto columns = static_cast<double>(std::max(1.0f, (b.right - b.left) / kTwipsPerPixel));
    auto columnOf = [&](double v) { return std::floor((v - b.x0) / (b.x1 - b.x0) * columns); };
    const bool few = static_cast<double>(n) <= columns / 2;
    for (std::size_t i = 0; i < n;) {
        std::size_t end = i + 1;
        const double column = columnOf(sorted[i]);
        while (end < n && columnOf(sorted[end]) == column) ++end;
        const float x = b.x(sorted[i]);
        if (few) {
            for (std::size_t k = i; k < end; ++k)
                chart.fillRect(b.x(sorted[k]) - kDot, b.y(score(k)) - kDot, b.x(sorted[k]) + kDot, b.y(score(k)) + kDot,
                               kControlPointColour);
        } else if (end - i == 1) {
            // Without grouping, a lone value in its column is a one-pixel fill.
            chart.fillRect(x, b.y(score(i)), x + kTwipsPerPixel, b.y(score(i)) + kTwipsPerPixel, kControlPointColour);
        } else {
            chart.Sposta(x, b.y(score(i)));
            // For several values in a column, the stroke runs from the first value's point to the
            // last's, keeping both extremes.
            chart.LineaA(b.x(sorted[end - 1]), b.y(score(end - 1)), kControlPointColour);
        }
        i = end;
    }
    valueAxis(chart, b);
    if (s.ad) {
        const std::string text = "Anderson-Darling: A² " + fixedText(s.ad->A2, 3) + ", p " +
                                 (s.ad->p < 0.0001 ? std::string("< 0.0001") : fixedText(s.ad->p, 4));
        chart.Sposta(b.left + 100, b.top + 60);
        chart.Scrivi(text);
    }
}

void capabilityPlot(ChartSurface& chart, const ChartArea& a, const CapabilityStudy& s) {
    // leftRoom 900 leaves space for the row names Entro, Globale and Specifiche.
    Box b = panelBox(chart, a, "Grafico di capacità", 900);
    const double mean = s.sigmas.mean, w = s.sigmas.within, o = s.sigmas.overall;
    b.x0 = mean - 3 * std::max(w, o);
    b.x1 = mean + 3 * std::max(w, o);
    withLimits(s.limits, b.x0, b.x1);
    pad(b.x0, b.x1, 0.05);
    // Three rows from the top: within, overall, the limits LSL to USL.
    const float row = (b.bottom - b.top) / 3;
    auto bar = [&](int r, const char* name, double from, double to, Rgb colour) {
        const float y = b.top + row * (static_cast<float>(r) + 0.5f);
        chart.Sposta(a.left + 250, y - kTextHeight / 2);
        chart.Scrivi(name);
        chart.Sposta(b.x(from), y);
        chart.LineaA(b.x(to), y, colour);
        for (double end : {from, to}) {
            chart.Sposta(b.x(end), y - 80);
            chart.LineaA(b.x(end), y + 80, colour);
        }
    };
    bar(0, "Entro", mean - 3 * w, mean + 3 * w, kSixpackWithinColour);
    bar(1, "Globale", mean - 3 * o, mean + 3 * o, kSixpackOverallColour);
    const CapabilityLimits& l = s.limits;
    // A missing limit ends the specification bar at the box's edge, so a one-sided specification
    // runs off to the open side.
    bar(2, "Specifiche", l.lsl.value_or(b.x0), l.usl.value_or(b.x1), kSixpackLimitColour);
    valueAxis(chart, b);
    // The indices, at the top right.
    const IndexPair& in = s.indices.within;
    const IndexPair& ov = s.indices.overall;
    const std::string lines[] = {
        "Cp " + orDash(in.spread, [](double v) { return fixedText(v, 2); }) + "  Cpk " +
            orDash(in.centred, [](double v) { return fixedText(v, 2); }),
        "Pp " + orDash(ov.spread, [](double v) { return fixedText(v, 2); }) + "  Ppk " +
            orDash(ov.centred, [](double v) { return fixedText(v, 2); })};
    // Cp/Cpk (within) and Pp/Ppk (overall) are set two decimals each, right-aligned 150 twips
    // inside the area, the first on the title's line.
    float y = a.top;
    for (const std::string& text : lines) {
        chart.Sposta(a.right - textWidth(text) - 150, y);
        chart.Scrivi(text);
        y += kTextHeight;
    }
}

void lastSubgroups(ChartSurface& chart, const ChartArea& a, const SixpackData& d) {
    const long size = d.chart.within.subgroups.size;
    // sixpackData keeps whole subgroups, so lastValues divides evenly by size.
    const long shown = static_cast<long>(d.lastValues.size()) / size;
    // total numbers the shown subgroups among all of them.
    const long total = d.chart.within.subgroups.count;
    Box b = panelBox(chart, a, size == 1 ? "Ultimi " + std::to_string(shown) + " valori"
                                         : "Ultimi " + std::to_string(shown) + " sottogruppi");
    const auto [lo, hi] = std::minmax_element(d.lastValues.begin(), d.lastValues.end());
    b.y0 = *lo;
    b.y1 = *hi;
    pad(b.y0, b.y1, 0.08);
    b.x0 = 0;
    // One unit per subgroup, and subgroup k is drawn at k + 0.5, in the middle of its slot.
    b.x1 = static_cast<double>(shown);
    chart.Riquadro(b.left, b.top, b.right, b.bottom);
    for (long k = 0; k < shown; ++k) {
        const double x = static_cast<double>(k) + 0.5;
        double sum = 0;
        for (long j = 0; j < size; ++j) {
            // Subgroup k's values are lastValues[k·size] to lastValues[k·size + size − 1].
            const double v = d.lastValues[static_cast<std::size_t>(k * size + j)];
            sum += v;
            chart.fillRect(b.x(x) - kDot, b.y(v) - kDot, b.x(x) + kDot, b.y(v) + kDot, kControlPointColour);
        }
        // The subgroups' means joined (the values themselves for n = 1).
        const float y = b.y(sum / static_cast<double>(size));
        if (k == 0) chart.Sposta(b.x(x), y);
        else chart.LineaA(b.x(x), y, kControlCentreColour);
    }
    for (long k : {0L, shown - 1}) {
        // The first and last shown subgroups get their 1-based numbers: with 40 subgroups of which
        // 25 are shown, 16 and 40.
        const std::string label = std::to_string(total - shown + k + 1);
        chart.Sposta(b.x(static_cast<double>(k) + 0.5) - textWidth(label) / 2, b.bottom + 90);
        chart.Scrivi(label);
    }
}

}  // namespace

SixpackData sixpackData(const CapabilityInput& input, const CapabilityStudy& study) {
    ControlChartInput in;
    in.values = input.values;
    // The chart takes the grouping that the within-σ estimate used, so its subgroups are the
    // study's.
    in.grouping = study.sigmas.withinEstimate.grouping;
    auto result = runControlChart(in);
    // Anything other than a ControlChart, or a study without sorted values, raises
    // InvalidOperation.
    if (!std::holds_alternative<ControlChart>(result) || !study.sorted) raise(FaultKind::InvalidOperation, "sixpack");
    SixpackData d{std::move(std::get<ControlChart>(result)), study, {}};
    const Subgroups& g = d.chart.within.subgroups;
    // For example, 40 subgroups of 5 give last = 125, and the slice takes the 125 values that end
    // at g.used().
    const long last = std::min(g.count, kSixpackLastSubgroups) * g.size;
    d.lastValues.assign(input.values.begin() + (g.used() - last), input.values.begin() + g.used());
    return d;
}

void drawCapabilitySixpack(const SixpackData& d, ChartSurface& chart) {
    chart.Pulisci();
    const float w = chart.LarghezzaGrafici(), h = chart.AltezzaGrafici();
    const WithinSigma& within = d.chart.within;
    std::string title = "Sixpack di capacità: " + std::to_string(d.study.n) + " valori";
    if (within.subgroups.size > 1) title += ", sottogruppi di " + std::to_string(within.subgroups.size);
    chart.Sposta(kMargin, kMargin / 2);
    chart.Scrivi(title);
    // The grid starts below the page title, and three equal rows share the rest less a bottom
    // margin: for a height of 8475, top is 360 and each row 2665.
    const float top = kMargin / 2 + kTitleRoom, mid = w / 2, row = (h - top - kMargin) / 3;
    auto cell = [&](int column, int r) {
        // The columns split at the middle with half a margin on each side, and each cell stops 60
        // twips short of the next row.
        return ChartArea{column == 0 ? kMargin : mid + kMargin / 2, top + row * static_cast<float>(r),
                         column == 0 ? mid - kMargin / 2 : w - kMargin, top + row * static_cast<float>(r + 1) - 60};
    };
    drawControlSeries(chart, cell(0, 0), d.chart, ChartKind::Location);
    drawControlSeries(chart, cell(0, 1), d.chart, ChartKind::Spread);
    lastSubgroups(chart, cell(0, 2), d);
    histogram(chart, cell(1, 0), d.study);
    probabilityPlot(chart, cell(1, 1), d.study, *d.study.sorted);
    capabilityPlot(chart, cell(1, 2), d.study);
}

}  // namespace orva
