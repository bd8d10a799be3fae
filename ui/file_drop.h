// Files dropped onto a window: the first local file of a drop is opened as
// File, Open opens it.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace orva::ui {

void acceptFileDrops(QWidget* window, std::function<void(const QString&)> open);

}  // namespace orva::ui
