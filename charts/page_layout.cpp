#include "charts/page_layout.h"

#include <numeric>

#include "core/numeric.h"

namespace orva::page {

namespace {
// Line height of a text, in twips: 20 twips a point, with the usual leading.
float lineHeight(float points) { return points * 20 * 1.25f; }
}  // namespace

void text(ChartSurface& s, float x, float y, const std::string& t, float points, bool bold, TextAlign align,
          float maxWidth) {
    if (t.empty()) return;
    s.setFont(points, bold, align, maxWidth);
    s.moveTo(x, y);
    s.Scrivi(t);
}

void line(ChartSurface& s, float x1, float y1, float x2, float y2, Rgb color, float width, bool dashed) {
    s.setPen(width, dashed);
    s.moveTo(x1, y1);
    s.LineaA(x2, y2, color);
    s.setPen(0);
}

float Table::width() const { return std::accumulate(widths.begin(), widths.end(), 0.0f); }

float Table::columnLeft(std::size_t c) const {
    return left + std::accumulate(widths.begin(), widths.begin() + static_cast<long>(c), 0.0f);
}

void drawTable(ChartSurface& s, const Table& t) {
    const float right = t.left + t.width();
    const float bodyTop = t.top + t.headerHeight;
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        if (t.band > 0 && (r / static_cast<std::size_t>(t.band)) % 2 == 1) {
            const float y = bodyTop + t.rowHeight * static_cast<float>(r);
            s.fillRect(t.left, y, right, y + t.rowHeight, kBand);
        }
    }
    line(s, t.left, t.top, right, t.top, kInk);
    line(s, t.left, bodyTop, right, bodyTop, kInk);
    line(s, t.left, t.bottom(), right, t.bottom(), kInk);
    line(s, t.columnLeft(1), t.top, t.columnLeft(1), t.bottom(), kRule);

    auto textTop = [&](float rowTop, float height) { return rowTop + (height - lineHeight(t.points) * 0.8f) / 2; };
    // The heads of the number columns stand right-aligned over their numbers.
    for (std::size_t c = 0; c < t.header.size() && c < t.widths.size(); ++c) {
        if (c == 0)
            text(s, t.columnLeft(0) + t.widths[0] / 2, textTop(t.top, t.headerHeight), t.header[c], t.points, true,
                 TextAlign::Centre, t.widths[0] - 40);
        else
            text(s, t.columnLeft(c) + t.widths[c] - t.padding, textTop(t.top, t.headerHeight), t.header[c],
                 t.points, true, TextAlign::Right, t.widths[c] - t.padding - 20);
    }
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        const float y = textTop(bodyTop + t.rowHeight * static_cast<float>(r), t.rowHeight);
        const std::vector<std::string>& row = t.rows[r];
        for (std::size_t c = 0; c < row.size() && c < t.widths.size(); ++c) {
            if (row[c].empty()) continue;
            if (c == 0)
                text(s, t.columnLeft(0) + t.widths[0] / 2, y, row[c], t.points, true, TextAlign::Centre,
                     t.widths[0] - 40);
            else
                text(s, t.columnLeft(c) + t.widths[c] - t.padding, y, row[c], t.points, false, TextAlign::Right,
                     t.widths[c] - 2 * t.padding);
        }
    }
}

std::string probabilityText(double p) {
    const std::string three = patternText(p, 3);
    return three.back() == '0' ? patternText(p, 2) : three;
}

std::vector<std::string> simulationNotes(long samplesPerSize, unsigned long long seed, double largestError,
                                         int decimals) {
    return {"Calcolati dal programma per simulazione: " + std::to_string(samplesPerSize) +
                " campioni normali per ciascun n (seme " + std::to_string(seed) + ");",
            "errore standard di simulazione di ogni punto al più " + patternText(largestError, decimals) + "."};
}

float heading(ChartSurface& s, float left, float width, float top, const std::string& title,
              const std::vector<std::string>& notes) {
    const float centre = left + width / 2;
    text(s, centre, top, title, kTitlePoints, true, TextAlign::Centre, width - 300);
    float y = top + lineHeight(kTitlePoints) + 40;
    for (const std::string& n : notes) {
        text(s, centre, y, n, kNotePoints, false, TextAlign::Centre, width - 300);
        y += lineHeight(kNotePoints);
    }
    return y;
}

}  // namespace orva::page
