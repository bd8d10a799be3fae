// File, Recenti: the last eight files opened, newest first, kept across runs
// (read once, then stored as they change).
// A file chosen there that no longer exists is taken off the list, and the
// user is told so in one sentence.
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class QMenu;

namespace orva::ui {

class RecentFiles : public QObject {
    Q_OBJECT
public:
    static constexpr int kKept = 8;

    // `open` opens a file chosen from the menu; `tell` shows a sentence.
    RecentFiles(QMenu* menu, std::function<void(const QString&)> open, std::function<void(const QString&)> tell);

    // A file just opened: first in the list.
    void add(const QString& path);
    QStringList files() const;
    QMenu* menu() const { return menu_; }
    // The menu's entry for `path` chosen, as a click on it.
    void choose(const QString& path);

private:
    void store(const QStringList& files);
    void fillMenu();

    QMenu* menu_;
    QStringList files_;  // as stored
    std::function<void(const QString&)> open_;
    std::function<void(const QString&)> tell_;
};

}  // namespace orva::ui
