#include "ui/column_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "sheets/column.h"

namespace orva::ui {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The columns shown: a sheet may reach column XFD; nobody picks the data
// among thousands of columns.
constexpr int kMaxColumnsShown = 256;

// How many numbers a column holds below the header.
long numbersIn(const sheets::Table& t, std::int32_t column) {
    long n = 0;
    for (std::size_t i = t.hasHeader() ? 1 : 0; i < t.rows.size(); ++i)
        if (const sheets::Cell* c = t.find(t.rows[i], column); c && c->kind == sheets::CellKind::Number) ++n;
    return n;
}

}  // namespace

ColumnDialog::ColumnDialog(const QString& fileName, sheets::TableRead table,
                           std::function<sheets::TableRead(const std::string&)> readSheet, QWidget* parent)
    : QDialog(parent), table_(std::move(table)), readSheet_(std::move(readSheet)) {
    setWindowTitle(QStringLiteral("Scegli la colonna"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral("%1 è una tabella: scegliere la colonna dei dati.").arg(fileName), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    if (table_.sheets.size() > 1) {
        sheets_ = new QComboBox(this);
        sheets_->setObjectName("sheets");
        for (const std::string& s : table_.sheets) sheets_->addItem(qs(s));
        sheets_->setCurrentText(qs(table_.sheet));
        layout->addWidget(new QLabel(QStringLiteral("Foglio:"), this));
        layout->addWidget(sheets_);
        connect(sheets_, &QComboBox::currentTextChanged, this, [this](const QString& name) {
            table_ = readSheet_(name.toStdString());
            showTable();
        });
    }
    preview_ = new QTableWidget(this);
    preview_->setObjectName("preview");
    preview_->setSelectionBehavior(QAbstractItemView::SelectColumns);
    preview_->setSelectionMode(QAbstractItemView::SingleSelection);
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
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
    resize(std::min(900, 120 + 110 * preview_->columnCount()), 420);
}

void ColumnDialog::showTable() {
    const sheets::Table& t = table_.table;
    const int columns = std::min<int>(t.columnCount, kMaxColumnsShown);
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
    // The first column that holds numbers, chosen to begin with.
    int start = -1;
    for (int c = 0; c < columns && start < 0; ++c)
        if (numbersIn(t, c) > 0) start = c;
    column_ = -1;
    columnChosen(start);
}

void ColumnDialog::chooseColumn(int column) {
    preview_->selectColumn(column);
    columnChosen(column);
}

void ColumnDialog::columnChosen(int column) {
    const sheets::Table& t = table_.table;
    const long numbers = column >= 0 ? numbersIn(t, column) : 0;
    column_ = numbers > 0 ? column : -1;
    if (column_ >= 0 && preview_->currentColumn() != column_) preview_->selectColumn(column_);
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(column_ >= 0);
    if (column < 0) {
        note_->setText(QStringLiteral("Nessuna colonna contiene numeri."));
    } else {
        const QString label = qs(sheets::columnLabel(t, column));
        note_->setText(numbers > 0 ? QStringLiteral("Colonna %1: %2 numeri.").arg(label).arg(numbers)
                                   : QStringLiteral("La colonna %1 non contiene numeri.").arg(label));
    }
}

AppHost::ColumnChoice ColumnDialog::choice() const { return {table_.sheet, column_}; }

}  // namespace orva::ui
