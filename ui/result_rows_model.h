// The rows of an analysis (app/result_rows.h) as a Qt table model for the
// result windows' table view: each cell's text, its tone as a background
// colour. It sorts and filters itself over an order of the rows, rather than
// through a proxy model: a sort compares the cells' numbers directly, a
// filter searches one lower-case text per row, so that 10000 rows sort or
// filter within a frame.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <memory>
#include <vector>

#include "app/result_rows.h"

namespace orva::ui {

class ResultRowsModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // New rows, sorted and filtered as the ones before them.
    void setRows(std::shared_ptr<const ResultRows> rows);
    // Keeps the rows that hold `text` in some cell, case ignored; "" keeps all.
    void setFilter(const QString& text);
    // The index in the analysis's rows of the row shown at `row`.
    int sourceRow(int row) const { return order_.at(static_cast<std::size_t>(row)); }

    // Numbers by value, texts by text; a cell without a number after every
    // cell with one, whichever the order. Equal cells keep the rows' order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const RowCell& cell(int row, int column) const;
    // The rows shown: filtered, then sorted.
    void arrange();

    std::shared_ptr<const ResultRows> rows_;
    std::vector<int> order_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    QString filter_;
    std::vector<QString> searchable_;  // each row's cells, lower case; made at the first filter
};

}  // namespace orva::ui
