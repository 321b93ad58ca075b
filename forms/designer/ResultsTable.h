// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The designer's results: a row per wire searched (coil::MakeDesignTable),
// sortable by any column, from its header or by keyboard (the context menu
// key), the chosen wire's row in bold. The wire's column stays in place as
// the others scroll under it. The table is one stop of Tab; arrows move in
// it, and its current row is framed while it has the focus. Picking a row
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

    void SetTable(const coil::DesignTable& table);

    // The cell's text in the order the table shows it now (sorted as the
    // user chose).
    QString Cell(int row, int column) const;
    int Rows() const;
    // Room for the header and four rows at the least.
    QSize minimumSizeHint() const override;

    // The column titled `title`, or -1.
    int ColumnOf(const QString& title) const;

Q_SIGNALS:
    // A row was picked: its index among the rows given to SetTable.
    void RowPicked(int index);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;

private:
    void SortBy(int column);
    void ShowSortMenu(const QPoint& at);
    void PlaceWireColumn();

    QStandardItemModel* model_;
    QSortFilterProxyModel* sorted_;
    QTableView* wires_ = nullptr;  // the wire column, drawn over the table's own
};

}  // namespace forms
