#pragma once

#include <QList>
#include <QString>

#include "pos/goods/purchases/StoredPurchases.h"

namespace morva::core {
class AppContext;
}

namespace morva::goods {

// One entry of the return list: a quantity of one line of the purchase.
struct ReturnEntry {
    qint64 compra = 0;
    qint64 codigo = 0;
    QString nombre;
    QString cantidadTexto;  // as typed
    double cantidad = 0;
    qint64 linea = 0;  // the purchase line's Id
};

// The goods going back to the supplier, all from one purchase. A quantity
// must be above zero and within what its line still holds after the
// entries already listed for it.
class ReturnList {
public:
    // Empty when added; otherwise the message that refuses it.
    QString add(qint64 compra, const StoredLine& line, const QString& typed);
    void removeAt(int index);
    void clear() { entries_.clear(); }
    const QList<ReturnEntry>& entries() const { return entries_; }
    bool isEmpty() const { return entries_.isEmpty(); }

private:
    QList<ReturnEntry> entries_;
};

// "Devolver", as one transaction: each line's quantity and subtotal lowered,
// the goods taken out of the store the purchase went to with their removal
// log rows, line and header totals set to the sum of the subtotals, and a
// credit purchase's payable lowered by the value returned at the lines'
// cost. The quantities are checked again against the stored lines, and each
// line is lowered only while it still holds the quantity, so goods returned
// meanwhile at another station are never returned twice (Changed).
class PurchaseReturn {
public:
    enum class Result { Returned, Exceeds, Gone, Changed };

    explicit PurchaseReturn(core::AppContext& ctx) : ctx_(ctx) {}

    // Throws DbError; unless Returned nothing has changed.
    Result devolver(const QList<ReturnEntry>& entries);

private:
    Result store(const QList<ReturnEntry>& entries);

    core::AppContext& ctx_;
};

}  // namespace morva::goods
