/*
 * Saves a whole sale in one transaction: cash, stock, wallet, note number, lines, header, credit
 * and bank entries stand or fall together. Extra data is captured and totals are checked first. A
 * sale with a top-up runs the same write twice, once rolled back as a rehearsal and once for good
 * after the provider has accepted. The member step_ follows the write so that a failure can name
 * where it happened. Results for the screen and ticket are filled only after the commit.
 */
#include "pos/sales/save/SaleSave.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include "common/Decimal.h"
#include "pos/core/MessageService.h"
#include "pos/core/Neighbours.h"
#include "pos/sales/cart/SaleCart.h"
#include "pos/sales/save/SaleExtraData.h"
#include "pos/sales/save/SaleLineRow.h"
#include "pos/sales/save/SaleSaveRows.h"
#include "pos/sales/save/SaleSaveTexts.h"
#include "pos/sales/save/SaleStatements.h"
#include "schema/Clock.h"
#include "schema/Database.h"
#include "schema/OutOfRange.h"
#include "schema/SqlTime.h"

namespace morva::sales {
namespace {

// The movement of the sale's first top-up line: the one sent to the provider.
std::optional<int> topUpMovement(const SaleGrid& grid) {
    // Later top-up lines are not looked at; a grid without one skips both the rehearsal and the
    // provider.
    for (int row = 1; row <= grid.lineCount(); ++row)
        if (grid.isTopUpLine(row)) return grid.cell(row, ColMovimiento).toInt();
    return std::nullopt;
}

// Ends a rehearsal of the save once all of it has run, so that it rolls back.
struct Rehearsed {};

// Database errors carry their text in message(); others only offer what().
QString messageOf(const std::exception& error) {
    if (const auto* dbError = dynamic_cast<const db::DbError*>(&error)) return dbError->message();
    return QString::fromUtf8(error.what());
}

// The card, held to the end of the sale's transaction: a sale at another till
// paying with it waits, and then sees what this one took.
std::optional<SaleWalletAccount> readWallet(db::Database& db, const QString& code) {
    if (code.isEmpty()) return std::nullopt;
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT Id, CodigoMonedero, Cantidad FROM tbl_app_Monedero WHERE CodigoMonedero = :codigo") +
            db.dialect().forUpdate(),
        {{QStringLiteral("codigo"), code}});
    if (!q.next()) return std::nullopt;
    return SaleWalletAccount{q.value(0).toInt(), q.value(1).toString(), q.value(2).toDouble()};
}

// The card no longer holds the e-wallet payment (spent meanwhile at another till).
struct WalletShort {};

}  // namespace

// Copies what the cart knows; tender, credit and customer are not set here.
SaleInput saleInputFrom(const SaleCart& cart) {
    SaleInput sale;
    sale.grid = cart.grid;
    sale.Total = cart.Total;
    sale.IVAConf = cart.IVAConf;
    sale.Iva = static_cast<int>(cart.IVAConf);
    // The label's amount, as shown: rounded to the currency's decimals.
    QString shown = cart.labels().discount;
    // A label of -$1,250.50 becomes 1250.50: the minus goes too, so the discount is kept as a
    // positive amount.
    shown.remove(QRegularExpression(QStringLiteral("[-$,]")));
    sale.descuentoMostrado = shown.toDouble();
    // The percentage is carried only while a discount amount is in force, so one chosen earlier
    // without effect is not stored.
    if (cart.DescuentoCant != 0 && cart.chosenDiscountPercent) sale.descuentoGeneral = *cart.chosenDiscountPercent;
    sale.descuentoId = cart.chosenDiscountId;
    sale.infoDescuento = cart.labels().discount;
    sale.Cliente = cart.Cliente;
    sale.TipoPagoCliente = cart.TipoPagoCliente;
    // An unticked warehouse means 0, the general stock, even if an id is still selected.
    sale.almacen = cart.warehouseTicked && cart.warehouseId > 0 ? cart.warehouseId : 0;
    if (cart.wallet) sale.walletCode = cart.wallet->code;
    return sale;
}

// The sum is checked as well as its parts, since each tender can fit while together they do not.
// Dollars are tested both as tendered and converted, so 100 at 17.50 also counts as 1750.
bool storableTotals(const SaleInput& sale, double tipoCambio) {
    const Tender& t = sale.tender;
    const double dolares = t.dolares * tipoCambio;
    return allStorable({sale.Total, sale.totalconintereses, sale.cambio, sale.descuentoMostrado, t.efectivo, t.dolares,
                        dolares, t.tarjeta, t.cheque, t.monedero,
                        t.efectivo + dolares + t.tarjeta + t.cheque + t.monedero});
}

