// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The designer's results: a row per wire searched (coil::DesignTableRows),
// sortable by any column, the chosen wire's row in bold. Picking a row
// shows that wire's coil.

#include <QTableView>

#include <vector>

#include "coil/text/DesignReport.h"

class QSortFilterProxyModel;
class QStandardItemModel;

namespace forms {

class ResultsTable : public QTableView {
    Q_OBJECT
public:
    explicit ResultsTable(QWidget* parent = nullptr);

    void SetRows(const std::vector<coil::DesignTableRow>& rows);

    // The cell's text in the order the table shows it now (sorted as the
    // user chose).
    QString Cell(int row, int column) const;
    int Rows() const;

Q_SIGNALS:
    // A row was picked: its index among the rows given to SetRows.
    void RowPicked(int index);

private:
    QStandardItemModel* model_;
    QSortFilterProxyModel* sorted_;
};

}  // namespace forms
