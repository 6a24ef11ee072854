/*
 * Stores the lines of a sale as a remission and reads them back as grid rows. Saving settles the
 * number first, then writes the header and the priced lines under it in one transaction; no
 * payment row is written and no stock is moved. Loading goes the other way, from the active header
 * to its lines, and rebuilds each row from the stored quantity and price.
 */
#include "pos/sales/documents/Remissions.h"

#include <QSqlQuery>

#include "common/Decimal.h"
#include "pos/core/Settings.h"
#include "schema/Clock.h"
#include "schema/Counters.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::sales {

// Counts inactive remissions too, because their number is still in use, although load does not
// return them.
bool Remissions::exists(int remision) {
    return ctx_.db
               .scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_app_saldosremisiones WHERE Id = :id"),
                       {{QStringLiteral("id"), remision}})
               .toInt() > 0;
}

// Wraps store to turn one database error into an ordinary answer. The check in store can pass at
// two tills at once; the second insert then breaks the key, and the caller gets the same empty
// result as for a number already known to be taken.
std::optional<int> Remissions::save(const SaleInput& sale, const RemissionNumber& number) {
    try {
        return store(sale, number);
    } catch (const db::DbError& error) {
        // A typed number taken meanwhile at another till: refused as taken.
        if (number.typed && error.keyClash()) return std::nullopt;
        // All other faults go on to the caller, including a key clash when no number was typed.
        throw;
    }
}

// Chooses the number in a fixed order: a replaced remission wins over a typed number, and the
// counter is used only when neither is given.
std::optional<int> Remissions::store(const SaleInput& sale, const RemissionNumber& number) {
    db::Database& db = ctx_.db;
    requireStorableTotals(sale, ctx_.conf.ConfTipoCambio);
    return db.transaction([&]() -> std::optional<int> {
        int remision = number.replacing;
        // The old lines and header are deleted and written anew under the same number. As this
        // shares the transaction with the inserts, a failure further on brings the old remission
        // back.
        if (remision > 0) {
            const QVariantMap id{{QStringLiteral("id"), remision}};
            db.exec(QStringLiteral("DELETE FROM tbl_app_kardexremisiones WHERE Saldo = :id"), id);
            db.exec(QStringLiteral("DELETE FROM tbl_app_saldosremisiones WHERE Id = :id"), id);
        } else if (number.typed) {
            // Leaves before the first write, so a taken number changes nothing.
            if (exists(*number.typed)) return std::nullopt;
            remision = *number.typed;
        } else {
            // Numbers typed earlier may sit ahead of the counter: they are skipped.
            do remision = static_cast<int>(db::takeNext(db, QStringLiteral("Remisiones")));
            while (exists(remision));
        }
        // Also taken when replacing, so a replaced remission gets the date of its latest save.
        const QString fecha = db::sqlDateTime(ctx_.clock.now());
        // Some columns hold something other than their name suggests: Efectivo keeps the shown
        // discount with its sign turned, so 15 is stored as -15; Descuento keeps the discount's
        // id, or NULL without one; InfoDescuento keeps the wallet code that load hands back.
        db.insert(QStringLiteral("tbl_app_saldosremisiones"),
                  {{QStringLiteral("Id"), remision},
                   {QStringLiteral("Fecha"), fecha},
                   {QStringLiteral("Cliente"), sale.Cliente},
                   {QStringLiteral("Total"), r4(sale.Total)},
                   {QStringLiteral("Tipo"), QStringLiteral("Activa")},
                   {QStringLiteral("Usuario"), ctx_.usuario},
                   {QStringLiteral("Vendedor"), idOrNull(sale.vendedor)},
                   {QStringLiteral("Descuento"), sale.descuentoId > 0 ? QVariant(double(sale.descuentoId))
                                                                      : QVariant(QMetaType::fromType<double>())},
                   {QStringLiteral("Activa"), true},
                   {QStringLiteral("InfoDescuento"), sale.walletCode},
                   {QStringLiteral("InfoExtra"), sale.infoExtra},
                   {QStringLiteral("Efectivo"), -r4(sale.descuentoMostrado)},
                   {QStringLiteral("Credito"), false},
                   {QStringLiteral("Corte"), false},
                   {QStringLiteral("TipoDeCambio"), r4(ctx_.conf.ConfTipoCambio)}});
        writeLines(sale, remision, fecha);
        return remision;
    });
}

