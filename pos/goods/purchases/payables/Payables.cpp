/*
 * Keeps supplier debts and their payments consistent in the database and gathers the data for
 * receipts and statements. A payment lowers the debt's balance and adds a payment row in one
 * transaction; a cancellation deletes that row and adds its amount back in another. The caller's
 * copy of a debt may be stale, so the conditional update, not the copy, decides whether a payment
 * still fits. Balances are rounded to four decimals on each change, which lets a fully paid debt
 * reach exactly zero.
 */
#include "pos/goods/purchases/payables/Payables.h"

#include "common/Decimal.h"
#include "pos/core/AppContext.h"
#include "pos/core/SessionRoutines.h"
#include "schema/Clock.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::goods {

QList<Payable> Payables::unpaid(std::optional<int> proveedor) const {
    db::Database& db = ctx_.cnn();
    QVariantMap params;
    // Boolean literals come from the dialect, since databases write them differently.
    QString where = QStringLiteral("c.Pagado = ") + db.dialect().boolean(false);
    if (proveedor) {
        where += QStringLiteral(" and c.Proveedor = :proveedor");
        params.insert(QStringLiteral("proveedor"), *proveedor);
    }
    // The left join keeps debts whose supplier row is missing, with an empty name. Id breaks ties
    // between equal due dates, so the order stays stable between refreshes. The values are read by
    // position, so the column order must match the fields of Payable.
    QSqlQuery q = db.exec(QStringLiteral("select c.Id, c.Proveedor, p.Nombre, c.Documento, c.Cantidad, c.Fecha, "
                                         "c.FechaVencimiento, c.Saldo, c.Compra from tblctrl_cuentasxpagar c left join "
                                         "tbl_app_proveedores p on c.Proveedor = p.Id where ") +
                              where + QStringLiteral(" order by c.FechaVencimiento, c.Id"),
                          params);
    QList<Payable> rows;
    while (q.next())
        rows << Payable{q.value(0).toLongLong(),    q.value(1).toInt(),    q.value(2).toString(),
                        q.value(3).toString(),      q.value(4).toDouble(), db::dateTimeOf(q.value(5)),
                        db::dateTimeOf(q.value(6)), q.value(7).toDouble(), q.value(8).toLongLong()};
    return rows;
}

double Payables::total(std::optional<int> proveedor) const {
    // SUM over no rows is NULL in SQL; COALESCE turns it into 0. Pagado is not tested here, unlike
    // in unpaid.
    if (!proveedor)
        return ctx_.cnn()
            .scalar(QStringLiteral("select COALESCE(SUM(Saldo), 0) from tblctrl_cuentasxpagar"))
            .toDouble();
    return ctx_.cnn()
        .scalar(QStringLiteral("select COALESCE(SUM(Saldo), 0) from tblctrl_cuentasxpagar where Proveedor = :p"),
                {{QStringLiteral("p"), *proveedor}})
        .toDouble();
}

Payables::PayResult Payables::check(const Payable& row, double amount) {
    // The order decides the message: an amount that cannot be stored whatever its sign counts as
    // over the balance, and only then is the sign tested. Zero thus gives NotPositive.
    if (!storable(amount, Sign::Any)) return PayResult::OverBalance;
    if (!storable(amount, Sign::Positive)) return PayResult::NotPositive;
    // Both sides pass through r4, so they are compared at the same precision and paying exactly
    // the balance is allowed.
    return r4(amount) > r4(row.saldo) ? PayResult::OverBalance : PayResult::Paid;
}

Payables::PayResult Payables::pay(const Payable& row, double amount, qint64* pago) {
    if (const PayResult refused = check(row, amount); refused != PayResult::Paid) return refused;
    // The update, the payment row and a later cancellation must all use the same figure, so the
    // amount is rounded once, before anything is written.
    amount = r4(amount);
    db::Database& db = ctx_.cnn();
    const db::Dialect& sql = db.dialect();
    const QString now = db::sqlDateTime(ctx_.clock().now());
    const std::optional<qint64> id = db.transaction([&]() -> std::optional<qint64> {
        // Saldo gets the rounded difference and Pagado becomes true when that same difference is
        // 0; otherwise it keeps its value. From 500, a payment of 200 leaves 300 unpaid, and a
        // further 300 leaves 0 and marks it paid. Rounding matters because 0.3 - 0.1 in binary
        // floating point is 0.19999999999999998, which a following payment of 0.2 would find too
        // small.
        const QString update =
            QStringLiteral("update tblctrl_cuentasxpagar set Saldo = %1, Pagado = %2 where Id = :id and Saldo >= :a")
                .arg(sql.round(QStringLiteral("Saldo - :a1"), 4),
                     sql.iif(sql.round(QStringLiteral("Saldo - :a2"), 4) + QStringLiteral(" = 0"), sql.boolean(true),
                             QStringLiteral("Pagado")));
        // The amount is bound under three names, so no placeholder appears twice in the statement.
        QSqlQuery changed = db.exec(update, {{QStringLiteral("id"), row.id},
                                             {QStringLiteral("a"), amount},
                                             {QStringLiteral("a1"), amount},
                                             {QStringLiteral("a2"), amount}});
        // No row matched: the debt is gone or its balance is now below the amount. Nothing has
        // been written at this point, so there is nothing to undo.
        if (changed.numRowsAffected() != 1) return std::nullopt;
        // The supplier's name is copied into the payment, cut to 250 characters, so the payment
        // list can show it without a join.
        const qint64 payment = db.insertReturningId(QStringLiteral("tblCtrl_Kardexcuentasxpagar"),
                                                    {{QStringLiteral("Cuenta"), row.id},
                                                     {QStringLiteral("Cantidad"), amount},
                                                     {QStringLiteral("Fecha"), now},
                                                     {QStringLiteral("Proveedor"), row.proveedor},
                                                     {QStringLiteral("ProveedorNom"), row.nombre.left(250)}});
        // Comes after both writes and inside the transaction, so the snapshot belongs to the new
        // balance.
        core::SessionRoutines(ctx_).SaveCuentasXPagarXCobrar();
        return payment;
    });
    if (!id) return PayResult::Changed;
    // Written only on success; for any other result the caller's variable is left as it was.
    if (pago) *pago = *id;
    return PayResult::Paid;
}

