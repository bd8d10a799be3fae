// Drawing helpers for the reference pages (charts/reference_pages.h): texts,
// rules and tables on a ChartSurface, in twips from the top left corner of
// the page. The pages are laid out by character counts, with room to spare;
// every text also carries the widest it may be, so that a font wider than
// expected draws it smaller instead of running into its neighbour.
#pragma once

#include <string>
#include <vector>

#include "charts/chart_surface.h"

namespace orva::page {

// Text sizes in points.
inline constexpr float kTitlePoints = 11;
inline constexpr float kBodyPoints = 8;
inline constexpr float kNotePoints = 7;

// Colours of the pages.
inline constexpr Rgb kInk{0, 0, 0};
inline constexpr Rgb kRule{150, 150, 150};
inline constexpr Rgb kBand{236, 240, 246};  // every other group of rows

// A text with its top at y, placed on x by its alignment.
void text(ChartSurface& s, float x, float y, const std::string& t, float points, bool bold = false,
          TextAlign align = TextAlign::Left, float maxWidth = 0);
// A line in a colour and width (0: one pixel), optionally dashed.
void line(ChartSurface& s, float x1, float y1, float x2, float y2, Rgb color = kRule, float width = 0,
          bool dashed = false);

// A table: a header row, then the body rows, the first column as row heads.
// Numbers stand right-aligned in their columns; rows are shaded in groups of
// `band` rows, every other group.
struct Table {
    float left = 0, top = 0;
    float headerHeight = 260, rowHeight = 230;
    std::vector<float> widths;             // of the columns, the row heads first
    std::vector<std::string> header;       // one per column
    std::vector<std::vector<std::string>> rows;
    float points = kBodyPoints;
    float padding = 90;  // between a number and its column's right edge
    int band = 5;

    float width() const;
    float bottom() const { return top + headerHeight + rowHeight * static_cast<float>(rows.size()); }
    // The left edge of column c.
    float columnLeft(std::size_t c) const;
};
void drawTable(ChartSurface& s, const Table& t);

// A probability as a column head: two decimals, three where the third is
// not 0 (0.10, 0.05, 0.025, 0.005).
std::string probabilityText(double p);

// The two lines that say how a simulated table was obtained: the samples,
// the seed, and the largest standard error of its points (to `decimals`).
std::vector<std::string> simulationNotes(long samplesPerSize, unsigned long long seed, double largestError,
                                         int decimals);

// The page title (bold) and, under it, lines of notes, each centred on the
// span from `left` to `left + width`; returns the y below the last line.
float heading(ChartSurface& s, float left, float width, float top, const std::string& title,
              const std::vector<std::string>& notes);

}  // namespace orva::page
