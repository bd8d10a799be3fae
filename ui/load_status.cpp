#include "ui/load_status.h"

#include <QFileInfo>
#include <cmath>

namespace orva::ui {

QString loadStatusText(const OrvaApp& app) {
    const QString name = QFileInfo(QString::fromStdString(app.fileName())).fileName();
    QString text = QStringLiteral("%1: %2 valori").arg(name).arg(std::lround(app.state().NumDati));
    if (const std::string note = app.loadNote(); !note.empty())
        text += QStringLiteral(" — ") + QString::fromStdString(note);
    return text;
}

}  // namespace orva::ui
