/*
 * Builds the queries behind the purchase history: a list of purchases narrowed by optional
 * conditions, and the lines of one purchase shaped as label rows. The dialog picks an age from
 * historyAges and passes its days in a HistoryFilter. Conditions that are set are joined with
 * "and", and their values travel as bound parameters.
 */
#include "pos/goods/purchases/history/PurchaseHistory.h"

#include <QStringList>

#include "common/Decimal.h"
#include "pos/core/AppContext.h"
#include "schema/Clock.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::goods {

// The order matters: the dialog fills its box from this list and uses the box's index to find the
// days again. An entry without days leaves the date condition out.
const QList<std::pair<QString, std::optional<int>>>& historyAges() {
    static const QList<std::pair<QString, std::optional<int>>> ages{
        {QStringLiteral("Último Mes"), 31},        {QStringLiteral("Últimos 2 Meses"), 62},
        {QStringLiteral("Últimos 4 Meses"), 124},  {QStringLiteral("Últimos 6 Meses"), 186},
        {QStringLiteral("Últimos 12 Meses"), 365}, {QStringLiteral("Últimos 2 años"), 730},
        {QStringLiteral("Últimos 4 Años"), 1460},  {QStringLiteral("Todo"), std::nullopt}};
    return ages;
}

QList<StoredPurchase> PurchaseHistory::list(const HistoryFilter& filter) const {
    db::Database& db = ctx_.cnn();
    QStringList where;
    QVariantMap params;
    if (filter.documento) {
        where << QStringLiteral("s.Documento = :documento");
        params.insert(QStringLiteral("documento"), *filter.documento);
    }
    if (filter.proveedor) {
        where << QStringLiteral("s.Proveedor = :proveedor");
        params.insert(QStringLiteral("proveedor"), *filter.proveedor);
    }
    if (filter.dias) {
        where << QStringLiteral("s.Fecha >= ") +
                     db.dialect().addDays(QStringLiteral(":ahora"), QStringLiteral(":dias"));
        params.insert(QStringLiteral("ahora"), db::sqlDateTime(ctx_.clock().now()));
        // Negated because addDays counts forward: the one month entry, 31, is bound as -31 and
        // gives a limit 31 days before now.
        params.insert(QStringLiteral("dias"), -*filter.dias);
    }
    // The left join keeps purchases whose supplier row no longer exists; they come with an empty
    // name.
    QSqlQuery q = db.exec(
        QStringLiteral("select s.Id, s.Total, s.Fecha, s.Documento, p.Nombre from "
                       "tbl_app_saldoscompras s left join tbl_app_proveedores p on s.Proveedor = p.Id") +
            (where.isEmpty() ? QString() : QStringLiteral(" where ") + where.join(QStringLiteral(" and "))) +
            QStringLiteral(" order by s.Id desc"),
        params);
    QList<StoredPurchase> rows;
    while (q.next())
        rows << StoredPurchase{q.value(0).toLongLong(), q.value(1).toDouble(), db::dateTimeOf(q.value(2)),
                               q.value(3).toString(), q.value(4).toString()};
    return rows;
}

// Starts from the purchase's lines, so a line whose product was deleted still gives a row, with
// empty family, supplier and codes. The supplier is the one on the product, which can differ from
// the purchase's. Rounding turns 2.5 into 2 and 3.5 into 4, and 0.5 gives a row of 0 labels.
QList<LabelRow> PurchaseHistory::labelRows(qint64 compra) const {
    QSqlQuery q = ctx_.cnn().exec(
        QStringLiteral(
            "select k.Codigo, k.Nombre, k.Cantidad, f.Nombre, pr.Nombre, p.CodigoDeBarras, p.CodigoProveedor "
            "from tbl_app_kardexcompras k left join tbl_app_productos p on k.Codigo = p.Id "
            "left join Tbl_App_Familias f on p.Familia = f.Id "
            "left join tbl_app_proveedores pr on p.Proveedor = pr.Id where k.Saldo = :saldo order by k.Id"),
        {{QStringLiteral("saldo"), compra}});
    QList<LabelRow> rows;
    while (q.next())
        rows << LabelRow{q.value(0).toLongLong(), q.value(1).toString(), roundHalfEven(q.value(2).toDouble(), 0),
                         q.value(3).toString(),   q.value(4).toString(), q.value(5).toString(),
                         q.value(6).toString()};
    return rows;
}

}  // namespace morva::goods
