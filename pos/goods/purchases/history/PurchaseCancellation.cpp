/*
 * Undoes a stored purchase inside one transaction and reports how it ended. The header and payable
 * rows are locked first, then the payments are counted, and after that the stock and the tables
 * are changed. Both refusals return before the first write, so they leave the data as it was.
 */
#include "pos/goods/purchases/history/PurchaseCancellation.h"

#include "pos/core/AppContext.h"
#include "pos/domain/ProductRows.h"
#include "pos/domain/StockChange.h"
#include "pos/goods/purchases/StockRemovalLog.h"
#include "pos/goods/purchases/StoredPurchases.h"
#include "schema/Database.h"
#include "schema/RowCopy.h"

namespace morva::goods {

PurchaseCancellation::Result PurchaseCancellation::cancel(qint64 compra) {
    db::Database& db = ctx_.cnn();
    const QVariantMap id{{QStringLiteral("id"), compra}};
    const QString held = db.dialect().forUpdate();
    return db.transaction([&] {
        // The header and the payable are held to the end: a second
        // cancellation waits and then finds the purchase gone, and a payment
        // waits and then finds no payable.
        const QVariant almacen = db.scalar(
            QStringLiteral("select Almacen from tbl_app_saldoscompras where Id = :id") + held, id);
        if (almacen.isNull()) return Result::Gone;  // another station cancelled it
        db.exec(QStringLiteral("select Id from TblCtrl_CuentasxPagar where Compra = :id") + held, id);
        // Counted after the payable is locked; counted earlier, a payment could slip in between
        // the count and the delete.
        const qint64 pagos = db.scalar(
                                   QStringLiteral("select count(*) from tblCtrl_Kardexcuentasxpagar k join "
                                                  "tblctrl_cuentasxpagar c on k.Cuenta = c.Id where c.Compra = :id"),
                                   id)
                                 .toLongLong();
        if (pagos > 0) return Result::HasPayments;
        domain::StockChange stock(db, domain::StockRows::OwnRow, {});
        for (const StoredLine& line : storedLines(db, compra)) {
            // The stock goes down before the log row is written, because logStockRemoval reads the
            // stock left: a line of 4 is applied as -4.
            stock.ModExistencias(line.codigo, almacen.toInt(), -line.cantidad);
            logStockRemoval(ctx_, line.codigo, domain::ProductRows(db).nameOr(line.codigo, line.nombre), line.cantidad,
                            compra);
        }
        // The copy must come before the delete below, which removes the rows it reads.
        db::copyRows(db, QStringLiteral("tbl_app_kardexcompras"), QStringLiteral("tbl_app_kardexComprasCanceladas"),
                     QStringLiteral("Saldo = :id"), id);
        db.exec(QStringLiteral("delete from tbl_app_kardexcompras where Saldo = :id"), id);
        db.exec(QStringLiteral("delete from tbl_app_saldoscompras where Id = :id"), id);
        db.exec(QStringLiteral("delete from TblCtrl_CuentasxPagar where Compra = :id"), id);
        return Result::Cancelled;
    });
}

}  // namespace morva::goods
