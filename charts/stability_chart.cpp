#include "charts/stability_chart.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "capability/figure_text.h"
#include "charts/johnson_plane.h"
#include "charts/page_layout.h"
#include "charts/value_axis.h"

namespace orva {

namespace {

// Room around the plane, in twips: the β2 labels at the left, the title and
// the β1 labels above, the legend below.
constexpr float kLeft = 900, kRight = 400, kTop = 1000, kBottom = 700;

// The plane shows at least what the reference page shows, and as much more
// as holds 99% of the cloud and the sample, up to the chart the SU tables
// are read with (β1 96, β2 100).
double reach(std::vector<double> v, double sample, double least, double most) {
    std::sort(v.begin(), v.end());
    double high = sample;
    if (!v.empty()) high = std::max(high, v[static_cast<std::size_t>(0.99 * static_cast<double>(v.size() - 1))]);
    if (!(high * 1.1 > least)) return least;
    const double step = niceStep(high * 1.1, 5);
    return std::min(most, std::ceil(high * 1.1 / step) * step);
}

}  // namespace

void drawStabilityChart(const StabilityResult& r, ChartSurface& chart) {
    chart.Pulisci();
    std::vector<double> b1, b2;
    for (const ShapePoint& p : r.cloud) {
        if (!std::isfinite(p.beta1)) continue;
        b1.push_back(p.beta1);
        b2.push_back(p.beta2);
    }
    BetaPlane plane{chart, kLeft, kTop, chart.LarghezzaGrafici() - kLeft - kRight,
                    chart.AltezzaGrafici() - kTop - kBottom};
    plane.beta1Max = reach(b1, r.sample.beta1, 4.5, 96);
    plane.beta2Max = reach(b2, r.sample.beta2, 13, 100);
    drawJohnsonRegions(plane);

    long outside = 0;
    for (std::size_t i = 0; i < b1.size(); ++i) {
        if (!plane.inside(b1[i], b2[i])) {
            ++outside;
            continue;
        }
        const float x = plane.x(b1[i]), y = plane.y(b2[i]);
        chart.fillRect(x - 18, y - 18, x + 18, y + 18, kStabilityCloudColour);
    }
    if (plane.inside(r.sample.beta1, r.sample.beta2)) {
        // A red frame, so that the resamples under it still show.
        const float x = plane.x(r.sample.beta1), y = plane.y(r.sample.beta2);
        chart.setPen(30);
        chart.Sposta(x - 70, y - 70);
        chart.LineaA(x + 70, y - 70, kStabilitySampleColour);
        chart.LineaA(x + 70, y + 70, kStabilitySampleColour);
        chart.LineaA(x - 70, y + 70, kStabilitySampleColour);
        chart.LineaA(x - 70, y - 70, kStabilitySampleColour);
        chart.setPen(0);
        page::text(chart, x + 130, y - 85, "campione", page::kNotePoints, true);
    }

    const std::string title = std::to_string(r.resamples) + " ricampionamenti (seme " + std::to_string(r.seed) +
                              "): un punto (β1, β2) per ciascuno; il riquadro rosso è il campione";
    page::text(chart, kLeft, 80, title, page::kBodyPoints, true, TextAlign::Left,
               chart.LarghezzaGrafici() - kLeft - kRight);
    std::string note;
    if (outside > 0) note = std::to_string(outside) + " punti fuori dal piano mostrato. ";
    const int other = r.counts[static_cast<int>(StabilityRegion::Other)];
    if (other > 0) note += std::to_string(other) + " ricampionamenti fuori dalle tre famiglie.";
    if (!note.empty())
        page::text(chart, kLeft, chart.AltezzaGrafici() - kBottom + 200, note, page::kNotePoints, false,
                   TextAlign::Left, chart.LarghezzaGrafici() - kLeft - kRight);
}

}  // namespace orva
