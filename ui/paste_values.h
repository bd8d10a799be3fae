// Ctrl+V on the data list: the clipboard's text handed on to be loaded as
// the data (a column copied from a spreadsheet).
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace orva::ui {

void letPasteValues(QWidget* list, std::function<void(const QString&)> paste);

}  // namespace orva::ui
