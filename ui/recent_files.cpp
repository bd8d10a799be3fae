#include "ui/recent_files.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "ui/settings.h"

namespace orva::ui {

namespace {

const QString kKey = QStringLiteral("file/recenti");

}  // namespace

RecentFiles::RecentFiles(QMenu* menu, std::function<void(const QString&)> open,
                         std::function<void(const QString&)> tell)
    : QObject(menu), menu_(menu), files_(orvaSettings()->value(kKey).toStringList().mid(0, kKept)), open_(std::move(open)),
      tell_(std::move(tell)) {
    fillMenu();
}

QStringList RecentFiles::files() const { return files_; }

void RecentFiles::store(const QStringList& files) {
    files_ = files.mid(0, kKept);
    storeSetting(kKey, files_);
    fillMenu();
}

void RecentFiles::add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList list = files();
    list.removeAll(absolute);
    list.prepend(absolute);
    store(list);
}

void RecentFiles::choose(const QString& path) {
    if (!QFileInfo::exists(path)) {
        QStringList list = files();
        list.removeAll(path);
        store(list);
        tell_(QStringLiteral("Il file \"%1\" non esiste più: è stato tolto dai file recenti.")
                  .arg(QDir::toNativeSeparators(path)));
        return;
    }
    open_(path);
}

void RecentFiles::fillMenu() {
    menu_->clear();
    const QStringList list = files();
    int n = 0;
    for (const QString& path : list) {
        // "&1 misure.csv" with the folder after it; "&&" keeps an "&" of the name.
        const QFileInfo info(path);
        const QString text = QStringLiteral("&%1 %2  (%3)")
                                 .arg(++n)
                                 .arg(info.fileName().replace(QLatin1Char('&'), QStringLiteral("&&")))
                                 .arg(QDir::toNativeSeparators(info.path()).replace(QLatin1Char('&'), QStringLiteral("&&")));
        QAction* a = menu_->addAction(text);
        a->setData(path);
        connect(a, &QAction::triggered, this, [this, path] { choose(path); });
    }
    menu_->setEnabled(!list.isEmpty());
}

}  // namespace orva::ui
