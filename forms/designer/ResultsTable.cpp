// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/designer/ResultsTable.h"


#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <cmath>

namespace forms {
namespace {

constexpr int kSortRole = Qt::UserRole + 1;
constexpr int kIndexRole = Qt::UserRole + 2;

// Sorts by each cell's number; an empty cell (NaN) sorts last either way.
class NumberSort : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
        const double a = left.data(kSortRole).toDouble(), b = right.data(kSortRole).toDouble();
        const bool descending = sortOrder() == Qt::DescendingOrder;
        if (std::isnan(a) != std::isnan(b)) {
            return std::isnan(a) ? descending : !descending;  // Qt reverses the order when descending
        }
        if (!std::isnan(a) && a != b) {
            return a < b;
        }
        return left.data().toString() < right.data().toString();
    }
};

}  // namespace

ResultsTable::ResultsTable(QWidget* parent) : QTableView(parent) {
    setObjectName(QStringLiteral("tvDS_Results"));
    setAccessibleName(QStringLiteral("Results, a row per wire"));
    model_ = new QStandardItemModel(this);
    sorted_ = new NumberSort(this);
    sorted_->setSourceModel(model_);
    setModel(sorted_);
    // The rows in the order the wires were given until a header is clicked.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    setSortingEnabled(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    QStringList header;
    for (const std::string& title : coil::DesignTableHeader()) {
        header << QString::fromStdString(title);
    }
    model_->setHorizontalHeaderLabels(header);
    const std::vector<std::string> tips = coil::DesignTableTips();
    for (std::size_t c = 0; c < tips.size(); ++c) {
        model_->setHeaderData(static_cast<int>(c), Qt::Horizontal, QString::fromStdString(tips[c]), Qt::ToolTipRole);
    }
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (current.isValid()) {
            Q_EMIT RowPicked(sorted_->index(current.row(), 0).data(kIndexRole).toInt());
        }
    });
}

void ResultsTable::SetRows(const std::vector<coil::DesignTableRow>& rows) {
    model_->removeRows(0, model_->rowCount());
    int chosen = -1;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        QList<QStandardItem*> items;
        for (std::size_t c = 0; c < rows[r].cells.size(); ++c) {
            auto* item = new QStandardItem(QString::fromStdString(rows[r].cells[c]));
            item->setData(rows[r].sortKeys[c], kSortRole);
            item->setData(static_cast<int>(r), kIndexRole);
            if (c > 0 && !std::isnan(rows[r].sortKeys[c])) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            if (rows[r].chosen) {
                QFont bold = font();
                bold.setBold(true);
                item->setFont(bold);
                item->setToolTip(QStringLiteral("The chosen wire: its coil to wind is the search's answer"));
            }
            items << item;
        }
        model_->appendRow(items);
        if (rows[r].chosen) {
            chosen = static_cast<int>(r);
        }
    }
    resizeColumnsToContents();
    // The chosen row selected, without a signal: the card shows it already.
    const QSignalBlocker quiet(selectionModel());
    clearSelection();
    if (chosen >= 0) {
        const QModelIndex at = sorted_->mapFromSource(model_->index(chosen, 0));
        selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // However many wires, the answer's row in view: the scroll range
        // taken from the rows just added first.
        updateGeometries();
        scrollTo(at);
    }
}

QString ResultsTable::Cell(int row, int column) const { return sorted_->index(row, column).data().toString(); }

int ResultsTable::Rows() const { return sorted_->rowCount(); }

}  // namespace forms
