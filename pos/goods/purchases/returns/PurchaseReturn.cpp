/*
 * Collects quantities to send back from one purchase and books them in the database.
 * ReturnList::add limits each typed quantity by the line as it was loaded; PurchaseReturn::store
 * then checks the summed quantities again, this time against the stored lines, before it writes.
 * Lines, stock, removal log, totals and a credit purchase's payable are written in one
 * transaction. The refusals Gone and Exceeds come before the first write, while a line found
 * lowered midway throws LineChanged, which devolver turns into Result::Changed.
 */
#include "pos/goods/purchases/returns/PurchaseReturn.h"

#include <QHash>

#include "common/Decimal.h"
#include "pos/core/AppContext.h"
#include "pos/domain/StockChange.h"
#include "pos/goods/purchases/StockRemovalLog.h"
#include "pos/goods/purchases/StoredPurchaseTexts.h"
#include "schema/Database.h"

namespace morva::goods {

namespace texts = stored_purchase_texts;

QString ReturnList::add(qint64 compra, const StoredLine& line, const QString& typed) {
    double cantidad = 0;
    if (!parseNumber(typed.trimmed().toStdString(), cantidad) || cantidad <= 0) return texts::kCantidadMayorCero;
    // Entries already listed for the line count towards its limit: with 5 held and 3 listed, 2
    // more fits and 2.5 is refused. Both sides are rounded so that 0.1 + 0.2 does not exceed a
    // held 0.3.
    double listed = 0;
    for (const ReturnEntry& entry : entries_)
        if (entry.linea == line.id) listed += entry.cantidad;
    if (r4(listed + cantidad) > r4(line.cantidad)) return texts::kExcedeCantidad;
    entries_ << ReturnEntry{compra, line.codigo, line.nombre, typed, cantidad, line.id};
    return {};
}

// An index outside the list, such as the -1 of a table without a current row, is ignored.
void ReturnList::removeAt(int index) {
    if (index >= 0 && index < entries_.size()) entries_.removeAt(index);
}

namespace {

// A line lowered meanwhile at another station: the whole return is undone.
struct LineChanged {};

}  // namespace

PurchaseReturn::Result PurchaseReturn::devolver(const QList<ReturnEntry>& entries) {
    // store takes the purchase from the first entry, so an empty list must end here.
    if (entries.isEmpty()) return Result::Returned;
    try {
        return store(entries);
    } catch (const LineChanged&) {
        return Result::Changed;
    }
}

PurchaseReturn::Result PurchaseReturn::store(const QList<ReturnEntry>& entries) {
    db::Database& db = ctx_.cnn();
    const db::Dialect& sql = db.dialect();
    const qint64 compra = entries.first().compra;
    const QVariantMap id{{QStringLiteral("id"), compra}};
    return db.transaction([&] {
        QSqlQuery header = db.exec(QStringLiteral("select Almacen, TipoPago from tbl_app_saldoscompras where Id = :id"),
                                   id);
        if (!header.next()) return Result::Gone;
        const int almacen = header.value(0).toInt();
        const bool credito = header.value(1).toString() == QStringLiteral("Crédito");
        header.finish();
        // Checked before anything is written: a refusal leaves nothing behind.
        QHash<qint64, double> asked;
        // Several entries may name one line: 3 and 3 of a line holding 5 pass one by one, but
        // their sum of 6 gives Exceeds.
        for (const ReturnEntry& entry : entries) asked[entry.linea] += entry.cantidad;
        QHash<qint64, double> precios;
        for (auto it = asked.cbegin(); it != asked.cend(); ++it) {
            QSqlQuery read = db.exec(
                QStringLiteral("select Precio, Cantidad from tbl_app_kardexcompras where Id = :linea and Saldo = :id"),
                {{QStringLiteral("linea"), it.key()}, {QStringLiteral("id"), compra}});
            // The Saldo condition also turns a line that belongs to another purchase into Gone.
            if (!read.next()) return Result::Gone;
            if (r4(it.value()) > r4(read.value(1).toDouble())) return Result::Exceeds;
            precios.insert(it.key(), read.value(0).toDouble());
        }
        domain::StockChange stock(db, domain::StockRows::OwnRow, {});
        double value = 0;
        for (const ReturnEntry& entry : entries) {
            const QVariantMap line{{QStringLiteral("linea"), entry.linea},
                                   {QStringLiteral("q"), entry.cantidad},
                                   {QStringLiteral("q2"), r4(entry.cantidad)}};
            value += precios.value(entry.linea) * entry.cantidad;
            // Only while the line still holds the quantity: a return made
            // meanwhile at another station makes this one fail whole.
            const QSqlQuery lowered = db.exec(
                QStringLiteral("update tbl_app_kardexcompras set Cantidad = Cantidad - :q where Id = :linea and ") +
                    sql.round(QStringLiteral("Cantidad"), 4) + QStringLiteral(" >= :q2"),
                line);
            // Thrown rather than returned: a returned result ends the transaction normally and
            // would keep the lines already lowered.
            if (lowered.numRowsAffected() != 1) throw LineChanged{};
            // A statement of its own, because databases differ on whether an update's expressions
            // see the old or the new Cantidad. A line of 5 at 12.50 with 2 returned now gives 3 *
            // 12.50 = 37.50.
            db.exec(QStringLiteral("update tbl_app_kardexcompras set Subtotal = ") +
                        sql.round(QStringLiteral("Cantidad * Precio"), 4) + QStringLiteral(" where Id = :linea"),
                    {{QStringLiteral("linea"), entry.linea}});
            stock.ModExistencias(entry.codigo, almacen, -entry.cantidad);
            logStockRemoval(ctx_, entry.codigo, entry.nombre, entry.cantidad, compra);
        }
        // Summed over the purchase's lines, returned or not, after the subtotals above have been
        // rewritten.
        const double total = r4(
            db.scalar(QStringLiteral("select COALESCE(SUM(Subtotal), 0) from tbl_app_kardexcompras where Saldo = :id"),
                      id)
                .toDouble());
        const QVariantMap totals{{QStringLiteral("id"), compra}, {QStringLiteral("total"), total}};
        db.exec(QStringLiteral("update tbl_app_kardexcompras set Total = :total where Saldo = :id"), totals);
        db.exec(QStringLiteral("update tbl_app_saldoscompras set Total = :total where Id = :id"), totals);
        // The payable's Cantidad becomes the new purchase total, but its Saldo only drops by the
        // value returned, so payments already made stay counted: returning 2 at 12.50 takes 25
        // off.
        if (credito)
            db.exec(QStringLiteral("update tblctrl_cuentasxpagar set Cantidad = :total, Saldo = ") +
                        sql.round(QStringLiteral("Saldo - :valor"), 4) + QStringLiteral(" where Compra = :id"),
                    {{QStringLiteral("id"), compra},
                     {QStringLiteral("total"), total},
                     {QStringLiteral("valor"), r4(value)}});
        return Result::Returned;
    });
}

}  // namespace morva::goods
