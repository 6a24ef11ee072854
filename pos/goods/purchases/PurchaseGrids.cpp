/*
 * Fills table widgets with stored purchases and their lines as formatted text. Both public
 * functions empty and resize the grid through prepare and then set one item per cell; the purchase
 * list also selects its first row.
 */
#include "pos/goods/purchases/PurchaseGrids.h"

#include <QHeaderView>
#include <QTableWidget>

#include "common/Decimal.h"
#include "common/MexicanFormat.h"

namespace morva::goods {

namespace {

QString money(double amount) { return QString::fromStdString(mx::money(amount)); }

// A new PurchaseField needs a case here, or its cells stay empty.
QString text(const StoredPurchase& row, PurchaseField field) {
    switch (field) {
    case PurchaseField::Id:
        return QString::number(row.id);
    case PurchaseField::Total:
        return money(row.total);
    case PurchaseField::Fecha:
        return row.fecha.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    case PurchaseField::Documento:
        return row.documento;
    case PurchaseField::Nombre:
        return row.nombre;
    }
    return {};
}

// clear() drops the header texts as well as the items, so the titles have to be set after it.
void prepare(QTableWidget* grid, const QStringList& titles, int rows) {
    grid->clear();
    grid->setColumnCount(int(titles.size()));
    grid->setHorizontalHeaderLabels(titles);
    grid->verticalHeader()->setVisible(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setRowCount(rows);
}

}  // namespace

void showPurchases(QTableWidget* grid, const QList<StoredPurchase>& rows,
                   const QList<std::pair<PurchaseField, QString>>& columns) {
    QStringList titles;
    for (const auto& column : columns) titles << column.second;
    // Keeps handlers from reacting to a half-filled grid. The earlier state is put back
    // afterwards, so a caller that had already blocked the signals keeps them blocked.
    const bool blocked = grid->blockSignals(true);
    prepare(grid, titles, int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < columns.size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(text(rows[r], columns[c].first)));
    grid->blockSignals(blocked);
    // Comes after the signals are restored, so that handlers hear of the selection.
    if (!rows.isEmpty()) grid->selectRow(0);
}

// Signals stay on while this fills, and no row is selected here.
void showLines(QTableWidget* grid, const QList<StoredLine>& lines) {
    prepare(grid,
            {QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Cantidad"), QStringLiteral("Costo"),
             QStringLiteral("Subtotal")},
            int(lines.size()));
    for (int r = 0; r < lines.size(); ++r) {
        const StoredLine& line = lines[r];
        const QStringList cells{QString::number(line.codigo), line.nombre,
                                QString::fromStdString(plainText(line.cantidad)), money(line.precio),
                                money(line.subtotal)};
        // The grid takes ownership of each item and deletes it when it is cleared or refilled.
        for (int c = 0; c < cells.size(); ++c) grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
}

}  // namespace morva::goods
