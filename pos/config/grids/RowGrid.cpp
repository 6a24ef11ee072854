/*
 * Tracks which row the user has changed and hands it to the storeRow callback at the right moment.
 * Edits reach cellEdited, which notes the row in pending_; Enter and a change of row both lead to
 * storePending, which clears the mark once the row is accepted. Writes made by the program raise
 * the same itemChanged signal, so the methods here raise filling_ around them.
 */
#include "pos/config/grids/RowGrid.h"

#include <QKeyEvent>

namespace morva::config {
namespace {
constexpr int kIdRole = Qt::UserRole + 1;
}

RowGrid::RowGrid(QWidget* parent) : QTableWidget(parent) {
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTableWidget::itemChanged, this, &RowGrid::cellEdited);
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int current, int, int previous, int) { rowLeft(current, previous); });
}

void RowGrid::appendRow() {
    storePending();
    filling_ = true;
    const int row = rowCount();
    insertRow(row);
    for (int c = 0; c < columnCount(); ++c) setItem(row, c, new QTableWidgetItem);
    filling_ = false;
    // Marked by hand, because filling_ hid the new cells from cellEdited: even an untouched new
    // row is pending.
    pending_ = row;
    setCurrentCell(row, 0);
    setFocus();
}

bool RowGrid::storePending() {
    // An index past the end, say 5 in a grid of 3 rows, counts as nothing to store.
    if (pending_ < 0 || pending_ >= rowCount()) {
        pending_ = -1;
        return true;
    }
    const int row = pending_;
    // A refusal leaves pending_ set, so Enter tries the same row again.
    if (storeRow && !storeRow(row)) return false;
    pending_ = -1;
    return true;
}

qint64 RowGrid::rowId(int row) const {
    const QTableWidgetItem* cell = item(row, 0);
    return cell ? cell->data(kIdRole).toLongLong() : 0;
}

void RowGrid::setRowId(int row, qint64 id) {
    filling_ = true;
    if (!item(row, 0)) setItem(row, 0, new QTableWidgetItem);
    item(row, 0)->setData(kIdRole, id);
    filling_ = false;
}

void RowGrid::clearRows() {
    filling_ = true;
    setRowCount(0);
    filling_ = false;
    pending_ = -1;
}

void RowGrid::setText(int row, int column, const QString& text) {
    filling_ = true;
    if (!item(row, column)) setItem(row, column, new QTableWidgetItem);
    item(row, column)->setText(text);
    filling_ = false;
}

QString RowGrid::text(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void RowGrid::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        storePending();
        return;
    }
    if (event->key() == Qt::Key_Delete && state() != EditingState && deleteRequested) {
        deleteRequested();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void RowGrid::cellEdited(QTableWidgetItem* cell) {
    if (!filling_) pending_ = cell->row();
}

void RowGrid::rowLeft(int current, int previous) {
    // Moving between columns of row 2 stores nothing; going from a pending row 2 to row 3 stores
    // row 2.
    if (previous != current && previous == pending_) storePending();
}

}  // namespace morva::config
