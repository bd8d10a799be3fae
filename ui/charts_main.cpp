// orva-charts DIR: paints the charts that `orva report --chart-dir DIR` hands
// it on standard input (charts/chart_record.h) into DIR, as NAME.svg and
// NAME.png. It shows nothing, so it runs on Qt's offscreen platform whatever
// the display.
#include <QDir>
#include <QGuiApplication>
#include <iostream>

#include "ui/chart_files.h"
#include "ui/translations.h"

namespace {

// Qt's notes about its surroundings (no runtime folder, no font cache) are
// not the report's business; its failures are.
void onlyFailures(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << "orva-charts: " << message.toLocal8Bit().constData() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(onlyFailures);
    if (argc != 2) {
        std::cerr << "uso: orva-charts DIR < grafici\n";
        return 2;
    }
    // Qt sees the program's name only: a folder named like one of its own
    // options ("-reverse", "-style") is the folder, not an option.
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    // Numbers in the pictures never follow the desktop's language.
    orva::ui::useLocaleFreeNumbers();
    const auto charts = orva::readChartRecords(std::cin);
    if (!charts) {
        std::cerr << "orva-charts: i grafici ricevuti non sono leggibili\n";
        return 1;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(dir)) {
        std::cerr << "orva-charts: impossibile creare la cartella " << argv[1] << "\n";
        return 1;
    }
    for (const orva::ChartRecord& chart : *charts) {
        QString failed;
        if (!orva::ui::writeChartPictures(dir, chart, failed)) {
            std::cerr << "orva-charts: impossibile scrivere il file " << failed.toLocal8Bit().constData() << "\n";
            return 1;
        }
    }
    return 0;
}
