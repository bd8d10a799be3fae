// "Scegli la colonna": File, Open of a table of several columns. Shows the
// header and the first rows of the table (of the sheet chosen, for a
// workbook or spreadsheet of several sheets) and takes one column; a column
// that holds no number cannot be taken. Another sheet is read on a worker
// while the dialog goes on, with its progress and "Annulla" once it lasts.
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

class BackgroundJob;
class BusyRow;

class ColumnDialog : public QDialog {
    Q_OBJECT
public:
    // The rows shown below the header.
    static constexpr int kRowsShown = 8;

    ColumnDialog(const QString& fileName, std::shared_ptr<const sheets::TableRead> table, SheetReader readSheet,
                 QWidget* parent = nullptr);

    // The column chosen, from 0; its sheet, and that sheet's table.
    AppHost::ColumnChoice choice() const;
    QTableWidget* preview() const { return preview_; }
    QComboBox* sheetBox() const { return sheets_; }
    // Chooses a column as a click on its heading does.
    void chooseColumn(int column);
    // Whether a sheet is being read.
    bool reading() const;
    // "Annulla" of a sheet being read: the sheet shown before stays.
    void cancelReading();

signals:
    // A sheet chosen was read and is shown (or refused, in the note).
    void sheetShown();

private:
    void readSheet(const std::string& sheet);
    void sheetRead(const std::shared_ptr<AnalysisJob>& job);
    void backToSheetShown();
    void showTable();
    void columnChosen(int column);

    std::shared_ptr<const sheets::TableRead> table_;
    SheetReader readSheet_;
    std::vector<long> numbers_;  // the numbers below the header, by column
    QComboBox* sheets_ = nullptr;
    QTableWidget* preview_ = nullptr;
    QLabel* note_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    BackgroundJob* reader_ = nullptr;
    BusyRow* busy_ = nullptr;
    std::shared_ptr<const sheets::TableRead> read_;  // the sheet the reader read
    int column_ = -1;
};

}  // namespace orva::ui
