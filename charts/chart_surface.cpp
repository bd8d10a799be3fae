#include "charts/chart_surface.h"

namespace orva {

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

void ChartSurface::Scrivi(const std::string& text) {
    commands_.push_back({DrawOp::Text, cx_, cy_, cx_, cy_, {}, text});
    ++revision_;
}

void ChartSurface::replay(std::vector<DrawCommand> commands) {
    commands_ = std::move(commands);
    cx_ = commands_.empty() ? 0 : commands_.back().x2;
    cy_ = commands_.empty() ? 0 : commands_.back().y2;
    ++revision_;
}

}  // namespace orva
