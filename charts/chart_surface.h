// The drawing surface of the chart window ("Grafici"), in twips (1440 to the
// inch), x from the left and y from the top of the drawing area, y downwards.
//
// The surface records every operation; the Qt chart window replays the
// record, and the tests and the headless report inspect it. What is drawn
// stays until the next clear, whether the window is shown or hidden.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/rgb.h"

namespace orva {

enum class DrawOp {
    Line, Rect, Point, Text,
    // For the pages that the program draws for the reference windows: state
    // that holds for the later commands until changed (none of it is used by
    // the charts of the chart window, which keep the defaults), and fills.
    Move,         // the current point to (x1, y1); nothing drawn
    Font,         // later texts: x1 size in points (0: the window's font), y1 = 1 bold,
                  // x2 alignment on the point (0 left, 1 centre, 2 right), y2 the widest
                  // the text may be in twips (0: any; a wider text is drawn smaller)
    Pen,          // later lines and rectangles: x1 width in twips (0: one pixel), y1 = 1 dashed
    Fill,         // the rectangle (x1, y1)-(x2, y2) filled with the colour, no outline
    Vertex,       // a corner (x1, y1) of the next filled polygon
    FillPolygon,  // fills the polygon of the corners given since the last fill, with the colour
};

enum class TextAlign { Left = 0, Centre = 1, Right = 2 };

struct DrawCommand {
    DrawOp op = DrawOp::Line;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Point and Text use x1, y1
    Rgb color;                             // black unless given
    std::string text;                      // Text only
    friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

// Shown or hidden state of the chart window, kept by its owner.
class ChartWindowHost {
public:
    virtual ~ChartWindowHost() = default;
    virtual bool chartShown() const = 0;
    virtual void showChart() = 0;
    virtual void hideChart() = 0;
};

class ChartSurface {
public:
    // Drawing area of a new chart window, and its outer size: the drawing area
    // with the window's frame and title bar.
    static constexpr float kAreaWidth = 10125, kAreaHeight = 8070;
    static constexpr float kFrameWidth = 120, kFrameHeight = 405;

    void Pulisci();
    float LarghezzaGrafici() const { return outerWidth_; }
    float AltezzaGrafici() const { return outerHeight_; }
    void Linea(float x1, float y1, float x2, float y2);
    void LineaA(float x2, float y2, Rgb color);
    void Riquadro(float x1, float y1, float x2, float y2);
    void Punto(float x, float y);
    void Scrivi(const std::string& text);
    // A text in a colour (the control charts' test numbers, in red).
    void Scrivi(const std::string& text, Rgb color);
    // Moves the current point without drawing, so that the next text starts
    // where it belongs (the capability chart's labels and legend).
    void Sposta(float x, float y) {
        cx_ = x;
        cy_ = y;
    }

    // Operations of the reference pages (see DrawOp).
    void moveTo(float x, float y);
    void setFont(float points, bool bold = false, TextAlign align = TextAlign::Left, float maxWidth = 0);
    void setPen(float widthTwips, bool dashed = false);
    void fillRect(float x1, float y1, float x2, float y2, Rgb color);
    void fillPolygon(const std::vector<std::pair<float, float>>& corners, Rgb color);

    // The window's outer size in twips, set by the window when the user resizes it.
    void setOuterSize(float width, float height) {
        outerWidth_ = width;
        outerHeight_ = height;
    }
    // The outer size of a new window, whose drawing area has its start size.
    void resetOuterSize() { setOuterSize(kAreaWidth + kFrameWidth, kAreaHeight + kFrameHeight); }

    const std::vector<DrawCommand>& commands() const { return commands_; }
    // Replaces the record with one read back (a chart the report hands to
    // its painter), to be painted; the current point starts again at 0.
    void replay(std::vector<DrawCommand> commands);
    float currentX() const { return cx_; }
    float currentY() const { return cy_; }
    // Incremented at every change, so that a viewer knows when to repaint.
    unsigned long revision() const { return revision_; }

    ChartWindowHost* host = nullptr;

private:
    std::vector<DrawCommand> commands_;
    float cx_ = 0, cy_ = 0;
    float outerWidth_ = kAreaWidth + kFrameWidth;
    float outerHeight_ = kAreaHeight + kFrameHeight;
    unsigned long revision_ = 0;
};

}  // namespace orva