// The throwing form of the same check; GuardaVenta uses the boolean one because it answers with a
// message.
void requireStorableTotals(const SaleInput& sale, double tipoCambio) {
    if (!storableTotals(sale, tipoCambio)) throw db::OutOfRange(texts::kTotalFueraDeLimite);
}

SaleSave::SaleSave(SaleSaveContext context) : ctx_(std::move(context)) {}

SaleSave::~SaleSave() = default;

// Running cash, note counter and header have texts of their own. Any other step shows two
// messages, its code and then the error detail. A top-up already applied is reported last, because
// it stays although the sale is lost.
void SaleSave::failed(SaveStep step, const QString& detail, const QString& topUpText) {
    if (step == SaveStep::RunningCashInsert || step == SaveStep::RunningCashUpdate)
        ctx_.messages.show(texts::kRunningCashError, core::MessageKind::Error);
    else if (step == SaveStep::NoteCounter) ctx_.messages.show(texts::kCounterError, core::MessageKind::Error);
    else if (step == SaveStep::NoteHeader) ctx_.messages.show(texts::kHeaderError, core::MessageKind::Error);
    else {
        ctx_.messages.show(texts::kSaveError + stepCode(step), core::MessageKind::Error);
        ctx_.messages.show(QStringLiteral("DbError") + texts::kSaveErrorDetail + detail, core::MessageKind::Error);
    }
    if (!topUpText.isEmpty()) ctx_.messages.show(texts::kTopUpKeptSaleLost.arg(topUpText), core::MessageKind::Warning);
}

// Returns the provider's text for the ticket, or nothing once the refusal has been shown. Without
// an after-sales service the answer stays at its default and is treated like a refusal.
std::optional<QString> SaleSave::sendTopUp(int movimiento) {
    core::TopUpAnswer answer;
    try {
        if (ctx_.afterSales) answer = ctx_.afterSales->AplicaRecargasServicios(movimiento);
    } catch (const std::exception&) {
        answer = {};  // an unreachable provider refuses
    }
    if (!answer.answered || answer.ResponseCode != QLatin1String("000")) {
        ctx_.messages.show(texts::kTopUpRefused, core::MessageKind::Warning);
        return std::nullopt;
    }
    return QStringLiteral("Folio ") + answer.TransactionId + QStringLiteral(" Autorización ") +
           answer.ProviderAuthorization + QLatin1Char(' ') + answer.LegalInformation;
}

