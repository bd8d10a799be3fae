// orva-pdf: writes the PDF document of `orva report --pdf FILE.pdf`, handed
// on standard input as text (app/report_document.h), into the file the
// document names. It shows nothing, so it runs on Qt's offscreen platform
// whatever the display; it takes no argument, so no name of a file can be
// read as one of Qt's options.
#include <QGuiApplication>
#include <iostream>

#include "ui/report_pdf.h"

namespace {

void onlyFailures(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << "orva-pdf: " << message.toLocal8Bit().constData() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(onlyFailures);
    int qtArgc = 1;  // the arguments are not Qt's
    QGuiApplication app(qtArgc, argv);
    if (argc != 1) {
        std::cerr << "uso: orva-pdf < documento\n";
        return 2;
    }
    const auto doc = orva::readDocument(std::cin);
    if (!doc || doc->output.empty()) {
        std::cerr << "orva-pdf: il documento ricevuto non è leggibile\n";
        return 1;
    }
    if (const QString fault = orva::ui::writeReportPdf(QString::fromStdString(doc->output), *doc); !fault.isEmpty()) {
        std::cerr << "orva-pdf: " << fault.toLocal8Bit().constData() << "\n";
        return 1;
    }
    return 0;
}
