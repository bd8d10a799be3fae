#include "ui/column_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/table_sentences.h"
#include "core/fault.h"
#include "sheets/column.h"
#include "ui/background_job.h"
#include "ui/busy_row.h"

namespace orva::ui {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The columns shown: a sheet may reach column XFD; nobody picks the data
// among thousands of columns.
constexpr int kMaxColumnsShown = 256;

// How many numbers each column shown holds below the header: one walk over
// the cells.
std::vector<long> numbersByColumn(const sheets::Table& t, int columns) {
    std::vector<long> n(static_cast<std::size_t>(columns), 0);
    for (std::size_t i = t.hasHeader() ? 1 : 0; i < t.rows.size(); ++i)
        for (const sheets::Cell& c : t.rows[i].cells) {
            if (c.column >= columns) break;
            if (c.kind == sheets::CellKind::Number) ++n[static_cast<std::size_t>(c.column)];
        }
    return n;
}

}  // namespace

ColumnDialog::ColumnDialog(const QString& fileName, std::shared_ptr<const sheets::TableRead> table,
                           SheetReader readSheet, QWidget* parent)
    : QDialog(parent), table_(std::move(table)), readSheet_(std::move(readSheet)) {
    setWindowTitle(QStringLiteral("Scegli la colonna"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral("%1 è una tabella: scegliere la colonna dei dati.").arg(fileName), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    reader_ = new BackgroundJob(this);
    connect(reader_, &BackgroundJob::finished, this, &ColumnDialog::sheetRead);
    if (table_->sheets.size() > 1) {
        sheets_ = new QComboBox(this);
        sheets_->setObjectName("sheets");
        for (const std::string& s : table_->sheets) sheets_->addItem(qs(s));
        sheets_->setCurrentText(qs(table_->sheet));
        layout->addWidget(new QLabel(QStringLiteral("Foglio:"), this));
        layout->addWidget(sheets_);
        connect(sheets_, &QComboBox::currentTextChanged, this,
                [this](const QString& name) { this->readSheet(name.toStdString()); });
        busy_ = new BusyRow(QString(), QStringLiteral("sheetAnnulla"), this);
        connect(busy_, &BusyRow::annulla, this, &ColumnDialog::cancelReading);
        layout->addWidget(busy_);
    }
    preview_ = new QTableWidget(this);
    preview_->setObjectName("preview");
    preview_->setSelectionBehavior(QAbstractItemView::SelectColumns);
    preview_->setSelectionMode(QAbstractItemView::SingleSelection);
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The chosen column shows in its cells; a header set in bold when chosen
    // would no longer fit its column ("Diametro [mm]" cut short).
    preview_->horizontalHeader()->setHighlightSections(false);
    layout->addWidget(preview_);
    note_ = new QLabel(this);
    note_->setObjectName("note");
    note_->setWordWrap(true);
    layout->addWidget(note_);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Apri"));
    buttons_->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(preview_->selectionModel(), &QItemSelectionModel::currentColumnChanged, this,
            [this](const QModelIndex& current) { columnChosen(current.column()); });
    connect(preview_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { columnChosen(c); });
    showTable();
    int columnsWidth = 0;
    for (int c = 0; c < preview_->columnCount(); ++c) columnsWidth += preview_->columnWidth(c);
    resize(std::clamp(80 + columnsWidth, 420, 900), 420);
}

bool ColumnDialog::reading() const { return reader_->busy(); }

void ColumnDialog::readSheet(const std::string& sheet) {
    // The sheet is read on a worker; meanwhile no column can be taken (the
    // one shown is of the sheet before).
    using Result = std::shared_ptr<const sheets::TableRead>;
    reader_->start(makeJob<std::string, Result>(
        sheet,
        [read = readSheet_](const std::string& name, Progress& progress) {
            return std::make_shared<const sheets::TableRead>(read(name, progress));
        },
        [this](const std::string&, const Result& table) { read_ = table; }));
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(false);
    preview_->setEnabled(false);
    busy_->setText(QStringLiteral("Lettura del foglio «%1»…").arg(qs(sheet)));
    busy_->watch(reader_->progress());
}

void ColumnDialog::cancelReading() {
    if (!reader_->busy()) return;
    reader_->abandon();
    busy_->stop();
    backToSheetShown();
    columnChosen(column_);
}

void ColumnDialog::backToSheetShown() {
    const QSignalBlocker quiet(sheets_);
    sheets_->setCurrentText(qs(table_->sheet));
    preview_->setEnabled(true);
}

void ColumnDialog::sheetRead(const std::shared_ptr<AnalysisJob>& job) {
    busy_->stop();
    read_.reset();
    std::string problem;
    try {
        job->finish();
        if (read_->refusal) problem = "Il foglio non si può leggere: " + tableRefusalReason(read_->refusal);
    } catch (const std::exception& e) {
        problem = faultOf(e).message("nella lettura del foglio");
    }
    if (problem.empty()) {
        table_ = std::exchange(read_, nullptr);
        preview_->setEnabled(true);
        showTable();
    } else {
        // The sheet shown before stays, with the reason the other was not read.
        read_.reset();
        backToSheetShown();
        columnChosen(column_);
        note_->setText(qs(problem));
    }
    emit sheetShown();
}

void ColumnDialog::showTable() {
    const sheets::Table& t = table_->table;
    const int columns = std::min<int>(t.columnCount, kMaxColumnsShown);
    numbers_ = numbersByColumn(t, columns);
    const std::size_t first = t.hasHeader() ? 1 : 0;
    const int rows = static_cast<int>(std::min<std::size_t>(t.rows.size() - std::min(first, t.rows.size()), kRowsShown));
    preview_->clear();
    preview_->setColumnCount(columns);
    preview_->setRowCount(rows);
    QStringList headings;
    for (int c = 0; c < columns; ++c) {
        const std::string name = t.columnName(c);
        headings << (name.empty() ? qs(sheets::columnLetters(c)) : qs(sheets::columnLetters(c) + "\n" + name));
    }
    preview_->setHorizontalHeaderLabels(headings);
    QStringList rowNumbers;
    for (int r = 0; r < rows; ++r) {
        const sheets::Row& row = t.rows[first + static_cast<std::size_t>(r)];
        rowNumbers << QString::number(row.number);
        for (const sheets::Cell& cell : row.cells) {
            if (cell.column >= columns) break;
            auto* item = new QTableWidgetItem(qs(t.cellText(cell)));
            if (cell.kind == sheets::CellKind::Number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            preview_->setItem(r, cell.column, item);
        }
    }
    preview_->setVerticalHeaderLabels(rowNumbers);
    // Each column as wide as its header and the rows shown, within reason: a
    // long name or text is cut rather than pushing the others out of sight.
    preview_->resizeColumnsToContents();
    for (int c = 0; c < columns; ++c) preview_->setColumnWidth(c, std::clamp(preview_->columnWidth(c), 60, 240));
    // The column most likely the data, chosen to begin with (not a count
    // of the parts before the measurements).
    column_ = -1;
    columnChosen(sheets::likelyDataColumn(t, columns));
}

void ColumnDialog::chooseColumn(int column) {
    preview_->selectColumn(column);
    columnChosen(column);
}

void ColumnDialog::columnChosen(int column) {
    const sheets::Table& t = table_->table;
    const long numbers =
        column >= 0 && static_cast<std::size_t>(column) < numbers_.size() ? numbers_[static_cast<std::size_t>(column)] : 0;
    column_ = numbers > 0 ? column : -1;
    if (column_ >= 0 && preview_->currentColumn() != column_) preview_->selectColumn(column_);
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(column_ >= 0 && !reader_->busy());
    if (column < 0) {
        note_->setText(QStringLiteral("Nessuna colonna contiene numeri."));
    } else {
        const QString label = qs(sheets::columnLabel(t, column));
        note_->setText(numbers > 0 ? QStringLiteral("Colonna %1: %2 numeri.").arg(label).arg(numbers)
                                   : QStringLiteral("La colonna %1 non contiene numeri.").arg(label));
    }
}

AppHost::ColumnChoice ColumnDialog::choice() const { return {table_->sheet, column_, table_}; }

}  // namespace orva::ui