// Returns a result with saved false whenever the sale stops; the user has been told why by then.
SaleSaveResult SaleSave::GuardaVenta(const SaleInput& sale, const QString& Tipo) {
    db::Database& db = ctx_.db;
    const core::Settings& conf = ctx_.conf;
    SaleSaveResult result;

    // The extra data is asked for before anything is sent or stored, so the
    // dialog never holds the transaction open.
    ExtraDataRequest extra;
    QStringList extraValues;
    if (ctx_.extraData) {
        extra = extraDataFor(db, sale.grid);
        if (extra.due) extraValues = ctx_.extraData->capture(extra.settings);
    }

    const HeaderFigures f = headerFigures(sale, conf.ConfTipoCambio);
    // Stops impossible totals while nothing has been sent or written, so there is nothing to roll
    // back.
    if (!storableTotals(sale, conf.ConfTipoCambio) || !allStorable({f.total, f.efectivoPagado})) {
        ctx_.messages.show(texts::kTotalFueraDeLimite, core::MessageKind::Warning);
        return result;
    }

    // Stamp and wallet live outside the write because the ticket and later steps read them, and
    // each run of the write fills them anew.
    SaleStamp stamp;
    stamp.usuario = ctx_.ConfUsuario;
    std::optional<SaleWalletAccount> wallet;
    const std::optional<int> movimiento = topUpMovement(sale.grid);

    // Can run twice for one sale, so whatever it leaves in memory must be set again at its start.
    // It returns the note number.
    const auto write = [&] {
        return carryingStep(step_, [&]() -> int {
            step_ = SaveStep::None;
            // Taken inside the write, so a sale with a top-up is dated by its final run and not by
            // the rehearsal.
            stamp.now = ctx_.clock.now();
            stamp.fecha = db::sqlDateTime(stamp.now);
            // Created on the first save and kept, so later sales reuse the prepared statements.
            if (!statements_) statements_ = std::make_unique<SaleStatements>(db);
            // First what needs no note number: running cash, stock, e-wallet balances.
            if (conf.ConfLimiteEfectivo != 0)
                addRunningCash(statements_->runningCash, stamp.usuario, f.cashKept ? f.efectivoPagado : 0, step_);
            // Read before this sale's credit rows exist, so it is the debt without this sale.
            const double saldoAnterior = sale.credito ? openDebt(db, sale.Cliente) : 0;
            if (!storable(saldoAnterior + f.cambio, Sign::Any)) throw db::OutOfRange(texts::kTotalFueraDeLimite);

            // Read again in each run: the rehearsal changes the balance held in memory, and its
            // rollback only restores the database.
            wallet = readWallet(db, sale.walletCode);
            SaleLineContext lines;
            lines.noteTotal = f.total;
            lines.interest = f.interest;
            lines.walletShare = f.walletShare;
            lines.IVAConf = sale.IVAConf;
            // The customer's own seller comes before the one chosen for the sale.
            lines.vendedor = sale.customer && sale.customer->Vendedor > 0 ? sale.customer->Vendedor : sale.vendedor;
            if (lines.vendedor > 0)
                lines.sobrecomision = db.scalar(QStringLiteral(
                                                    "SELECT Sobrecomision FROM tbl_app_vendedores WHERE Id = :id"),
                                                {{QStringLiteral("id"), lines.vendedor}})
                                          .toDouble();
            lines.almacen = sale.almacen;
            // A sale of a work order records no pending deliveries.
            lines.parcialidades = sale.parcialidades && sale.OrdenId <= 0;
            // Two separate cases: pending deliveries, or a work order. A work order has already
            // cleared parcialidades above, so they cannot both hold.
            lines.keepStock = (core::isOne(conf.ConfDescontarPendiente) && lines.parcialidades) ||
                              (core::isOne(conf.ConfDescontarOrden) && sale.OrdenId > 0);
            lines.usuario = stamp.usuario;
            lines.fecha = stamp.fecha;
            WalletChanges walletChanges(*statements_, step_);
            SaleLineWriter writer(db, *statements_, lines, sale.grid, wallet, walletChanges, step_);
            for (int row = 1; row <= sale.grid.lineCount(); ++row) writer.write(sale.grid.line(row));
            // Compared after the lines have run, so credit bought in this sale counts: 80 on the
            // card plus a 000 line of 50 covers a payment of 120. The margin of half a fourth
            // decimal absorbs rounding noise.
            if (wallet && sale.tender.monedero > 0 && sale.tender.monedero > wallet->Cantidad + 0.00005)
                throw WalletShort{};
            // The payment goes in as a negative amount, which add records as a withdrawal.
            if (wallet && sale.tender.monedero > 0)
                walletChanges.add(*wallet, -sale.tender.monedero, 0, QStringLiteral("Aplicación de Puntos"), 0,
                                  {SaveStep::WalletPaymentBalance, SaveStep::WalletPaymentMovement});

            // Then the number with the rows that carry it, as one write: the
            // counter stays locked only from here to the commit. On the
            // server a failure there shows the lines' step.
            QVariantMap header = headerRow(sale, f, conf, stamp, saldoAnterior);
            const LineSums& sums = writer.sums();
            // Lines that fit one by one can still add up to more than a column holds.
            if (!allStorable({sums.subTotal, sums.iva, sums.ieps, sums.ish}))
                throw db::OutOfRange(texts::kTotalFueraDeLimite);
            header.insert(QStringLiteral("SubTotal"), r2(sums.subTotal));
            header.insert(QStringLiteral("TotalIVA"), r2(sums.iva));
            header.insert(QStringLiteral("TotalIEPS"), r2(sums.ieps));
            header.insert(QStringLiteral("TotalISH"), r2(sums.ish));
            // Set after the payment has been taken, so the header keeps the final balance, or null
            // without a card.
            header.insert(QStringLiteral("SaldoMonedero"),
                          wallet ? QVariant(r4(wallet->Cantidad)) : QVariant(QMetaType::fromType<double>()));
            QList<db::NumberedRows> numbered = statements_->webQueue.rowsFor(conf.ConfNubeVentas, QStringLiteral("N"));
            // One step per entry of numbered, in the same order, as the callback looks them up by
            // index. With one queue entry, part 0 is the counter, 1 the lines and 2 the header; a
            // negative part is the counter itself.
            QList<SaveStep> steps(numbered.size(), SaveStep::NoteCounter);
            numbered << writer.numberedRows()
                     << db::NumberedRows{
                            QStringLiteral("tbl_app_saldos"), header.keys(), QStringLiteral("Id"), {header.values()}};
            steps << SaveStep::LineRow << SaveStep::NoteHeader;
            step_ = SaveStep::LineRow;
            stamp.nota = static_cast<int>(statements_->notes.takeWith(
                numbered, [&](qsizetype part) { step_ = part < 0 ? SaveStep::NoteCounter : steps[part]; }));

            // Everything from here on needs the note number, and still belongs to the same
            // transaction.
            settleRemissionAndOrder(db, conf, sale, stamp.nota);
            if (sale.credito) writeCreditRows(db, conf, sale, f, stamp, step_);
            if (extra.due) storeExtraData(db, stamp.nota, extraValues, extra.entries);
            walletChanges.store(stamp.nota);
            if (sale.cuentaBanco)
                postBank(db, *sale.cuentaBanco, f.total, sale.customer ? sale.customer->Nombre : QString(), stamp,
                         step_);

            // Ties the provider's movement to the note it was sold on.
            if (movimiento)
                db.exec(QStringLiteral("UPDATE Tbl_Rec_Movimientos SET Nota = :nota WHERE Id = :id"),
                        {{QStringLiteral("nota"), stamp.nota}, {QStringLiteral("id"), *movimiento}});
            return stamp.nota;
        });
    };

    QString topUp;  // MensajeRPM of the top-up the provider applied
    try {
        if (movimiento) {
            // A top-up cannot be taken back: the whole save is run and rolled
            // back first, so that whatever it would refuse stops the sale
            // before the provider is asked.
            try {
                // Throwing after a complete write makes the transaction roll back. Any other
                // exception passes the inner catch and reaches the handlers below, before the
                // provider is asked.
                db.transaction([&] {
                    write();
                    throw Rehearsed{};
                });
            } catch (const Rehearsed&) {}
            // Once this succeeds, each failure path below must pass on the text, since the
            // provider has already applied the top-up.
            const std::optional<QString> applied = sendTopUp(*movimiento);
            if (!applied) return result;
            topUp = *applied;
        }

        if (sale.credito && ctx_.saveCuentasXPagarXCobrar) {
            try {
                ctx_.saveCuentasXPagarXCobrar();
            } catch (const std::exception&) {
                // A snapshot that cannot be written does not stop the sale.
            }
        }

        // The lasting run; with a top-up it takes a fresh note number, as the rehearsed one was
        // rolled back.
        result.nota = db.transaction(write);
    } catch (const WalletShort&) {
        ctx_.messages.show(texts::kWalletOverBalance, core::MessageKind::Warning);
        if (!topUp.isEmpty()) ctx_.messages.show(texts::kTopUpKeptSaleLost.arg(topUp), core::MessageKind::Warning);
        result.nota = 0;
        return result;
    } catch (const db::OutOfRange& refused) {
        // The sale's own figures are at fault here, not the database, so the message appears
        // without a step code.
        ctx_.messages.show(refused.message(), core::MessageKind::Warning);
        if (!topUp.isEmpty()) ctx_.messages.show(texts::kTopUpKeptSaleLost.arg(topUp), core::MessageKind::Warning);
        result.nota = 0;
        return result;
    } catch (const SaleSaveError& error) {
        failed(error.step(), error.message(), topUp);
        result.nota = 0;
        return result;
    } catch (const std::exception& error) {
        // Takes errors that carry no step of their own, such as one raised while committing; the
        // last step recorded is shown.
        failed(step_, messageOf(error), topUp);
        result.nota = 0;
        return result;
    }

    // The sale is committed by now, so a failed refresh must not be reported as a lost sale.
    if (sale.cuentaBanco && ctx_.reports) {
        try {
            ctx_.reports->refreshFinance();
        } catch (const std::exception&) {
            // The finance screen refreshes itself when it opens.
        }
    }

    const Tender& t = sale.tender;
    result.saved = true;
    result.ultimaVentaTotal = QStringLiteral("Total: ") + conf.moneyText(f.total);
    // Dollars are converted first: 200 in cash and 10 dollars at 18 show as 380. The e-wallet part
    // is not included.
    result.ultimaVentaPagado = QStringLiteral("Pagado: ") +
                               conf.moneyText(t.efectivo + t.dolares * conf.ConfTipoCambio + t.tarjeta + t.cheque);
    result.ultimaVentaCambio = conf.moneyText(f.cambio);
    result.ticket.nota = result.nota;
    // Any Tipo other than "Efectivo" makes a credit ticket, even when the sale itself is not on
    // credit.
    result.ticket.credito = Tipo != QLatin1String("Efectivo") || sale.credito;
    result.ticket.total = sale.Total;
    result.ticket.noImprimir = sale.noImprimir;
    result.ticket.facturaSinTicket = sale.facturaSinTicket;
    result.ticket.segundaImpresora = sale.segundaImpresora;
    result.ticket.mensajeRPM = topUp;
    // The balance after points, credit and payment from the final run; 0 without a card.
    result.ticket.saldoMonedero = wallet ? wallet->Cantidad : 0;
    return result;
}

}  // namespace morva::sales
