/*
 * Reads and changes the rows that deposits and pay-offs have in common. The functions that touch
 * the database lock a row before its values are judged and throw Refusal when it does not fit, so
 * they belong inside committed(), which catches it.
 */
#include "pos/aftersales/layaways/LayawayRows.h"

#include <QSqlQuery>

#include "pos/aftersales/layaways/LayawayTexts.h"
#include "schema/Database.h"

namespace morva::aftersales::layaway_rows {

namespace t = layaway_text;

Header readHeader(db::Database& db, int apartado) {
    QSqlQuery q = db.exec(QStringLiteral("SELECT Id, Total, Abonado, Cambio, Cliente, Vendedor, Factura, Almacen "
                                         "FROM tbl_app_saldosapartados WHERE Id = :id") +
                              db.dialect().forUpdate(),
                          {{QStringLiteral("id"), apartado}});
    if (!q.next()) throw Refusal{t::kApartadoNoExiste};
    // The SELECT lists its columns in the order of Header's fields, and both must change together.
    // Vendedor stays a QVariant, so a null is passed on as null.
    return {q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toInt(),
            q.value(5),         q.value(6).toInt(),    q.value(7).toInt()};
}

QString tenderColumn(LayawayTender::Kind kind) {
    switch (kind) {
    case LayawayTender::Kind::Tarjeta:
        return QStringLiteral("Tarjeta");
    case LayawayTender::Kind::Monedero:
        return QStringLiteral("Cheque");
    case LayawayTender::Kind::Efectivo:
        break;
    }
    // Cash leaves the switch by break and ends here.
    return QStringLiteral("Efectivo");
}

void takeFromWallet(db::Database& db, const QString& code, double amount) {
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT Cantidad FROM tbl_app_Monedero WHERE CodigoMonedero = :code") + db.dialect().forUpdate(),
        {{QStringLiteral("code"), code}});
    if (!q.next()) throw Refusal{t::kMonederoNoExiste};
    // The margin absorbs floating-point noise: a balance of 0.3 still covers 0.1 + 0.2, which is
    // slightly more in binary.
    if (amount > q.value(0).toDouble() + 0.00005) throw Refusal{t::kMonederoInsuficiente};
    db.exec(QStringLiteral("UPDATE tbl_app_Monedero SET Cantidad = %1 WHERE CodigoMonedero = :code")
                .arg(db.dialect().round(QStringLiteral("Cantidad - :amount"), 4)),
            {{QStringLiteral("amount"), amount}, {QStringLiteral("code"), code}});
}

}  // namespace morva::aftersales::layaway_rows
