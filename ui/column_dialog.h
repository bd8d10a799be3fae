// "Scegli la colonna": File, Open of a table of several columns. Shows the
// header and the first rows of the table (of the sheet chosen, for a
// workbook or spreadsheet of several sheets) and takes one column; a column
// that holds no number cannot be taken.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "app/orva_app.h"

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QTableWidget;

namespace orva::ui {

class ColumnDialog : public QDialog {
    Q_OBJECT
public:
    // The rows shown below the header.
    static constexpr int kRowsShown = 8;

    ColumnDialog(const QString& fileName, sheets::TableRead table,
                 std::function<sheets::TableRead(const std::string&)> readSheet, QWidget* parent = nullptr);

    // The column chosen, from 0; its sheet.
    AppHost::ColumnChoice choice() const;
    QTableWidget* preview() const { return preview_; }
    QComboBox* sheetBox() const { return sheets_; }
    // Chooses a column as a click on its heading does.
    void chooseColumn(int column);

private:
    void showTable();
    void columnChosen(int column);

    sheets::TableRead table_;
    std::function<sheets::TableRead(const std::string&)> readSheet_;
    QComboBox* sheets_ = nullptr;
    QTableWidget* preview_ = nullptr;
    QLabel* note_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    int column_ = -1;
};

}  // namespace orva::ui
