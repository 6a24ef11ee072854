/*
 * Takes money against a layaway: a deposit that leaves something owed, or a pay-off that settles
 * the rest and records a sale. Both check the tender first and then work inside committed(): they
 * read and lock the header, refuse what does not fit, draw on the wallet if that is the tender,
 * and write the payment and the new balances. What is owed is kept as a negative Cambio, so paying
 * raises it towards 0. The receipt is printed after the commit, from the payment id and customer
 * that the transaction left in local variables.
 */
#include <QSqlQuery>

#include "common/Decimal.h"
#include "pos/aftersales/layaways/LayawayRows.h"
#include "pos/aftersales/layaways/LayawayService.h"
#include "pos/aftersales/layaways/LayawayTexts.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/domain/StockChange.h"
#include "pos/domain/WebActionQueue.h"
#include "schema/Clock.h"
#include "schema/Counters.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

// Deposits and pay-offs.
namespace morva::aftersales {

namespace {

namespace t = layaway_text;
using layaway_rows::Refusal;

// The tolerance is half of the fourth decimal, the precision at which the balances are rounded in
// SQL: 400 and 400.00004 count as equal, 400 and 400.0001 do not.
bool same(double a, double b) { return std::abs(a - b) < 0.00005; }

// The sale line columns a pay-off copies from the layaway's lines.
const QStringList kLineColumns{"Codigo",    "Nombre",         "Cantidad", "PrecioSIVA", "Iva",
                               "Precio",    "TotalIVA",       "Subtotal", "Total",      "Costo",
                               "Proveedor", "PrecioEspecial", "Vendedor", "Comision",   "Unidad",
                               "IEPS",      "TotalIEPS",      "ISH",      "TotalISH",   "SubTotalIVA"};

}  // namespace

bool LayawayService::Abonar(int apartado, const QString& amountText, const LayawayTender& tender) {
    double amount = 0;
    const bool number = parseNumber(amountText.trimmed().toStdString(), amount);
    if (number && !storable(amount, Sign::Any)) {  // more digits than any layaway holds
        ctx_.messages().show(t::kAbonoMayor);
        return false;
    }
    // Comes after the size check so that an oversized number gets the "too much" message; text
    // that is not a number and amounts that are not positive end here.
    if (!number || !storable(amount, Sign::Positive)) {
        ctx_.messages().show(t::kAbonoInvalido);
        return false;
    }
    amount = r4(amount);
    if (tender.kind == LayawayTender::Kind::Monedero && tender.wallet.isEmpty()) {
        ctx_.messages().show(t::kSinMonedero);
        return false;
    }
    db::Database& db = ctx_.cnn();
    const QString fecha = db::sqlDateTime(ctx_.clock().now());
    int cliente = 0;
    qint64 pago = 0;
    if (!committed([&] {
            // The header stays locked, so the remainder tested below still holds when the update
            // runs. With Cambio at -400 a deposit of 399.99 passes and 400 is refused. A settled
            // layaway has a remainder of 0, so a deposit on it is refused as well.
            const layaway_rows::Header h = layaway_rows::readHeader(db, apartado);
            // The exact remainder is paid with "Pagar Totalmente".
            if (amount > h.remainder() || same(amount, h.remainder())) throw Refusal{t::kAbonoMayor};
            // Runs before the other writes, and a Refusal thrown in it abandons the whole deposit.
            if (tender.kind == LayawayTender::Kind::Monedero) layaway_rows::takeFromWallet(db, tender.wallet, amount);
            const db::Dialect& d = db.dialect();
            // Both columns move by the same amount: with Total 500, Abonado 100 and Cambio -400, a
            // deposit of 150 gives Abonado 250 and Cambio -250.
            db.exec(QStringLiteral("UPDATE tbl_app_saldosapartados SET Abonado = %1, Cambio = %2, Cancelado = :no "
                                   "WHERE Id = :id")
                        .arg(d.round(QStringLiteral("Abonado + :a"), 4), d.round(QStringLiteral("Cambio + :a"), 4)),
                    {{QStringLiteral("a"), amount}, {QStringLiteral("no"), false}, {QStringLiteral("id"), apartado}});
            // Read back after the update, so that the payment row records what is left after this
            // deposit, as the database rounded it.
            const double cambio = db.scalar(QStringLiteral("SELECT Cambio FROM tbl_app_saldosapartados WHERE Id = :id"),
                                            {{QStringLiteral("id"), apartado}})
                                      .toDouble();
            cliente = h.Cliente;
            // The amount goes in twice, as Total and in the column of its tender. Nota is not set,
            // which is how cancelPayment() later knows there is no sale note to undo.
            pago = db.insertReturningId(QStringLiteral("tbl_app_saldospagosapartados"),
                                        {{QStringLiteral("Apartado"), apartado},
                                         {QStringLiteral("Tipo"), QStringLiteral("Abono")},
                                         {QStringLiteral("Total"), amount},
                                         {layaway_rows::tenderColumn(tender.kind), amount},
                                         {QStringLiteral("Fecha"), fecha},
                                         {QStringLiteral("Cliente"), h.Cliente},
                                         {QStringLiteral("Usuario"), ctx_.session().ConfUsuario()},
                                         {QStringLiteral("Cambio"), cambio},
                                         {QStringLiteral("Cancelado"), false},
                                         {QStringLiteral("Credito"), false},
                                         {QStringLiteral("Corte"), false}});
        }))
        return false;
    // The deposit is already committed here, so a printing error is shown but the result stays
    // true; false would tell the caller that nothing was stored.
    try {
        printReceipt(pago, cliente, false, Naming::NameInPreview);
    } catch (const std::exception& e) {
        showError(e);
    }
    return true;
}

// Gives the new sale note's number, or nullopt when the question is declined, the pay-off is
// refused or the store fails.
std::optional<int> LayawayService::payOff(int apartado, const LayawayTender& tender) {
    if (!ctx_.messages().confirm(t::kConfirmaPagoTotal)) return std::nullopt;
    if (tender.kind == LayawayTender::Kind::Monedero && tender.wallet.isEmpty()) {
        ctx_.messages().show(t::kSinMonedero);
        return std::nullopt;
    }
    db::Database& db = ctx_.cnn();
    const QString fecha = db::sqlDateTime(ctx_.clock().now());
    // With any other value the sale lines are still written, but the pay-off leaves the stock as
    // it is.
    const bool takeStock = ctx_.conf().ConfExistenciaApartados == 1;
    int cliente = 0;
    qint64 pago = 0;
    int nota = 0;
    if (!committed([&] {
            const layaway_rows::Header h = layaway_rows::readHeader(db, apartado);
            // A layaway that owes nothing but has no sale note yet does not count as paid off, so
            // it passes here with a rest of 0.
            if (h.paidOff()) throw Refusal{t::kYaLiquidado};
            const double rest = r4(h.remainder());
            if (tender.kind == LayawayTender::Kind::Monedero) layaway_rows::takeFromWallet(db, tender.wallet, rest);
            // Taken after the refusals above, so a refused pay-off does not use up a note number.
            nota = static_cast<int>(db::takeNext(db, QStringLiteral("Notas")));
            // The note carries the full price as Efectivo whatever the tender, because earlier
            // deposits are part of the sale. With Total 500 and 400 already paid, the note says
            // 500 while the payment row below says 100 in the tender's own column.
            db.insert(QStringLiteral("tbl_app_saldos"), {{QStringLiteral("Id"), nota},
                                                         {QStringLiteral("Total"), h.Total},
                                                         {QStringLiteral("Fecha"), fecha},
                                                         {QStringLiteral("Tipo"), QStringLiteral("Venta")},
                                                         {QStringLiteral("Descuento"), 0},
                                                         {QStringLiteral("Efectivo"), h.Total},
                                                         {QStringLiteral("EfectivoPagado"), 0},
                                                         {QStringLiteral("Dolares"), 0},
                                                         {QStringLiteral("TipoDeCambio"), 0},
                                                         {QStringLiteral("Cambio"), 0},
                                                         {QStringLiteral("Tarjeta"), 0},
                                                         {QStringLiteral("Cheque"), 0},
                                                         {QStringLiteral("Factura"), QStringLiteral("0")},
                                                         {QStringLiteral("Credito"), false},
                                                         {QStringLiteral("Apartado"), true},
                                                         {QStringLiteral("Cliente"), h.Cliente},
                                                         {QStringLiteral("Vendedor"), h.Vendedor},
                                                         {QStringLiteral("Usuario"), ctx_.session().ConfUsuario()},
                                                         {QStringLiteral("Corte"), false},
                                                         {QStringLiteral("MetodoPago"), QStringLiteral("Efectivo")}});
            domain::queueWebAction(db, ctx_.conf().ConfNubeVentas, nota, QStringLiteral("N"));
            pago = db.insertReturningId(QStringLiteral("tbl_app_saldospagosapartados"),
                                        {{QStringLiteral("Apartado"), apartado},
                                         {QStringLiteral("Total"), rest},
                                         {layaway_rows::tenderColumn(tender.kind), rest},
                                         {QStringLiteral("Fecha"), fecha},
                                         {QStringLiteral("Cliente"), h.Cliente},
                                         {QStringLiteral("Usuario"), ctx_.session().ConfUsuario()},
                                         {QStringLiteral("Nota"), nota},
                                         {QStringLiteral("Cancelado"), false},
                                         {QStringLiteral("Credito"), false},
                                         {QStringLiteral("Corte"), false}});
            // Abonado is set from Total instead of being added up, so no rounding difference is
            // left. Factura together with Cambio 0 makes paidOff() true, which refuses a second
            // pay-off.
            db.exec(QStringLiteral("UPDATE tbl_app_saldosapartados SET Abonado = Total, Cambio = 0, Factura = :nota "
                                   "WHERE Id = :id"),
                    {{QStringLiteral("nota"), nota}, {QStringLiteral("id"), apartado}});
            // Read whole first: the server connection runs one statement at a time.
            QList<QVariantList> lines;
            QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM tbl_app_kardexapartados WHERE Saldo = :id ORDER BY Id")
                                      .arg(kLineColumns.join(QStringLiteral(", "))),
                                  {{QStringLiteral("id"), apartado}});
            while (q.next()) {
                QVariantList values;
                // The values keep the order of kLineColumns, and the stock step below reads them
                // by position: 0 is Codigo, 2 is Cantidad and 5 is Precio. Reordering that list
                // means changing those indexes too.
                for (int c = 0; c < kLineColumns.size(); ++c) values << q.value(c);
                lines << values;
            }
            domain::StockChange stock(db, domain::StockRows::AsSold, {});
            for (const QVariantList& values : lines) {
                // Saldo now points to the sale note, no longer to the layaway; the layaway's own
                // lines stay where they are.
                QVariantMap row{{QStringLiteral("Fecha"), fecha},
                                {QStringLiteral("Tipo"), QStringLiteral("Venta")},
                                {QStringLiteral("Saldo"), nota},
                                {QStringLiteral("Usuario"), ctx_.session().ConfUsuario()},
                                {QStringLiteral("Corte"), false}};
                for (int c = 0; c < kLineColumns.size(); ++c) row.insert(kLineColumns[c], values[c]);
                db.insert(QStringLiteral("tbl_app_kardex"), row);
                if (!takeStock) continue;
                // A line at a negative price took goods back: its pay-off adds them.
                const double cantidad = values[2].toDouble();
                // A quantity of 2 at price 50 gives -2, and at price -50 it gives +2.
                stock.ModExistencias(values[0].toLongLong(), h.Almacen,
                                     values[5].toDouble() < 0 ? cantidad : -cantidad);
            }
            cliente = h.Cliente;
        }))
        return std::nullopt;
    // As with a deposit, a printing error cannot undo the sale, so the note number is still shown
    // and returned.
    try {
        printReceipt(pago, cliente, true, Naming::NameOnly);
    } catch (const std::exception& e) {
        showError(e);
    }
    ctx_.messages().show(t::kLiquidado + QString::number(nota));
    return nota;
}

}  // namespace morva::aftersales
