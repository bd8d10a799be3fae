#include "ui/result_rows_model.h"

#include <QColor>
#include <algorithm>
#include <numeric>

namespace orva::ui {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Light enough that the text stays black on it.
QVariant toneColour(RowCell::Tone tone) {
    switch (tone) {
        case RowCell::Tone::Plain: return {};
        case RowCell::Tone::Good: return QColor(0xc8, 0xe6, 0xc9);
        case RowCell::Tone::Warning: return QColor(0xff, 0xe0, 0x82);
        case RowCell::Tone::Bad: return QColor(0xff, 0xab, 0xab);
    }
    return {};
}

}  // namespace

void ResultRowsModel::setRows(std::shared_ptr<const ResultRows> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    searchable_.clear();
    arrange();
    endResetModel();
}

void ResultRowsModel::setFilter(const QString& text) {
    if (text == filter_) return;
    beginResetModel();
    filter_ = text;
    arrange();
    endResetModel();
}

void ResultRowsModel::sort(int column, Qt::SortOrder order) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    sortColumn_ = column;
    sortOrder_ = order;
    arrange();
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ResultRowsModel::arrange() {
    order_.clear();
    if (!rows_) return;
    const int n = static_cast<int>(rows_->rows.size());
    if (filter_.isEmpty()) {
        order_.resize(static_cast<std::size_t>(n));
        std::iota(order_.begin(), order_.end(), 0);
    } else {
        if (searchable_.empty()) {
            searchable_.reserve(static_cast<std::size_t>(n));
            for (const auto& row : rows_->rows) {
                std::string all;
                for (const RowCell& c : row) all += c.text + '\n';
                searchable_.push_back(qs(all).toLower());
            }
        }
        const QString needle = filter_.toLower();
        for (int r = 0; r < n; ++r)
            if (searchable_[static_cast<std::size_t>(r)].contains(needle)) order_.push_back(r);
    }
    if (sortColumn_ < 0 || sortColumn_ >= columnCount()) return;
    const std::size_t k = static_cast<std::size_t>(sortColumn_);
    const bool ascending = sortOrder_ == Qt::AscendingOrder;
    const auto& rows = rows_->rows;
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        const RowCell& x = rows[static_cast<std::size_t>(a)][k];
        const RowCell& y = rows[static_cast<std::size_t>(b)][k];
        if (x.number.has_value() != y.number.has_value()) return x.number.has_value();
        if (x.number) return ascending ? *x.number < *y.number : *y.number < *x.number;
        return ascending ? x.text < y.text : y.text < x.text;
    });
}

const RowCell& ResultRowsModel::cell(int row, int column) const {
    return rows_->rows.at(static_cast<std::size_t>(sourceRow(row))).at(static_cast<std::size_t>(column));
}

int ResultRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int ResultRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !rows_ ? 0 : static_cast<int>(rows_->columns.size());
}

QVariant ResultRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !rows_) return {};
    return qs(rows_->columns.at(static_cast<std::size_t>(section)));
}

QVariant ResultRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !rows_) return {};
    const RowCell& c = cell(index.row(), index.column());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole: return qs(c.text);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(c.number ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::BackgroundRole: return toneColour(c.tone);
        default: return {};
    }
}

}  // namespace orva::ui
