/*
 * Reads stored purchases from the database into plain lists, either the headers or the lines of
 * one header. The two are tied by the line's Saldo column, which holds the header's Id.
 */
#include "pos/goods/purchases/StoredPurchases.h"

#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::goods {

QList<StoredPurchase> storedPurchases(db::Database& db) {
    // Other kinds of row in this table are kept out by the Tipo condition.
    QSqlQuery q = db.exec(QStringLiteral(
        "select Id, Total, Fecha, Documento from tbl_app_saldoscompras where Tipo = 'Compra' order by Id desc"));
    QList<StoredPurchase> rows;
    // The supplier's name stays empty, since this query does not join the suppliers.
    while (q.next())
        rows << StoredPurchase{
            q.value(0).toLongLong(), q.value(1).toDouble(), db::dateTimeOf(q.value(2)), q.value(3).toString(), {}};
    return rows;
}

QList<StoredLine> storedLines(db::Database& db, qint64 compra) {
    QSqlQuery q = db.exec(QStringLiteral("select Id, Codigo, Nombre, Cantidad, Precio, Subtotal from "
                                         "tbl_app_kardexcompras where Saldo = :saldo order by Id"),
                          {{QStringLiteral("saldo"), compra}});
    QList<StoredLine> rows;
    while (q.next())
        rows << StoredLine{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString(),
                           q.value(3).toDouble(),   q.value(4).toDouble(),   q.value(5).toDouble()};
    return rows;
}

}  // namespace morva::goods
