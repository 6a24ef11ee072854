/*
 * Ties one database table to a view and keeps edits in the model until they are submitted. The
 * constructor loads the table and shows just the listed columns, while post() sends the pending
 * edits when Enter is pressed in the view or in a cell's editor. New rows become the current one,
 * and deletion and currentId() go by whichever row is current.
 */
#include "pos/reports/finance/TableEditor.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSqlRecord>
#include <QTableView>

#include "schema/Database.h"

namespace morva::reports {

TableEditor::TableEditor(db::Database& db, QTableView* view, const QString& table, const QList<Column>& columns)
    : QSqlTableModel(view, db.handle()), view_(view) {
    setTable(table);
    setEditStrategy(QSqlTableModel::OnManualSubmit);
    select();
    view->setModel(this);
    // Hidden columns stay in the model, which is how currentId() can still read the Id.
    for (int i = 0; i < columnCount(); ++i) view->setColumnHidden(i, true);
    for (const Column& column : columns) {
        const int index = fieldIndex(column.field);  // case-insensitive, as both engines name it
        setHeaderData(index, Qt::Horizontal, column.caption);
        view->setColumnHidden(index, false);
        if (column.readOnly) readOnly_ << index;
    }
    view->verticalHeader()->hide();
    view->installEventFilter(this);
    // Enter inside a cell's editor closes it asking to store the row.
    connect(view->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                // Enter gives this hint; leaving the cell with Tab gives another, so the row is
                // not stored yet.
                if (hint == QAbstractItemDelegate::SubmitModelCache) post();
            });
}

void TableEditor::append() {
    const int row = rowCount();
    insertRow(row);
    for (int i = 0; i < columnCount(); ++i)
        if (!view_->isColumnHidden(i) && !readOnly_.contains(i)) {
            view_->setCurrentIndex(index(row, i));
            break;
        }
    view_->setFocus();
}

// With nothing pending it succeeds without touching the database.
bool TableEditor::post() { return !isDirty() || submitAll(); }

void TableEditor::removeCurrent() {
    const int row = view_->currentIndex().row();
    if (row < 0) return;
    // Under manual submit this only marks the row; submitAll() deletes it, along with storing
    // other pending edits, and select() reloads what the table now holds.
    removeRow(row);
    submitAll();
    select();
}

int TableEditor::currentId() const {
    const int row = view_->currentIndex().row();
    return row < 0 ? 0 : record(row).value(QStringLiteral("Id")).toInt();
}

Qt::ItemFlags TableEditor::flags(const QModelIndex& index) const {
    const Qt::ItemFlags flags = QSqlTableModel::flags(index);
    return readOnly_.contains(index.column()) ? flags & ~Qt::ItemIsEditable : flags;
}

bool TableEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            post();
            // Consumes the key, so the view does not act on Enter as well.
            return true;
        }
    }
    return QSqlTableModel::eventFilter(watched, event);
}

}  // namespace morva::reports
