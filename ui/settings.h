// What the window remembers across runs (QSettings, in the user's
// configuration folder: ~/.config/ORVA/orva.ini): the last folder a file was
// opened from, the recent files, the windows' places and sizes, and the
// capability window's confidence level. The data's own figures (the limits)
// are not remembered: they belong to the data.
#pragma once

#include <QSettings>
#include <QString>
#include <memory>

class QWidget;

namespace orva::ui {

// The settings of ORVA. Tests point them to a folder of their own with
// QSettings::setPath (IniFormat, UserScope).
std::unique_ptr<QSettings> orvaSettings();

// The window's place and size as last left, restored now (kept on the
// screen), and stored whenever it is hidden or closed; under `key`. Returns
// whether a place was restored.
bool rememberGeometry(QWidget* window, const QString& key);
// Stores the window's place and size now.
void storeGeometry(QWidget* window, const QString& key);

}  // namespace orva::ui
