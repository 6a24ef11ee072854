/*
 * Stores a finished stock count and keeps unfinished ones under a name. applyCount writes the
 * header, its lines and, if asked, the stock adjustments in one transaction, so an error leaves
 * none of them. ParkedCounts saves only store, product, quantity and reason; reopen looks each
 * product up again, so a reopened count is compared with current stock and not with the stock at
 * the time of parking.
 */
#include "pos/goods/stock/CountDocument.h"

#include <QSqlQuery>

#include "common/Decimal.h"
#include "pos/goods/MovementLog.h"
#include "pos/goods/StockPlace.h"
#include "pos/goods/stock/StockTexts.h"
#include "schema/Database.h"
#include "schema/KeyLock.h"
#include "schema/SqlTime.h"

namespace morva::goods {

qint64 applyCount(db::Database& db, const StockCount& count, const QString& almacenNombre, bool ajustesAuto,
                  const MoveStamp& stamp) {
    const QString fecha = db::sqlDateTime(stamp.fecha);
    // A store number of zero or below means the main store.
    const bool principal = count.almacen() <= 0;
    return db.transaction([&] {
        // The header goes in first because the lines and the adjustments carry its Id.
        const qint64 saldo = db.insertReturningId(QStringLiteral("tbl_app_saldosinventariofisico"),
                                                  {{QStringLiteral("Fecha"), fecha},
                                                   {QStringLiteral("Usuario"), stamp.usuario},
                                                   {QStringLiteral("Total"), r4(count.total())},
                                                   {QStringLiteral("Almacen"), almacenNombre}});
        // Prepared once and run for each counted line.
        db::Database::Prepared line(
            db,
            QStringLiteral("insert into tbl_app_kardexinventariofisico (Saldo, Codigo, CBarras, CProveedor, Nombre, "
                           "Cantidad, Existencia, Diferencia, Costo, Total, Motivo, Fecha) values (:saldo, :codigo, "
                           ":cbarras, :cproveedor, :nombre, :cantidad, :existencia, :diferencia, :costo, :total, "
                           ":motivo, :fecha)"));
        StockLedger ledger(db);
        AdjustmentLog log(db);
        for (const CountLine& l : count.lines()) {
            const CountedProduct& p = l.product;
            line.exec({{QStringLiteral("saldo"), saldo},
                       {QStringLiteral("codigo"), p.Id},
                       {QStringLiteral("cbarras"), p.CodigoDeBarras},
                       {QStringLiteral("cproveedor"), p.CodigoProveedor},
                       {QStringLiteral("nombre"), p.Nombre.left(255)},
                       {QStringLiteral("cantidad"), l.Cantidad},
                       {QStringLiteral("existencia"), p.Existencia},
                       {QStringLiteral("diferencia"), l.diferencia()},
                       {QStringLiteral("costo"), p.Costo},
                       {QStringLiteral("total"), r4(l.total())},
                       {QStringLiteral("motivo"), l.Motivo},
                       {QStringLiteral("fecha"), fecha}});
            // The counted line is stored in every case; only a real difference with automatic
            // adjustments on goes further and moves stock.
            if (!ajustesAuto || l.diferencia() == 0) continue;
            // The difference is booked before the adjustment row is built, since ExAct below asks
            // the same ledger for the product's total stock and should include this movement.
            ledger.add(int(p.Id), count.almacen(), l.diferencia());
            AdjustmentRow adjustment{.Codigo = p.Id,
                                     .Nombre = p.Nombre,
                                     .Cantidad = l.diferencia(),
                                     .Fecha = stamp.fecha,
                                     .Tipo = stock_texts::kAjusteInventario,
                                     .Usuario = stamp.usuario,
                                     .ExAct = ledger.totalStock(int(p.Id)),
                                     .Saldo = saldo};
            // Cost and Corte are filled in only for the main store; for other warehouses the row
            // keeps the defaults of AdjustmentRow.
            if (principal) {
                adjustment.Costo = p.Costo;
                adjustment.Corte = false;
            }
            log.write(adjustment);
        }
        return saldo;
    });
}

bool ParkedCounts::exists(const QString& nombre) const {
    return !db_.scalar(QStringLiteral("select Id from tbl_app_InvFisGuardado where Nombre = :nombre ") +
                           db_.dialect().limit(1),
                       {{QStringLiteral("nombre"), nombre.trimmed()}})
                .isNull();
}

void ParkedCounts::park(const QString& nombre, const StockCount& count) {
    // The lock lasts over the lookup and the write of each product. Without it two stations could
    // both find no row and both insert one. The key is case-folded, so names that differ only in
    // case share a lock.
    db_.transaction([&] {
        // Two stations parking under one name add to the same rows.
        db::lockKey(db_, QStringLiteral("tbl_app_InvFisGuardado ") + nombre.toCaseFolded());
        for (const CountLine& l : count.lines()) {
            const QVariantMap key{{QStringLiteral("nombre"), nombre}, {QStringLiteral("codigo"), l.product.Id}};
            const QVariant parked = db_.scalar(
                QStringLiteral("select Id from tbl_app_InvFisGuardado where Nombre = :nombre and Codigo = :codigo"),
                key);
            if (!parked.isNull()) {
                // Only the quantity changes: 3 parked and 2 more give 5, while the store and
                // reason of the existing row stay.
                db_.exec(
                    QStringLiteral("update tbl_app_InvFisGuardado set Cantidad = Cantidad + :cantidad where Id = :id"),
                    {{QStringLiteral("cantidad"), l.Cantidad}, {QStringLiteral("id"), parked}});
                continue;
            }
            db_.insert(QStringLiteral("tbl_app_InvFisGuardado"), {{QStringLiteral("Nombre"), nombre},
                                                                  {QStringLiteral("Almacen"), count.almacen()},
                                                                  {QStringLiteral("Codigo"), l.product.Id},
                                                                  {QStringLiteral("Cantidad"), l.Cantidad},
                                                                  {QStringLiteral("Motivo"), l.Motivo}});
        }
    });
}

// An unknown name yields no rows, so count is never created and nullopt is returned. Ordering by
// Id brings the lines back in the order they were first parked.
std::optional<StockCount> ParkedCounts::reopen(const QString& nombre) const {
    QSqlQuery q = db_.exec(
        QStringLiteral(
            "select Almacen, Codigo, Cantidad, Motivo from tbl_app_InvFisGuardado where Nombre = :nombre order by Id"),
        {{QStringLiteral("nombre"), nombre.trimmed()}});
    struct Parked {
        qint64 codigo;
        double cantidad;
        QString motivo;
    };
    std::optional<StockCount> count;
    QList<Parked> rows;  // read whole before the products are looked up on the same connection
    while (q.next()) {
        // The store is taken from the first row and applies to the whole count.
        if (!count) count.emplace(db_, q.value(0).toInt());
        rows << Parked{q.value(1).toLongLong(), q.value(2).toDouble(), q.value(3).toString()};
    }
    // count is set whenever rows has an entry, so the dereference holds. A product that byId does
    // not find is dropped without a message.
    for (const Parked& row : rows)
        if (const std::optional<CountedProduct> p = count->byId(row.codigo))
            count->lines() << CountLine{*p, row.cantidad, row.motivo};
    return count;
}

}  // namespace morva::goods
