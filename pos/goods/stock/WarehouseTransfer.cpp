/*
 * Moves stock between stores and undoes such moves, each operation inside one database
 * transaction. perform writes a header first, because every movement row carries the header's id
 * in Saldo, and then records a row just for the lines it really moved. The two cancel methods rely
 * on that: they delete the header, read the rows through quantities, put the stock back and delete
 * the rows last. Deleting the header decides who may cancel, so it has to stay the first step.
 */
#include "pos/goods/stock/WarehouseTransfer.h"

#include <QSqlQuery>

#include "pos/domain/ProductRows.h"
#include "pos/goods/ProductLookup.h"
#include "pos/goods/StockPlace.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::goods {

// A table name cannot be bound as a parameter, so it goes into the text, while the id is bound.
// The rows are copied out before returning, so callers change stock with this read already
// finished.
QList<std::pair<int, double>> WarehouseTransfer::quantities(const QString& table, qint64 saldo) {
    QSqlQuery q = db_.exec(QStringLiteral("select Codigo, Cantidad from %1 where Saldo = :saldo").arg(table),
                           {{QStringLiteral("saldo"), saldo}});
    QList<std::pair<int, double>> rows;
    while (q.next()) rows.append({q.value(0).toInt(), q.value(1).toDouble()});
    return rows;
}

std::optional<TransferLine> WarehouseTransfer::resolve(const QString& code) const {
    const std::optional<qint64> id = ProductLookup(db_).find(code,
                                                             ProductLookup::Barcode | ProductLookup::SupplierCode);
    if (!id) return std::nullopt;
    // The quantity stays 0 for the caller to fill in.
    return TransferLine{*id, domain::ProductRows(db_).name(*id).toString(), 0};
}

TransferOutcome WarehouseTransfer::perform(const Store& origen, const Store& destino, const QList<TransferLine>& lines,
                                           const MoveStamp& stamp) {
    return db_.transaction([&] {
        TransferOutcome outcome;
        // One text of the date serves the header and its rows, so they agree exactly.
        const QString fecha = db::sqlDateTime(stamp.fecha);
        // The header keeps the ids of both stores as well as their names; the rows below keep
        // names alone, so cancel depends on the header to know which stocks to change.
        outcome.saldo = db_.insertReturningId(QStringLiteral("tbl_app_saldostraspasosalmacenes"),
                                              {{QStringLiteral("AlmacenOrigen"), origen.id},
                                               {QStringLiteral("AlmacenDestino"), destino.id},
                                               {QStringLiteral("AlmacenOrigenNom"), origen.nombre},
                                               {QStringLiteral("AlmacenDestinoNom"), destino.nombre},
                                               {QStringLiteral("Fecha"), fecha},
                                               {QStringLiteral("Usuario"), stamp.usuario}});
        for (const TransferLine& line : lines) {
            StockPlace source(db_, int(line.codigo), origen.id);
            // Held: another workstation taking from the same stock waits for this transfer.
            if (line.cantidad > source.heldStock()) {
                // A short line is named and skipped while the others go on. With 10 in stock a
                // line of 12 ends here, but a line of exactly 10 is moved.
                outcome.sinExistencia << line.nombre;
                continue;
            }
            source.add(-line.cantidad);
            StockPlace(db_, int(line.codigo), destino.id).add(line.cantidad);
            // Written after both stock changes, so the total in ExAct is asked for with the move
            // already made.
            db_.insert(QStringLiteral("tbl_app_kardextraspasosalmacenes"),
                       {{QStringLiteral("AlmacenOrigen"), origen.nombre},
                        {QStringLiteral("AlmacenDestino"), destino.nombre},
                        {QStringLiteral("Codigo"), line.codigo},
                        {QStringLiteral("Cantidad"), line.cantidad},
                        {QStringLiteral("Producto"), line.nombre},
                        {QStringLiteral("Fecha"), fecha},
                        {QStringLiteral("Saldo"), outcome.saldo},
                        {QStringLiteral("ExAct"), source.totalStock()},
                        {QStringLiteral("Usuario"), stamp.usuario}});
        }
        return outcome;
    });
}

void WarehouseTransfer::cancel(qint64 saldo) {
    const QVariantMap key{{QStringLiteral("saldo"), saldo}};
    db_.transaction([&] {
        // The header is claimed by deleting it: a second cancellation finds nothing to give back.
        QSqlQuery header = db_.exec(QStringLiteral("delete from tbl_app_saldostraspasosalmacenes where Id = :saldo "
                                                   "returning AlmacenOrigen, AlmacenDestino"),
                                    key);
        // No header means there is nothing to undo, and the rows are left unread.
        if (!header.next()) return;
        const int origen = header.value(0).toInt();
        const int destino = header.value(1).toInt();
        // Both ids are copied out by now, so the statement can be released before the stock is
        // written.
        header.finish();
        for (const auto& [codigo, cantidad] : quantities(QStringLiteral("tbl_app_kardextraspasosalmacenes"), saldo)) {
            StockPlace(db_, codigo, origen).add(cantidad);
            StockPlace(db_, codigo, destino).add(-cantidad);
        }
        // Must follow the loop: deleted sooner, the rows could no longer say what to give back.
        db_.exec(QStringLiteral("delete from tbl_app_kardextraspasosalmacenes where Saldo = :saldo"), key);
    });
}

void WarehouseTransfer::cancelBranchTransfer(qint64 saldo) {
    const QVariantMap key{{QStringLiteral("saldo"), saldo}};
    db_.transaction([&] {
        QSqlQuery header = db_.exec(
            QStringLiteral("delete from tbl_app_saldostraspasos where Id = :saldo returning Id"), key);
        if (!header.next()) return;
        header.finish();
        // Stock is only added to store 0 here; unlike in cancel, no second store gives anything
        // up.
        for (const auto& [codigo, cantidad] : quantities(QStringLiteral("tbl_app_kardextraspasos"), saldo))
            StockPlace(db_, codigo, 0).add(cantidad);
        db_.exec(QStringLiteral("delete from tbl_app_kardextraspasos where Saldo = :saldo"), key);
    });
}

}  // namespace morva::goods
