#include "ui/file_drop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace orva::ui {

namespace {

QString droppedFile(const QMimeData* mime) {
    if (!mime || !mime->hasUrls()) return {};
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

class FileDrop : public QObject {
public:
    FileDrop(QWidget* window, std::function<void(const QString&)> open) : QObject(window), open_(std::move(open)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                auto* drag = static_cast<QDragMoveEvent*>(e);
                if (droppedFile(drag->mimeData()).isEmpty()) return false;
                drag->acceptProposedAction();
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(e);
                const QString file = droppedFile(drop->mimeData());
                if (file.isEmpty()) return false;
                drop->acceptProposedAction();
                open_(file);
                return true;
            }
            default:
                return QObject::eventFilter(watched, e);
        }
    }

private:
    std::function<void(const QString&)> open_;
};

}  // namespace

void acceptFileDrops(QWidget* window, std::function<void(const QString&)> open) {
    window->setAcceptDrops(true);
    window->installEventFilter(new FileDrop(window, std::move(open)));
}

}  // namespace orva::ui
