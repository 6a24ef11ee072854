/*
 * Takes points off a customer's wallet and logs the movement with the balance it left. It opens no
 * transaction itself, so the caller's must cover both writes.
 */
#include "pos/aftersales/cancel/WalletRefund.h"

#include <QSqlQuery>

#include "schema/Database.h"

namespace morva::aftersales {

bool takeOffWallet(db::Database& db, const WalletRefund& refund) {
    // RETURNING gives the code and the new balance from the update itself, with no second read for
    // another till to slip between.
    QSqlQuery q = db.exec(QStringLiteral("UPDATE tbl_app_Monedero SET Cantidad = Cantidad - :p WHERE Id = :id "
                                         "RETURNING CodigoMonedero, Cantidad"),
                          {{QStringLiteral("p"), refund.puntos}, {QStringLiteral("id"), refund.MonederoId}});
    // No wallet has this Id: nothing changed, nothing is logged, and the caller learns it from
    // false.
    if (!q.next()) return false;
    const QString codigo = q.value(0).toString();
    const double saldo = q.value(1).toDouble();
    q.finish();
    // The points are logged as a negative credit: taking 3 from a wallet of 12 stores -3 with a
    // Saldo of 9.
    db.insert(QStringLiteral("tbl_app_KardexMonedero"), {{QStringLiteral("CodigoMonedero"), codigo},
                                                         {QStringLiteral("Nota"), refund.nota},
                                                         {QStringLiteral("Familia"), QStringLiteral("NA")},
                                                         {QStringLiteral("CantidadProducto"), refund.cantidadProducto},
                                                         {QStringLiteral("Producto"), refund.producto},
                                                         {QStringLiteral("CantidadAbonada"), -refund.puntos},
                                                         {QStringLiteral("Tipo"), QStringLiteral("Cancelación")},
                                                         {QStringLiteral("Saldo"), saldo},
                                                         {QStringLiteral("PrecioProducto"), refund.precioProducto}});
    return true;
}

}  // namespace morva::aftersales
