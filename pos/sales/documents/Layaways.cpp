/*
 * Stores layaways in three tables: a header, its payments and its product lines. The two refusal
 * functions judge the tendered amounts without touching the database, and find checks whether a
 * layaway can still take goods. A new layaway writes header, first payment and lines in that
 * order, because the later rows carry the header's id; added goods go through the same line writer
 * and then have the total recomputed. Factura on the header marks the state: 0 is open, anything
 * else is charged and closed to new goods.
 */
#include "pos/sales/documents/Layaways.h"

#include <QSqlQuery>

#include "common/Decimal.h"
#include "pos/core/Settings.h"
#include "pos/sales/save/SaleSaveTexts.h"
#include "schema/Clock.h"
#include "schema/Database.h"
#include "schema/OutOfRange.h"
#include "schema/SqlTime.h"

namespace morva::sales {

// The cheque test comes first, so a cheque is refused even beside a valid cash deposit. After that
// a customer and one positive amount are enough: a card payment of 50 with the rest at 0 passes.
QString newLayawayRefusal(const Tender& t, bool customerChosen) {
    if (t.cheque > 0) return kLayawayNoCheque;
    if (!customerChosen || (t.efectivo <= 0 && t.monedero <= 0 && t.tarjeta <= 0 && t.dolares <= 0))
        return kLayawayNeedsDeposit;
    return QString();
}

// Adding goods stores no payment, so an amount let through here would be recorded nowhere. One
// positive amount of any kind is enough to refuse.
QString addToLayawayRefusal(const Tender& t) {
    return t.efectivo > 0 || t.dolares > 0 || t.tarjeta > 0 || t.cheque > 0 || t.monedero > 0 ? kLayawayAddNoAmounts
                                                                                              : QString();
}

int Layaways::create(const SaleInput& sale, const std::optional<QDateTime>& vence) {
    db::Database& db = ctx_.db;
    const Tender& t = sale.tender;
    const double tc = ctx_.conf.ConfTipoCambio;
    // Checked before the transaction opens, so figures too large to store stop the work before a
    // row is written.
    requireStorableTotals(sale, tc);
    // Dollars are turned into pesos and counted as cash. With 100 pesos, 10 dollars at 18.50, 50
    // by card and 25 from the e-wallet, efectivo is 285 and abonado is 360. The change is stored
    // on its own and is not taken off either figure.
    const double efectivo = r4(t.efectivo + t.dolares * tc);
    const double abonado = r4(t.tarjeta + t.efectivo + t.monedero + t.dolares * tc);
    // Read once, so header, payment and lines carry the same moment.
    const QString fecha = db::sqlDateTime(ctx_.clock.now());
    const double total = r2(sale.Total);
    return db.transaction([&] {
        // The header goes in first because the payment and the lines need its id. Unset values are
        // written as NULLs of the column's type: the discount when there is no discount text, the
        // due date when none was given. Factura starts at 0, which is what find and addTo read as
        // still open.
        const int id = static_cast<int>(db.insertReturningId(
            QStringLiteral("tbl_app_saldosapartados"),
            {{QStringLiteral("Total"), total},
             {QStringLiteral("Fecha"), fecha},
             {QStringLiteral("Tipo"), QStringLiteral("Apartado")},
             {QStringLiteral("Descuento"),
              sale.infoDescuento.isEmpty() ? QVariant(QMetaType::fromType<double>()) : QVariant(sale.descuentoGeneral)},
             {QStringLiteral("Credito"), false},
             {QStringLiteral("Cliente"), sale.Cliente},
             {QStringLiteral("Vendedor"), idOrNull(sale.vendedor)},
             {QStringLiteral("Usuario"), ctx_.usuario},
             {QStringLiteral("Corte"), false},
             {QStringLiteral("Efectivo"), efectivo},
             {QStringLiteral("Dolares"), r4(t.dolares)},
             {QStringLiteral("TipoDeCambio"), r4(tc)},
             {QStringLiteral("Tarjeta"), r4(t.tarjeta)},
             {QStringLiteral("Cheque"), r4(t.monedero)},  // the header has no e-wallet column
             {QStringLiteral("Cambio"), r4(sale.cambio)},
             {QStringLiteral("Abonado"), abonado},
             {QStringLiteral("InfoDescuento"), sale.infoDescuento},
             {QStringLiteral("FechaVencimiento"),
              vence ? QVariant(db::sqlDateTime(*vence)) : QVariant(QMetaType::fromType<QString>())},
             {QStringLiteral("InfoExtra"), sale.infoExtra},
             {QStringLiteral("Almacen"), sale.almacen},
             {QStringLiteral("Factura"), 0},
             {QStringLiteral("Cancelado"), false}}));
        // The first deposit is also kept as a payment row tied to the layaway by Apartado, with
        // the same rounded amounts as the header. If one set of figures changes, the other must
        // follow.
        db.insert(QStringLiteral("tbl_app_saldospagosapartados"), {{QStringLiteral("Total"), abonado},
                                                                   {QStringLiteral("Fecha"), fecha},
                                                                   {QStringLiteral("Efectivo"), efectivo},
                                                                   {QStringLiteral("Tarjeta"), r4(t.tarjeta)},
                                                                   {QStringLiteral("Cheque"), r4(t.monedero)},
                                                                   {QStringLiteral("Cambio"), r4(sale.cambio)},
                                                                   {QStringLiteral("Apartado"), id},
                                                                   {QStringLiteral("Cliente"), sale.Cliente},
                                                                   {QStringLiteral("Usuario"), ctx_.usuario},
                                                                   {QStringLiteral("Cancelado"), false},
                                                                   {QStringLiteral("Credito"), false},
                                                                   {QStringLiteral("Corte"), false}});
        // Still inside the transaction, so a line that cannot be priced also undoes the header and
        // the payment.
        writeLines(sale, id, total, sale.almacen, fecha);
        return id;
    });
}

// An unknown number gives customer 0 and a refusal; a charged layaway gives its customer and a
// refusal; an open one gives its customer and an empty text. Nothing is locked here, so the answer
// may be out of date by the time goods are added, and addTo checks again.
Layaways::Found Layaways::find(int id) {
    QSqlQuery q = ctx_.db.exec(QStringLiteral("SELECT Cliente, Factura FROM tbl_app_saldosapartados WHERE Id = :id"),
                               {{QStringLiteral("id"), id}});
    if (!q.next()) return {0, kLayawayMissing};
    if (q.value(1).toInt() != 0) return {q.value(0).toInt(), kLayawayCharged};
    return {q.value(0).toInt(), QString()};
}

// An empty result means the goods were stored. Figures past the storage limit are thrown, not
// returned as a refusal.
QString Layaways::addTo(int id, const SaleInput& sale) {
    db::Database& db = ctx_.db;
    const QVariantMap key{{QStringLiteral("id"), id}};
    requireStorableTotals(sale, ctx_.conf.ConfTipoCambio);
    return db.transaction([&]() -> QString {
        // Held to the end: a deposit or pay-off at another till waits, and
        // what it paid is not overwritten here.
        QSqlQuery header = db.exec(
            QStringLiteral("SELECT Total, Abonado, Almacen, Factura FROM tbl_app_saldosapartados WHERE Id = :id") +
                db.dialect().forUpdate(),
            key);
        // The same two checks as in find, now made on the locked row and before the first write,
        // so a refusal leaves the layaway as it was.
        if (!header.next()) return kLayawayMissing;
        if (header.value(3).toInt() != 0) return kLayawayCharged;
        // Taken from the locked row, so it includes any deposit committed before the lock was
        // granted.
        const double abonado = header.value(1).toDouble();
        // The new lines must exist before the sum below, or they would be missing from it. The
        // total passed here is the old one and serves only until the last update puts the new one
        // on each line.
        writeLines(sale, id, header.value(0).toDouble(), sale.almacen, db::sqlDateTime(ctx_.clock.now()));
        // Summed over old and new lines alike: 300 already stored plus 150 added gives 450.
        const double total = r4(
            db.scalar(QStringLiteral("SELECT SUM(Subtotal) FROM tbl_app_kardexapartados WHERE Saldo = :id"), key)
                .toDouble());
        // Both the new total and the balance are tested, since both are stored. Throwing inside
        // the transaction takes back the lines just inserted.
        if (!allStorable({total, abonado - total})) throw db::OutOfRange(texts::kTotalFueraDeLimite);
        // Cambio becomes paid minus total, so it is negative while money is owed: 200 paid against
        // 450 stores -250.
        db.exec(
            QStringLiteral("UPDATE tbl_app_saldosapartados SET Total = :total, Cambio = :cambio, Efectivo = :abonado "
                           "WHERE Id = :id"),
            {{QStringLiteral("total"), total},
             {QStringLiteral("cambio"), r4(abonado - total)},
             {QStringLiteral("abonado"), abonado},
             {QStringLiteral("id"), id}});
        // Old lines still hold the earlier total. The receipt takes its total from the first row
        // it reads, so all rows have to agree.
        db.exec(QStringLiteral("UPDATE tbl_app_kardexapartados SET Total = :total WHERE Saldo = :id"),
                {{QStringLiteral("total"), total}, {QStringLiteral("id"), id}});
        return QString();
    });
}

// Prices each grid row and inserts it under the layaway, moving stock along the way. It opens no
// transaction of its own and relies on the caller's. The price comparison in the loop is made at
// two decimals, so a first price of 99.996 and a base price of 100.00 count as unchanged.
void Layaways::writeLines(const SaleInput& sale, int id, double total, int almacen, const QString& fecha) {
    DocumentLinePricer pricer(ctx_.db, sale.IVAConf);
    // Only the value 0 moves stock when the layaway is stored. With any other value stock stays
    // untouched and ExAct is left NULL.
    const bool moveStock = ctx_.conf.ConfExistenciaApartados == 0;
    DocumentStock stock(ctx_.db, almacen);
    // Grid lines are numbered from 1 and the last one is included. The pricer and the stock object
    // are built once, outside the loop, and serve all rows.
    for (int row = 1; row <= sale.grid.lineCount(); ++row) {
        const DocumentLine l = pricer.price(sale.grid, row);
        const LineAmounts& a = l.amounts;
        const LineProduct& p = l.product;
        QVariant exAct(QMetaType::fromType<double>());
        // A normal line of 3 takes 3 out of stock; a line with a negative unit price puts its 3
        // back. The stock left after the change is kept with the line as ExAct.
        if (moveStock) exAct = stock.change(l.id, a.unitPrice < 0 ? l.cantidad : -l.cantidad);
        // A price changed from the first price keeps that price as its special price.
        const double precioEspecial = r2(p.Precio1) != r2(a.basePrice) ? p.Precio1 : l.precioEspecial;
        // Tax rates go in only together with an amount: a line without IVA stores 0 for both rate
        // and amount, not the configured rate. Saldo links the line to its header and is the key
        // that addTo sums by.
        ctx_.db.insert(QStringLiteral("tbl_app_kardexapartados"),
                       {{QStringLiteral("Codigo"), l.id},
                        {QStringLiteral("Nombre"), l.nombre},
                        {QStringLiteral("Cantidad"), l.cantidad},
                        {QStringLiteral("Iva"), a.iva != 0 ? sale.IVAConf : 0.0},
                        {QStringLiteral("TotalIVA"), a.iva != 0 ? r4(a.iva) : 0.0},
                        {QStringLiteral("IEPS"), a.ieps > 0 ? p.IEPS : 0.0},
                        {QStringLiteral("TotalIEPS"), a.ieps > 0 ? a.ieps : 0.0},
                        {QStringLiteral("ISH"), a.ish > 0 ? p.ISH : 0.0},
                        {QStringLiteral("TotalISH"), a.ish > 0 ? a.ish : 0.0},
                        {QStringLiteral("PrecioSIVA"), r4(a.basePrice)},
                        {QStringLiteral("Precio"), r4(a.unitPrice)},
                        {QStringLiteral("Subtotal"), r4(a.total)},
                        {QStringLiteral("SubTotalIVA"), a.subtotal},
                        {QStringLiteral("Total"), r4(total)},
                        {QStringLiteral("Fecha"), fecha},
                        {QStringLiteral("Tipo"), QStringLiteral("Apartado")},
                        {QStringLiteral("Saldo"), id},
                        {QStringLiteral("Costo"), r4(l.costo)},
                        {QStringLiteral("Proveedor"), p.Proveedor},
                        {QStringLiteral("PrecioEspecial"), r4(precioEspecial)},
                        {QStringLiteral("Vendedor"), idOrNull(sale.vendedor)},
                        {QStringLiteral("Usuario"), ctx_.usuario},
                        {QStringLiteral("Corte"), false},
                        {QStringLiteral("Comision"), r4(l.comision)},
                        {QStringLiteral("Unidad"), p.Unidad},
                        {QStringLiteral("ExAct"), exAct}});
    }
}

}  // namespace morva::sales