// Uses the same pricer as layaways but no DocumentStock, so existences stay as they are.
void Remissions::writeLines(const SaleInput& sale, int remision, const QString& fecha) {
    DocumentLinePricer pricer(ctx_.db, sale.IVAConf);
    for (int row = 1; row <= sale.grid.lineCount(); ++row) {
        const DocumentLine l = pricer.price(sale.grid, row);
        const LineAmounts& a = l.amounts;
        // The remission's total is repeated on each line, where the ticket reads it from the first
        // row. Saldo holds the remission number by which load and a later replacement find the
        // lines.
        ctx_.db.insert(QStringLiteral("tbl_app_kardexremisiones"),
                       {{QStringLiteral("Codigo"), l.id},
                        {QStringLiteral("Cantidad"), l.cantidad},
                        {QStringLiteral("Nombre"), l.nombre},
                        {QStringLiteral("PrecioSIVA"), r4(a.basePrice)},
                        {QStringLiteral("Precio"), r4(a.unitPrice)},
                        {QStringLiteral("SubTotalIVA"), a.subtotal},
                        {QStringLiteral("Subtotal"), r4(a.total)},
                        {QStringLiteral("Iva"), a.iva != 0 ? sale.IVAConf : 0.0},
                        {QStringLiteral("TotalIVA"), a.iva != 0 ? r4(a.iva) : 0.0},
                        {QStringLiteral("IEPS"), a.ieps > 0 ? l.product.IEPS : 0.0},
                        {QStringLiteral("TotalIEPS"), a.ieps > 0 ? a.ieps : 0.0},
                        {QStringLiteral("ISH"), a.ish > 0 ? l.product.ISH : 0.0},
                        {QStringLiteral("TotalISH"), a.ish > 0 ? a.ish : 0.0},
                        {QStringLiteral("PrecioEspecial"), r4(l.precioEspecial)},
                        {QStringLiteral("Descuento"), l.descuento},
                        {QStringLiteral("Fecha"), fecha},
                        {QStringLiteral("Total"), r4(sale.Total)},
                        {QStringLiteral("Saldo"), remision},
                        {QStringLiteral("Usuario"), ctx_.usuario},
                        {QStringLiteral("Corte"), false}});
    }
}

std::optional<LoadedRemission> Remissions::load(int remision) {
    db::Database& db = ctx_.db;
    const QVariantMap id{{QStringLiteral("id"), remision}};
    QSqlQuery header = db.exec(
        QStringLiteral("SELECT Cliente, Vendedor, InfoExtra, InfoDescuento FROM tbl_app_saldosremisiones "
                       "WHERE Id = :id AND Activa = %1")
            .arg(db.dialect().boolean(true)),
        id);
    // A number that does not exist and one that is no longer active give the same empty result.
    if (!header.next()) return std::nullopt;
    LoadedRemission r;
    r.Cliente = header.value(0).toInt();
    r.Vendedor = header.value(1).toInt();
    r.InfoExtra = header.value(2).toString();
    r.InfoDescuento = header.value(3).toString();
    // The left join keeps a line whose product is gone, with barcode and stock left empty. Price
    // and name come from the stored line, so later changes to the product do not alter them; stock
    // is the current one.
    QSqlQuery lines = db.exec(
        QStringLiteral("SELECT A.Cantidad, A.Nombre, A.Codigo, B.CodigoDeBarras, B.Existencia, A.PrecioSIVA "
                       "FROM tbl_app_kardexremisiones A LEFT JOIN tbl_app_productos B ON A.Codigo = B.Id "
                       "WHERE A.Saldo = :id ORDER BY A.Id"),
        id);
    // Reads from the row the query stands on, so it may be called only after next() has succeeded.
    // NULL becomes an empty text instead of "0".
    const auto text = [&lines](int column) {
        const QVariant v = lines.value(column);
        return v.isNull() ? QString() : QString::fromStdString(plainText(v.toDouble()));
    };
    // The column numbers follow the order of the SELECT above, so a change there has to be
    // repeated here.
    while (lines.next())
        r.rows << loadedRow(text(0), lines.value(1).toString(), lines.value(2).toString(), lines.value(3).toString(),
                            text(4), text(5));
    return r;
}

}  // namespace morva::sales
