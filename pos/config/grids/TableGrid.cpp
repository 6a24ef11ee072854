#include "pos/config/grids/TableGrid.h"

#include <QHeaderView>
#include <QSqlQuery>
#include <QStringList>

#include "common/Decimal.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"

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
    QStringList names{QStringLiteral("Id")};
    for (const TableColumn& c : columns_) names << c.column;
    QSqlQuery q = ctx_.cnn->exec(
        QStringLiteral("select %1 from %2 order by %3").arg(names.join(", "), table_, orderBy_));
    while (q.next()) {
        const int row = rowCount();
        insertRow(row);
        for (int c = 0; c < columns_.size(); ++c) {
            const QVariant v = q.value(c + 1);
            switch (columns_[c].kind) {
            case CellKind::YesNo: {
                setText(row, c, QString());
                auto* cell = item(row, c);
                cell->setFlags(cell->flags() | Qt::ItemIsUserCheckable);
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
        setRowId(row, q.value(0).toLongLong());
    }
    if (rowCount() > 0) setCurrentCell(0, 0);
}

void TableGrid::removeCurrent(const QString& question) {
    const qint64 id = currentRow() >= 0 ? rowId(currentRow()) : 0;
    if (ctx_.messages.confirm(question) && id > 0) {
        try {
            ctx_.cnn->exec(QStringLiteral("delete from %1 where Id = :id").arg(table_), {{QStringLiteral("id"), id}});
        } catch (const db::DbError& error) {
            ctx_.messages.show(error.message(), core::MessageKind::Error);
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
        const qint64 id = rowId(row);
        if (id == 0) {
            setRowId(row, ctx_.cnn->insertReturningId(table_, values));
            return true;
        }
        QStringList sets;
        for (const TableColumn& c : columns_) sets << QStringLiteral("%1 = :%1").arg(c.column);
        values.insert(QStringLiteral("Id"), id);
        ctx_.cnn->exec(QStringLiteral("update %1 set %2 where Id = :Id").arg(table_, sets.join(", ")), values);
        return true;
    } catch (const db::DbError& error) {
        ctx_.messages.show(error.message(), core::MessageKind::Error);
        return false;
    }
}

}  // namespace morva::config
