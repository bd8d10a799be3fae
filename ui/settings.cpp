#include "ui/settings.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QThreadPool>
#include <QWidget>

namespace orva::ui {

std::unique_ptr<QSettings> orvaSettings() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ORVA"),
                                       QStringLiteral("orva"));
}

namespace {

// One thread: the writes keep their order.
QThreadPool& settingsWriter() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        return p;
    }();
    return *pool;
}

}  // namespace

void storeSetting(const QString& key, const QVariant& value) {
    settingsWriter().start([key, value] { orvaSettings()->setValue(key, value); });
}

void waitForStoredSettings() { settingsWriter().waitForDone(); }

namespace {

QString geometryKey(const QString& key) { return QStringLiteral("finestre/") + key; }

// Stores a window's geometry when it is hidden or closed.
class GeometryKeeper : public QObject {
public:
    GeometryKeeper(QWidget* window, QString key) : QObject(window), key_(std::move(key)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Hide || e->type() == QEvent::Close) storeGeometry(static_cast<QWidget*>(watched), key_);
        return QObject::eventFilter(watched, e);
    }

private:
    QString key_;
};

}  // namespace

void storeGeometry(QWidget* window, const QString& key) { storeSetting(geometryKey(key), window->saveGeometry()); }

void forgetGeometry(QWidget* window) {
    for (QObject* child : window->children())
        if (auto* keeper = dynamic_cast<GeometryKeeper*>(child)) delete keeper;
}

bool rememberGeometry(QWidget* window, const QString& key) {
    const QByteArray saved = orvaSettings()->value(geometryKey(key)).toByteArray();
    const bool restored = !saved.isEmpty() && window->restoreGeometry(saved);
    if (restored) {
        // A screen that has gone since: back onto the screen there is.
        const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        if (screen && !screen->availableGeometry().intersects(window->frameGeometry()))
            window->move(screen->availableGeometry().topLeft());
    }
    window->installEventFilter(new GeometryKeeper(window, key));
    return restored;
}

}  // namespace orva::ui
