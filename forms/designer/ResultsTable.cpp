// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/designer/ResultsTable.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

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

// The current row framed in the selection's text colour while the table
// has the focus, so that the keyboard's place shows on the highlight.
class CurrentRowFrame : public QStyledItemDelegate {
public:
    CurrentRowFrame(QTableView* focused, QObject* parent) : QStyledItemDelegate(parent), focused_(focused) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem plain = option;
        plain.state &= ~QStyle::State_HasFocus;  // the style's own dotted cell, unseen on the highlight
        QStyledItemDelegate::paint(painter, plain, index);
        if (!focused_->hasFocus() || index.row() != focused_->currentIndex().row()) {
            return;
        }
        painter->save();
        painter->setPen(QPen(option.palette.color(QPalette::HighlightedText), 2));
        const QRect r = option.rect.adjusted(1, 1, -1, -1);
        painter->drawLine(r.topLeft(), r.topRight());
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        const QHeaderView* header = focused_->horizontalHeader();
        if (header->visualIndex(index.column()) == 0 || index.column() == 0) {
            painter->drawLine(r.topLeft(), r.bottomLeft());
        }
        if (header->visualIndex(index.column()) == header->count() - 1) {
            painter->drawLine(r.topRight(), r.bottomRight());
        }
        painter->restore();
    }

private:
    QTableView* focused_;
};

}  // namespace

ResultsTable::ResultsTable(QWidget* parent) : QTableView(parent) {
    setObjectName(QStringLiteral("tvDS_Results"));
    setAccessibleName(QStringLiteral("Results, a row per wire"));
    setToolTip(QStringLiteral("A row per wire; pick one to see its coil. Sort by a column from its heading, or with "
                              "the menu key"));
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
    setTabKeyNavigation(false);  // Tab leaves the table; arrows move in it
    setItemDelegate(new CurrentRowFrame(this, this));
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (current.isValid()) {
            Q_EMIT RowPicked(sorted_->index(current.row(), 0).data(kIndexRole).toInt());
        }
    });

    // The wire column kept in view: a view of the same rows over the
    // table's left edge, showing that column alone, scrolled with it.
    wires_ = new QTableView(this);
    wires_->setObjectName(QStringLiteral("tvDS_Wires"));
    wires_->setModel(sorted_);
    wires_->setSelectionModel(selectionModel());
    wires_->setFocusPolicy(Qt::NoFocus);
    wires_->setSelectionBehavior(QAbstractItemView::SelectRows);
    wires_->setSelectionMode(QAbstractItemView::SingleSelection);
    wires_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wires_->setAlternatingRowColors(true);
    wires_->setItemDelegate(new CurrentRowFrame(this, wires_));
    wires_->verticalHeader()->hide();
    wires_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    wires_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    wires_->setFrameShape(QFrame::NoFrame);
    wires_->setStyleSheet(QStringLiteral("QTableView { border-right: 1px solid palette(mid); }"));
    connect(wires_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { SortBy(column); });
    connect(wires_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, wires_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (column == 0) {
            wires_->setColumnWidth(0, size);
            PlaceWireColumn();
        }
    });
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, [this](int column, Qt::SortOrder order) {
        wires_->horizontalHeader()->setSortIndicatorShown(column == 0);
        wires_->horizontalHeader()->setSortIndicator(column, order);
    });
    SetTable(coil::MakeDesignTable(coil::SearchRun{}, U'.'));  // the headings before any search
}

void ResultsTable::SetTable(const coil::DesignTable& table) {
    model_->clear();
    QStringList header;
    for (const std::string& title : table.header) {
        header << QString::fromStdString(title);
    }
    model_->setHorizontalHeaderLabels(header);
    for (std::size_t c = 0; c < table.tips.size(); ++c) {
        model_->setHeaderData(static_cast<int>(c), Qt::Horizontal, QString::fromStdString(table.tips[c]),
                              Qt::ToolTipRole);
    }
    const std::vector<coil::DesignTableRow>& rows = table.rows;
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
                item->setToolTip(QString::fromStdString("The search's answer: " + table.choice));
            }
            items << item;
        }
        model_->appendRow(items);
        if (rows[r].chosen) {
            chosen = static_cast<int>(r);
        }
    }
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    sorted_->sort(-1);
    for (int c = 1; c < model_->columnCount(); ++c) {
        wires_->setColumnHidden(c, true);
    }
    resizeColumnsToContents();
    wires_->setColumnWidth(0, columnWidth(0));
    PlaceWireColumn();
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
    viewport()->update();
    wires_->viewport()->update();
}

QSize ResultsTable::minimumSizeHint() const {
    const int rows = 4 * verticalHeader()->defaultSectionSize();
    return {QTableView::minimumSizeHint().width(),
            horizontalHeader()->sizeHint().height() + rows + horizontalScrollBar()->sizeHint().height() + 2 * frameWidth()};
}

QString ResultsTable::Cell(int row, int column) const { return sorted_->index(row, column).data().toString(); }

int ResultsTable::Rows() const { return sorted_->rowCount(); }

int ResultsTable::ColumnOf(const QString& title) const {
    for (int c = 0; c < model_->columnCount(); ++c) {
        if (model_->headerData(c, Qt::Horizontal).toString() == title) {
            return c;
        }
    }
    return -1;
}

// A second choice of the column sorted by reverses its order.
void ResultsTable::SortBy(int column) {
    const QHeaderView* header = horizontalHeader();
    const bool again = header->sortIndicatorSection() == column && header->isSortIndicatorShown();
    sortByColumn(column, again && header->sortIndicatorOrder() == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                     : Qt::AscendingOrder);
}

// By keyboard (the menu key, Shift+F10) or a right click: sort by any column.
void ResultsTable::ShowSortMenu(const QPoint& at) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnDS_Sort"));
    for (int c = 0; c < model_->columnCount(); ++c) {
        QAction* action = menu.addAction(QStringLiteral("Sort by ") + model_->headerData(c, Qt::Horizontal).toString());
        connect(action, &QAction::triggered, this, [this, c] { SortBy(c); });
    }
    menu.exec(at);
}

void ResultsTable::contextMenuEvent(QContextMenuEvent* event) {
    ShowSortMenu(event->reason() == QContextMenuEvent::Keyboard
                     ? viewport()->mapToGlobal(visualRect(currentIndex()).bottomLeft())
                     : event->globalPos());
}

void ResultsTable::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        ShowSortMenu(viewport()->mapToGlobal(visualRect(currentIndex()).bottomLeft()));
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void ResultsTable::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    PlaceWireColumn();
}

void ResultsTable::updateGeometries() {
    QTableView::updateGeometries();
    PlaceWireColumn();
}

void ResultsTable::PlaceWireColumn() {
    if (wires_ == nullptr) {
        return;
    }
    const int frame = frameWidth();
    wires_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    wires_->setGeometry(frame, frame, columnWidth(0) + 1, viewport()->height() + horizontalHeader()->height());
    wires_->verticalScrollBar()->setValue(verticalScrollBar()->value());
    wires_->setVisible(model_->columnCount() > 0);
}

}  // namespace forms
