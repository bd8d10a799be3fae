// What the window remembers across runs (QSettings, in the user's
// configuration folder: ~/.config/ORVA/orva.ini): the last folder a file was
// opened from, the recent files, the windows' places and sizes, and the
// capability window's confidence level and subgroup size (kept by the main
// window). The data's own figures (the limits) are not remembered: they
// belong to the data.
#pragma once

#include <QSettings>
#include <QString>
#include <memory>

class QWidget;

namespace orva::ui {

// The settings of ORVA. Tests point them to a folder of their own with
// QSettings::setPath (IniFormat, UserScope).
std::unique_ptr<QSettings> orvaSettings();

// Stores `value` under `key` from the window's thread. Writing the settings
// file (saved whole, flushed to the disk, under a lock file) takes from a few
// to tens of milliseconds on a slow disk, more than a frame: the writes run
// on a thread of their own, one after another in the order stored. What the
// window needs again of what it stored it keeps itself.
void storeSetting(const QString& key, const QVariant& value);
// Waits until every setting stored is written (before the window goes).
void waitForStoredSettings();

// The window's place and size as last left, restored now (kept on the
// screen), and stored whenever it is hidden or closed; under `key`. Returns
// whether a place was restored.
bool rememberGeometry(QWidget* window, const QString& key);
// Stores the window's place and size now.
void storeGeometry(QWidget* window, const QString& key);
// No longer stores the window's place when it is hidden or closed (a window
// that stores it itself as it goes).
void forgetGeometry(QWidget* window);

}  // namespace orva::ui
