#include "ui/chart_files.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include "ui/chart_window.h"

namespace orva::ui {

namespace {

const TwipsScale kScale{};  // 96 dots per inch, whatever the screen

QSize pictureSize() { return kScale.size(ChartSurface::kAreaWidth, ChartSurface::kAreaHeight); }

void paintRecord(QPainter& p, const ChartRecord& chart) {
    ChartSurface surface;
    surface.setOuterSize(chart.outerWidth, chart.outerHeight);
    surface.replay(chart.commands);
    paintChart(p, surface, kScale, pictureSize(), QGuiApplication::palette().color(QPalette::Button),
               QGuiApplication::font());
}

}  // namespace

QImage chartImage(const ChartRecord& chart) {
    QImage img(pictureSize(), QImage::Format_RGB32);
    QPainter p(&img);
    paintRecord(p, chart);
    return img;
}

bool writeChartPictures(const QString& dir, const ChartRecord& chart, QString& failed) {
    for (const char* suffix : {".svg", ".png"}) {
        const QString path = QDir(dir).filePath(QString::fromStdString(chart.name) + suffix);
        if (!savePicture(path, pictureSize(), kScale.dpiX, QStringLiteral("Grafici"),
                         [&](QPainter& p) { paintRecord(p, chart); })) {
            failed = path;
            return false;
        }
    }
    return true;
}

}  // namespace orva::ui
