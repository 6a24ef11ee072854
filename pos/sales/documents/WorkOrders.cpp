/*
 * Carries lines between the sales screen and stored work orders, whose concepts point to their
 * order through Saldo. Loading turns the concepts into sale rows in the order they were stored and
 * picks up the customer on the way. Assigning goes the other way: each grid line is priced,
 * inserted as a further concept and, if the setting asks for it, taken out of stock.
 */
#include "pos/sales/documents/WorkOrders.h"

#include <QSqlQuery>

#include "common/Decimal.h"
#include "pos/core/Settings.h"
#include "schema/Database.h"

namespace morva::sales {

LoadedOrder WorkOrders::load(int orden) {
    // The subquery gives null stock when no active product matches the concept. The left join
    // keeps the concepts even when the order's own row is absent.
    QSqlQuery q = ctx_.db.exec(
        QStringLiteral(
            "SELECT A.Cantidad, A.Nombre, A.Codigo, A.PrecioSIVA, B.Cliente, "
            "(SELECT P.Existencia FROM tbl_app_productos P WHERE %1 AND P.Inactivo = %2) "
            "FROM tbl_app_OrdenesDeTrabajo_Conceptos A LEFT JOIN Tbl_app_OrdenesDeTrabajo B ON A.Saldo = B.Id "
            "WHERE A.Saldo = :orden ORDER BY A.Id")
            .arg(QStringLiteral("A.Codigo = ") + ctx_.db.dialect().numberText(QStringLiteral("P.Id")),
                 ctx_.db.dialect().boolean(false)),
        {{QStringLiteral("orden"), orden}});
    LoadedOrder order;
    // A null column becomes an empty cell, so an unknown stock figure does not read as 0.
    const auto number = [&q](int column) {
        const QVariant v = q.value(column);
        return v.isNull() ? QString() : QString::fromStdString(plainText(v.toDouble()));
    };
    while (q.next()) {
        // The join repeats the customer on each row, so the first is enough. An order without
        // concepts leaves Cliente at 0, as does a null customer.
        if (order.rows.isEmpty()) order.Cliente = q.value(4).toInt();
        order.rows << loadedRow(number(0), q.value(1).toString(), q.value(2).toString(), QString(), number(5),
                                number(3));
    }
    return order;
}

void WorkOrders::assign(int orden, const SaleInput& sale) {
    db::Database& db = ctx_.db;
    const bool moveStock = core::isOne(ctx_.conf.ConfDescontarOrden);
    // Checked before the transaction, ahead of the first insert.
    requireStorableTotals(sale, ctx_.conf.ConfTipoCambio);
    db.transaction([&] {
        DocumentLinePricer pricer(db, sale.IVAConf);
        DocumentStock stock(db, sale.almacen);
        for (int row = 1; row <= sale.grid.lineCount(); ++row) {
            const DocumentLine l = pricer.price(sale.grid, row);
            // Subtotal is the line's own amount, while Total repeats the sale's total on each
            // concept. Existing concepts of the order are left as they are.
            db.insert(QStringLiteral("tbl_app_OrdenesDeTrabajo_Conceptos"),
                      {{QStringLiteral("Saldo"), orden},
                       {QStringLiteral("Codigo"), l.code},
                       {QStringLiteral("Nombre"), l.nombre},
                       {QStringLiteral("Cantidad"), l.cantidad},
                       {QStringLiteral("PrecioSIVA"), r4(l.amounts.basePrice)},
                       {QStringLiteral("Precio"), r4(l.amounts.unitPrice)},
                       {QStringLiteral("Subtotal"), r4(l.amounts.total)},
                       {QStringLiteral("Descuento"), l.descuento},
                       {QStringLiteral("Total"), r4(sale.Total)},
                       {QStringLiteral("Almacen"), sale.almacen}});
            // Shares the transaction with the insert, so concept and stock change go together. A
            // product that was not found is passed as id 0.
            if (moveStock) stock.change(l.product.found ? l.id : 0, -l.cantidad);
        }
    });
}

}  // namespace morva::sales
