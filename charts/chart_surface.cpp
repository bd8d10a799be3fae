#include "charts/chart_surface.h"

namespace orva {

// Each drawing method appends DrawCommands and increments revision_. Linea, LineaA, Riquadro,
// Punto and moveTo leave the current point at their end; Scrivi, setFont, setPen and the fills
// leave it where it was. Pulisci and replay reset it to 0, 0.
void ChartSurface::Pulisci() {
    commands_.clear();
    cx_ = cy_ = 0;
    ++revision_;
}

void ChartSurface::Linea(float x1, float y1, float x2, float y2) {
    commands_.push_back({DrawOp::Line, x1, y1, x2, y2, {}, {}});
    cx_ = x2;
    cy_ = y2;
    ++revision_;
}

void ChartSurface::LineaA(float x2, float y2, Rgb color) {
    // The line starts at the current point, so a Sposta or an earlier line must set it first.
    commands_.push_back({DrawOp::Line, cx_, cy_, x2, y2, color, {}});
    cx_ = x2;
    cy_ = y2;
    ++revision_;
}

void ChartSurface::Riquadro(float x1, float y1, float x2, float y2) {
    commands_.push_back({DrawOp::Rect, x1, y1, x2, y2, {}, {}});
    cx_ = x2;
    cy_ = y2;
    ++revision_;
}

void ChartSurface::Punto(float x, float y) {
    commands_.push_back({DrawOp::Point, x, y, x, y, {}, {}});
    cx_ = x;
    cy_ = y;
    ++revision_;
}

void ChartSurface::Scrivi(const std::string& text) { Scrivi(text, {}); }

void ChartSurface::Scrivi(const std::string& text, Rgb color) {
    // The text does not move the current point, so two Scrivi calls without a Sposta between them
    // overlap.
    commands_.push_back({DrawOp::Text, cx_, cy_, cx_, cy_, color, text});
    ++revision_;
}

void ChartSurface::moveTo(float x, float y) {
    commands_.push_back({DrawOp::Move, x, y, x, y, {}, {}});
    cx_ = x;
    cy_ = y;
    ++revision_;
}

void ChartSurface::setFont(float points, bool bold, TextAlign align, float maxWidth) {
    // The font settings travel in the coordinate fields, with bold as 1 or 0.
    commands_.push_back({DrawOp::Font, points, bold ? 1.0f : 0.0f, static_cast<float>(align), maxWidth, {}, {}});
    ++revision_;
}

void ChartSurface::setPen(float widthTwips, bool dashed) {
    commands_.push_back({DrawOp::Pen, widthTwips, dashed ? 1.0f : 0.0f, 0, 0, {}, {}});
    ++revision_;
}

void ChartSurface::fillRect(float x1, float y1, float x2, float y2, Rgb color) {
    commands_.push_back({DrawOp::Fill, x1, y1, x2, y2, color, {}});
    ++revision_;
}

void ChartSurface::fillPolygon(const std::vector<std::pair<float, float>>& corners, Rgb color) {
    // One Vertex per corner, then the fill; an empty corner list records only the FillPolygon.
    for (const auto& [x, y] : corners) commands_.push_back({DrawOp::Vertex, x, y, x, y, {}, {}});
    commands_.push_back({DrawOp::FillPolygon, 0, 0, 0, 0, color, {}});
    ++revision_;
}

void ChartSurface::replay(std::vector<DrawCommand> commands) {
    commands_ = std::move(commands);
    cx_ = cy_ = 0;
    ++revision_;
}

}  // namespace orva
