#include "ui/load_status.h"

#include <QFileInfo>
#include <cmath>

namespace orva::ui {

QString loadStatusText(const OrvaApp& app) {
    const QString name = QFileInfo(QString::fromStdString(app.fileName())).fileName();
    QString text = QStringLiteral("%1: %2 valori").arg(name).arg(std::lround(app.state().NumDati));
    // A table's column and its empty cells; the clipboard's empty cells; a
    // plain file's header left out and its fields read as 0.
    for (const std::string& note :
         {app.tableNote(), app.loadNote()})
        if (!note.empty()) text += QStringLiteral(" — ") + QString::fromStdString(note);
    return text;
}

}  // namespace orva::ui