QList<PayablePayment> Payables::payments() const {
    QSqlQuery q = ctx_.cnn().exec(
        QStringLiteral("select Id, Cuenta, Cantidad, Fecha, Proveedor, ProveedorNom from tblCtrl_Kardexcuentasxpagar "
                       "order by Id desc"));
    QList<PayablePayment> rows;
    while (q.next())
        rows << PayablePayment{q.value(0).toLongLong(),    q.value(1).toLongLong(), q.value(2).toDouble(),
                               db::dateTimeOf(q.value(3)), q.value(4).toInt(),      q.value(5).toString()};
    return rows;
}

bool Payables::cancelPayment(qint64 pago) {
    db::Database& db = ctx_.cnn();
    return db.transaction([&] {
        // Claimed by its deletion: a payment cancelled at two stations restores its debt once.
        QSqlQuery q = db.exec(
            QStringLiteral("delete from tblCtrl_Kardexcuentasxpagar where Id = :id returning Cuenta, Cantidad"),
            {{QStringLiteral("id"), pago}});
        // No returned row means the payment had already been deleted, and the debt is left alone.
        if (!q.next()) return false;
        // The values are copied before finish() releases the result, because the query can no
        // longer supply them afterwards.
        const QVariantMap back{{QStringLiteral("cuenta"), q.value(0)},
                               {QStringLiteral("cantidad"), q.value(1).toDouble()}};
        q.finish();
        // Pagado is reset without a test, since pay stores only amounts above zero. A debt at 0
        // whose payment of 200 is cancelled owes 200 again.
        db.exec(QStringLiteral("update tblctrl_cuentasxpagar set Pagado = ") + db.dialect().boolean(false) +
                    QStringLiteral(", Saldo = ") + db.dialect().round(QStringLiteral("Saldo + :cantidad"), 4) +
                    QStringLiteral(" where Id = :cuenta"),
                back);
        return true;
    });
}

report::ReportData Payables::latestReceipt() const {
    // With no payments MAX is NULL, which converts to 0, and receipt is then asked for Id 0.
    return receipt(ctx_.cnn().scalar(QStringLiteral("select MAX(Id) from tblCtrl_Kardexcuentasxpagar")).toLongLong());
}

report::ReportData Payables::receipt(qint64 pago) const {
    // Both balances are read at print time, not stored with the payment, so printing an old
    // receipt later shows the balances of that moment. The left joins keep the payment's row even
    // if its debt or supplier is missing.
    QSqlQuery q = ctx_.cnn().exec(
        QStringLiteral(
            "select c.Documento as factura, k.Id as conse, k.Cantidad as TotalPago, p.Nombre as Proveedor, "
            "c.Saldo as saldonota, (select COALESCE(SUM(t.Saldo), 0) from tblctrl_cuentasxpagar t where "
            "t.Proveedor = k.Proveedor) as saldoproveedor from tblCtrl_Kardexcuentasxpagar k left join "
            "tblctrl_cuentasxpagar c on k.Cuenta = c.Id left join tbl_app_proveedores p on k.Proveedor = p.Id "
            "where k.Id = :id"),
        {{QStringLiteral("id"), pago}});
    report::ReportData data;
    data.setDataSet(QStringLiteral("DSComprobante"), report::DataSet::fromQuery(q));
    data.setVariable(QStringLiteral("FechaImpresion"), ctx_.clock().now().toString(QStringLiteral("dd/MM/yyyy")));
    return data;
}

report::ReportData Payables::statement() const {
    // Ordering by supplier first keeps each supplier's debts together, with the earliest due date
    // on top.
    QSqlQuery q = ctx_.cnn().exec(
        QStringLiteral("select c.*, p.Nombre as nomproveedor from tblctrl_cuentasxpagar c "
                       "left join tbl_app_proveedores p on c.Proveedor = p.Id where c.Pagado = ") +
        ctx_.cnn().dialect().boolean(false) + QStringLiteral(" order by c.Proveedor, c.FechaVencimiento"));
    report::ReportData data;
    data.setDataSet(QStringLiteral("DSEstadoCuentaxpagar"), report::DataSet::fromQuery(q));
    data.setVariable(QStringLiteral("FechaImpresion"), ctx_.clock().now().toString(QStringLiteral("dd/MM/yyyy")));
    return data;
}

}  // namespace morva::goods
