/*
 * Shows a whole table in an editable grid and writes each finished row back. reload() reads the
 * rows, formats each cell by its column's kind and attaches the row's Id; the base grid later
 * calls store() through storeRow, which reads the cells back with value() and inserts or updates
 * according to that Id. Database errors are shown as messages in store() and removeCurrent(), but
 * reload() lets them through to its caller.
 */
#include "pos/config/grids/TableGrid.h"

#include <QHeaderView>
#include <QStringList>

#include "common/Decimal.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "schema/KeyedRows.h"

namespace morva::config {

TableGrid::TableGrid(core::AppContext& ctx, QString table, QList<TableColumn> columns, QString orderBy, QWidget* parent)
    : RowGrid(parent), ctx_(ctx), table_(std::move(table)), columns_(std::move(columns)), orderBy_(std::move(orderBy)) {
    setColumnCount(columns_.size());
    QStringList captions;
    for (const TableColumn& c : columns_) captions << c.caption;
    setHorizontalHeaderLabels(captions);
    horizontalHeader()->setStretchLastSection(true);
    storeRow = [this](int row) { return store(row); };
}

void TableGrid::reload() {
    clearRows();
    QStringList names;
    for (const TableColumn& c : columns_) names << c.column;
    for (const QVariantList& values : db::KeyedRows(ctx_.cnn(), table_, {}).select(names, {}, {}, orderBy_)) {
        const int row = rowCount();
        insertRow(row);
        for (int c = 0; c < columns_.size(); ++c) {
            // The first value of a row is its Id, so grid column 0 takes value 1, and so on.
            const QVariant v = values.value(c + 1);
            switch (columns_[c].kind) {
            case CellKind::YesNo: {
                setText(row, c, QString());
                auto* cell = item(row, c);
                cell->setFlags(cell->flags() | Qt::ItemIsUserCheckable);
                // The tick is set outside setText, where filling_ is down; without the block,
                // itemChanged would mark each loaded row as pending.
                blockSignals(true);
                cell->setCheckState(v.toBool() ? Qt::Checked : Qt::Unchecked);
                blockSignals(false);
                break;
            }
            case CellKind::Number:
                setText(row, c, v.isNull() ? QString() : QString::fromStdString(plainText(v.toDouble())));
                break;
            default:
                setText(row, c, v.toString());
            }
        }
        setRowId(row, values.value(0).toLongLong());
    }
    if (rowCount() > 0) setCurrentCell(0, 0);
}

void TableGrid::removeCurrent(const QString& question) {
    // Id 0 stands for no current row or one never stored: the question is still asked, but only
    // the reload follows, which drops an unstored row from the grid.
    const qint64 id = currentRow() >= 0 ? rowId(currentRow()) : 0;
    if (ctx_.messages().confirm(question) && id > 0) {
        try {
            db::KeyedRows(ctx_.cnn(), table_, {}).remove(id);
        } catch (const db::DbError& error) {
            ctx_.messages().show(error.message(), core::MessageKind::Error);
        }
    }
    reload();
}

QVariant TableGrid::value(int row, int column) const {
    const QString text = this->text(row, column).trimmed();
    switch (columns_[column].kind) {
    case CellKind::YesNo:
        return item(row, column) && item(row, column)->checkState() == Qt::Checked;
    case CellKind::Whole:
        // An empty cell is stored as null, not as 0.
        return text.isEmpty() ? QVariant() : QVariant(text.toInt());
    case CellKind::Number: {
        double number = 0;
        return parseNumber(text.toStdString(), number) ? QVariant(number) : QVariant();
    }
    case CellKind::Text:
        break;
    }
    return text;
}

bool TableGrid::store(int row) {
    QVariantMap values;
    for (int c = 0; c < columns_.size(); ++c) values.insert(columns_[c].column, value(row, c));
    try {
        db::KeyedRows table(ctx_.cnn(), table_, {});
        const qint64 id = rowId(row);
        // Keeping the new Id makes the next store of this row an update instead of a second
        // insert.
        if (id == 0) setRowId(row, table.insert(values));
        else table.update(id, values);
        return true;
    } catch (const db::DbError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
        return false;
    }
}

}  // namespace morva::config
