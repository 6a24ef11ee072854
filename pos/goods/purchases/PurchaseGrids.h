#pragma once

#include <QList>
#include <QString>
#include <utility>

#include "pos/goods/purchases/StoredPurchases.h"

class QTableWidget;

namespace morva::goods {

enum class PurchaseField { Id, Total, Fecha, Documento, Nombre };

// Fills a read-only list of purchases with the given columns (field and
// title) and selects its first row.
void showPurchases(QTableWidget* grid, const QList<StoredPurchase>& rows,
                   const QList<std::pair<PurchaseField, QString>>& columns);
// Fills a read-only list of purchase lines: "Código", "Nombre", "Cantidad",
// "Costo" and "Subtotal" (money).
void showLines(QTableWidget* grid, const QList<StoredLine>& lines);

}  // namespace morva::goods
