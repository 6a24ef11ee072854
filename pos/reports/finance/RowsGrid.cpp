/*
 * Fills read-only table widgets from a query. A grid is first prepared by setUpList, and showRows
 * then takes the same column list to format the fields. The unformatted record is stored on the
 * first cell of its row, and currentRow reads it back, so callers can reach fields that have no
 * column.
 */
#include "pos/reports/finance/RowsGrid.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>

#include "common/MexicanFormat.h"
#include "schema/SqlTime.h"

namespace morva::reports {

namespace {

QString shown(const QVariant& value, ShownColumn::Format format) {
    if (value.isNull()) return {};
    switch (format) {
    case ShownColumn::Format::Money:
        return QString::fromStdString(mx::money(value.toDouble()));
    case ShownColumn::Format::Date:
        return db::dateTimeOf(value).toString(QStringLiteral("dd/MM/yyyy"));
    case ShownColumn::Format::DateTime:
        return db::dateTimeOf(value).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case ShownColumn::Format::Text:
        break;
    }
    return value.toString();
}

}  // namespace

void setUpList(QTableWidget* grid, const QList<ShownColumn>& columns) {
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setColumnCount(int(columns.size()));
    QStringList titles;
    for (const ShownColumn& column : columns) titles << column.caption;
    grid->setHorizontalHeaderLabels(titles);
    grid->verticalHeader()->hide();
}

void showRows(QTableWidget* grid, QSqlQuery& rows, const QList<ShownColumn>& columns, const RowColour& colour) {
    grid->setRowCount(0);
    // Starts with next(), so the query must be executed but not yet stepped, or its first row is
    // lost.
    while (rows.next()) {
        const QSqlRecord record = rows.record();
        QVariantMap fields;
        // Field names as the engine gives them; looked up in lower case.
        for (int i = 0; i < record.count(); ++i) fields.insert(record.fieldName(i).toLower(), record.value(i));
        const int row = grid->rowCount();
        grid->insertRow(row);
        const std::optional<QColor> paint = colour ? colour(fields) : std::nullopt;
        for (int c = 0; c < columns.size(); ++c) {
            // A field the query did not return gives an invalid value, which shows as an empty
            // cell.
            auto* item = new QTableWidgetItem(shown(fields.value(columns[c].field.toLower()), columns[c].format));
            if (paint) item->setBackground(*paint);
            grid->setItem(row, c, item);
        }
        // Needs at least one column, since the record hangs on the item of column 0.
        grid->item(row, 0)->setData(Qt::UserRole, fields);
    }
    // Makes the first row current, so currentRow has an answer right after loading.
    if (grid->rowCount() > 0) grid->setCurrentCell(0, 0);
}

QVariantMap currentRow(const QTableWidget* grid) {
    const int row = grid->currentRow();
    if (row < 0 || !grid->item(row, 0)) return {};
    return grid->item(row, 0)->data(Qt::UserRole).toMap();
}

}  // namespace morva::reports
