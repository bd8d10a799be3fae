// The chart window "Grafici" (Form2): it shows the record of the chart
// surface, which the charts fill in twips whether the window is shown or not,
// so the drawing survives hiding, showing and covering. The same replay
// paints the window and writes the PNG, SVG and PDF files of "Salva grafico…".
//
// A record is replayed at the size of the drawing area it was drawn for;
// when the user resizes the window, it is replayed scaled to the new area
// (the next chart is drawn for the new size). On request the scale of the
// values is drawn over it.
#pragma once

#include <QImage>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/orva_app.h"
#include "ui/twips.h"
#include "ui/value_scale.h"

class QPainter;

namespace orva::ui {

// Paints the drawing area of `size` pixels: the background in `background`,
// then every recorded operation, twips to pixels by `scale`, y downwards,
// lines one pixel wide, texts in `font` with their top left corner at their
// point. The operations of the reference pages set the size, weight and
// alignment of later texts (sizes in points as twips at `scale`, 20 twips a
// point, in the family of `font`), the width and dash of later lines, and
// fill rectangles and polygons. When `textBoxes` is given, it receives the
// rectangle of every text drawn, in pixels.
void paintChart(QPainter& p, const ChartSurface& chart, const TwipsScale& scale, QSize size,
                const QColor& background, const QFont& font, std::vector<QRectF>* textBoxes = nullptr);

// Paints a drawing area of the given size.
using ChartPainter = std::function<void(QPainter&, QSize)>;

// The drawing as an image of `size` pixels.
QImage chartImage(QSize size, const ChartPainter& paint);

// Writes the drawing of `size` pixels as PNG, SVG or PDF, by the name's suffix
// (".svg" SVG, ".pdf" PDF of one page, anything else PNG), the SVG and the
// PDF at `dpi` and titled `title`.
// Returns false when the file cannot be written.
// A PNG is `pngScale` times the drawn size (1, 2 or 3), for sharp print and slides.
bool saveChart(const QString& path, QSize size, double dpi, const QString& title, const ChartPainter& paint,
               int pngScale = 1);

// "Salva grafico…": asks for a PNG, SVG or PDF file name in Qt's own dialog and
// saves with `save`; says so when the file cannot be written.
// The dialog starts in the data file's folder with the name of the file and
// of the chart ("diametro_albero-capacita.png"), and asks the PNG's scale
// (1×, 2× or 3× the drawn size; 2× unless chosen).
void saveChartWithDialog(QWidget* parent, const QString& caption, const QString& suggestedPath,
                         const std::function<bool(const QString& path, int pngScale)>& save);

// The name a saved chart is offered: in the folder of the data file in use
// (the home folder before any), the file's name, a dash, `chart`, ".png".
QString suggestedChartPath(const OrvaApp& app, const QString& chart);
// "Capacità di processo" → "capacita": the first word of a title, lower
// case, without accents, for a file name.
QString fileWord(const QString& title);
inline constexpr int kDefaultPngScale = 2;

class ChartWindow : public QWidget {
    Q_OBJECT
public:
    ChartWindow(OrvaApp& app, const TwipsScale& scale, QWidget* parent = nullptr);

    // Repaints when the record changed since the last paint.
    void refresh();
    // The last paint showed the record as it stands.
    bool isPaintedUpToDate() const;
    // The drawing area as it shows now.
    QImage image() const;
    // The size of the drawing area the record was drawn for.
    QSize recordedSize() const;
    // Writes the drawing, at the size it was drawn for, as PNG, SVG or PDF, by
    // the name's suffix (as saveChart). Returns false when the file cannot be
    // written.
    bool saveTo(const QString& path, int pngScale = 1) const;
    // Asks for a file name and saves ("Salva grafico…").
    void saveWithDialog();

    // "Mostra la scala dei valori": the values under the base line and the
    // file's name, over the drawing; off in a new window.
    bool valueScaleShown() const;
    void setValueScaleShown(bool shown);

signals:
    // A paint of the drawing area finished.
    void painted();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void reportOuterSize();
    QColor background() const;
    // Takes note of a new record: the size it was drawn for and the scale of
    // its values.
    void observeRecording() const;
    // Paints the record (and the scale when shown) on an area of `size`.
    void paintDrawing(QPainter& p, QSize size) const;

    OrvaApp& app_;
    TwipsScale scale_;
    unsigned long paintedRevision_ = 0;
    QAction* saveAction_ = nullptr;
    QAction* valueScaleAction_ = nullptr;
    // The record last seen, the drawing area it was drawn for and where its
    // values lie.
    mutable unsigned long observedRevision_ = 0;
    mutable QSize recordedSize_;
    mutable ValueScale valueScale_;
};

}  // namespace orva::ui
