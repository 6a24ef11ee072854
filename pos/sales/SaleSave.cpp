/*
 * Turns a finished sale into stored records: figures are worked out first, then one transaction
 * writes the note, its lines, credit, wallet, bank and linked documents. What must not run inside
 * that transaction, the extra data dialog and the provider's top-up, happens before it; screen
 * refresh and ticket data come after it. The member paso_ is shared by all the steps: it is set
 * ahead of the risky statements, and failed() picks the message from its last value. The note
 * number ties the rows together, and the header is inserted only when the lines have been summed.
 */
#include "pos/sales/SaleSave.h"

#include <QSqlQuery>

#include "common/Decimal.h"
#include "pos/core/Clock.h"
#include "pos/core/MessageService.h"
#include "pos/core/Neighbours.h"
#include "pos/sales/SaleCart.h"
#include "pos/sales/SaleExtraData.h"
#include "pos/sales/SaleLineRow.h"
#include "pos/sales/SaleSaveTexts.h"
#include "schema/Counters.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::sales {
namespace {

// The top-up of the sale, applied before anything is stored.
struct AppliedTopUp {
    // Key of the row in Tbl_Rec_Movimientos that receives the note number once the sale has one.
    int movimiento = 0;
    QString text;  // MensajeRPM
};

// The figures of the header, worked out before the transaction.
struct HeaderFigures {
    // A fraction, not a percentage: a plan with 12 gives 0.12. It is 0 without credit and a plan.
    double interest = 0;
    // The part of the sale paid from the wallet, as a fraction: 50 of 200 gives 0.25.
    double walletShare = 0;
    double total = 0;
    double efectivoPagado = 0;
    // Change handed back on a cash sale, but the amount still owed on a credit sale.
    double cambio = 0;
    bool cashKept = false;  // the cash or dollar box holds an amount
};

// Example without a plan: Total 200 and 50 from the wallet give a share of 0.25 and a stored total
// of 200 - 200 * 0.25 = 150.
HeaderFigures headerFigures(const SaleInput& sale, double tipoCambio) {
    HeaderFigures f;
    const bool withPlan = sale.credito && sale.plan;
    f.interest = withPlan ? sale.plan->Intereses / 100 : 0;
    // With a plan the wallet share and the total are both taken on the amount that includes
    // interest.
    const double base = withPlan ? sale.totalconintereses : sale.Total;
    // The test of the base avoids a division by zero for a sale that totals 0.
    f.walletShare = sale.tender.monedero != 0 && base != 0 ? sale.tender.monedero / base : 0;
    f.total = r2(base - base * f.walletShare);
    f.efectivoPagado = efectivoPagado(sale.tender, tipoCambio, sale.cambio, sale.credito);
    // A negative figure means money is missing. On credit that is the debt, so -80 becomes 80;
    // otherwise no change is due and it becomes 0.
    f.cambio = sale.cambio < 0 && !sale.credito ? 0 : std::abs(sale.cambio);
    f.cashKept = sale.tender.efectivo > 0 || sale.tender.dolares > 0;
    return f;
}

// Database errors are tried first because they carry their own message as a QString; other
// exceptions only offer what().
QString messageOf(const std::exception& error) {
    if (const auto* dbError = dynamic_cast<const db::DbError*>(&error)) return dbError->message();
    return QString::fromUtf8(error.what());
}

}  // namespace

// Copies what the cart knows. The tender, credit, plan, customer details and linked documents keep
// their defaults here, so the caller has to fill them in before saving.
SaleInput saleInputFrom(const SaleCart& cart) {
    SaleInput sale;
    sale.grid = cart.grid;
    sale.Total = cart.Total;
    sale.IVAConf = cart.IVAConf;
    // The header takes the rate without its decimals, while the lines use IVAConf in full.
    sale.Iva = static_cast<int>(cart.IVAConf);
    sale.descuentoMostrado = cart.DescuentoCant;
    sale.DescuentoPProducto = cart.DescuentoCant;
    // The chosen percentage counts only while a discount amount is in force; a percentage left
    // over from a cleared discount is ignored.
    if (cart.DescuentoCant != 0 && cart.chosenDiscountPercent) sale.descuentoGeneral = *cart.chosenDiscountPercent;
    sale.Cliente = cart.Cliente;
    sale.TipoPagoCliente = cart.TipoPagoCliente;
    // 0 stands for the product's general stock, so a ticked box without a chosen warehouse falls
    // back to it.
    sale.almacen = cart.warehouseTicked && cart.warehouseId > 0 ? cart.warehouseId : 0;
    if (cart.wallet) sale.walletCode = cart.wallet->code;
    return sale;
}

SaleSave::SaleSave(SaleSaveContext context) : ctx_(std::move(context)) {}

SaleSave::~SaleSave() = default;

// Chooses the message from the last step reached. Steps without a text of their own show their
// number and then the error detail in a second message.
void SaleSave::failed(const QString& detail, const QString& topUpText) {
    const QString& step = paso_;
    if (step == QLatin1String("3752") || step == QLatin1String("3759"))
        ctx_.messages.show(texts::kRunningCashError, core::MessageKind::Error);
    else if (step == QLatin1String("3923"))
        ctx_.messages.show(texts::kCounterError, core::MessageKind::Error);
    else if (step == QLatin1String("3925"))
        ctx_.messages.show(texts::kHeaderError, core::MessageKind::Error);
    else {
        ctx_.messages.show(texts::kSaveError + step, core::MessageKind::Error);
        ctx_.messages.show(QStringLiteral("DbError") + texts::kSaveErrorDetail + detail, core::MessageKind::Error);
    }
    // The provider accepted the top-up before the transaction began, so undoing the sale does not
    // undo it. The cashier needs its data because no note refers to it.
    if (!topUpText.isEmpty()) ctx_.messages.show(texts::kTopUpKeptSaleLost.arg(topUpText), core::MessageKind::Warning);
}

// Returns with `saved` set only when everything was committed; after a refusal or an error the
// caller gets a result without it. `Tipo` has no effect on what is stored, only on the credit mark
// of the ticket.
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

    // The first top-up line goes to the provider first; a refusal stores nothing.
    std::optional<AppliedTopUp> topUp;
    // The search ends at the first top-up line that is accepted, so further top-up lines are not
    // sent from here.
    for (int row = 1; row <= sale.grid.lineCount() && !topUp; ++row) {
        if (!sale.grid.isTopUpLine(row)) continue;
        const int movimiento = sale.grid.cell(row, ColMovimiento).toInt();
        core::TopUpAnswer answer;
        try {
            if (ctx_.afterSales) answer = ctx_.afterSales->AplicaRecargasServicios(movimiento);
        } catch (const std::exception&) {
            // A provider call that throws counts as unanswered and is refused below like any other
            // failure.
            answer = {};
        }
        if (!answer.answered || answer.ResponseCode != QLatin1String("000")) {
            ctx_.messages.show(texts::kTopUpRefused, core::MessageKind::Warning);
            return result;
        }
        // Kept for two uses: printed on the ticket when the sale succeeds, shown in the warning
        // when it fails.
        topUp = AppliedTopUp{movimiento, QStringLiteral("Folio ") + answer.TransactionId + QStringLiteral(" Autorización ") +
                                             answer.ProviderAuthorization + QLatin1Char(' ') + answer.LegalInformation};
    }

    // Runs before the transaction, so the snapshot is taken without this sale's debt.
    if (sale.credito && ctx_.saveCuentasXPagarXCobrar) {
        try {
            ctx_.saveCuentasXPagarXCobrar();
        } catch (const std::exception&) {
            // A snapshot that cannot be written does not stop the sale.
        }
    }

    const HeaderFigures f = headerFigures(sale, conf.ConfTipoCambio);
    // The clock is read once, so the header, credit and bank rows carry the same moment and the
    // instalments are counted from it.
    const QDateTime now = ctx_.clock.now();
    const QString fecha = db::sqlDateTime(now);
    const int usuario = ctx_.ConfUsuario;
    const QString clienteNombre = sale.customer ? sale.customer->Nombre : QString();
    // Declared outside the transaction because the ticket needs the balance after the commit.
    std::optional<SaleWalletAccount> wallet;

    try {
        result.nota = db.transaction([&]() -> int {
            // Both outlive the body of the transaction. A step left from an earlier sale would
            // select the wrong error message, and an old wallet could be charged.
            paso_.clear();
            wallet.reset();
            // Running cash: the cash actually kept by the cashier.
            if (conf.ConfLimiteEfectivo != 0) {
                // Paying by card, cheque or wallet alone leaves nothing in the drawer, so 0 is
                // added.
                const double kept = f.cashKept ? f.efectivoPagado : 0;
                paso_ = QStringLiteral("3759");
                QSqlQuery q = db.exec(QStringLiteral("UPDATE tbl_tmp_efectivoacumulado SET CantidadAcumulada = "
                                                     "COALESCE(CantidadAcumulada, 0) + :cantidad WHERE Usuario = :usuario"),
                                      {{QStringLiteral("cantidad"), kept}, {QStringLiteral("usuario"), usuario}});
                // When no row is reported as updated, one is inserted for the user, starting with
                // this sale's cash.
                if (q.numRowsAffected() == 0) {
                    paso_ = QStringLiteral("3752");
                    db.insert(QStringLiteral("tbl_tmp_efectivoacumulado"),
                              {{QStringLiteral("Usuario"), usuario}, {QStringLiteral("CantidadAcumulada"), kept}});
                }
            }

            double saldoAnterior = 0;
            // Must be read before the credit rows below are inserted, or this sale would be
            // counted twice in SaldoActual. With 300 owed before and 120 now, the header shows 300
            // and 420.
            if (sale.credito) saldoAnterior = openDebt(db, sale.Cliente);

            paso_ = QStringLiteral("3923");
            // Taken well before the header is stored because the credit rows, lines, wallet and
            // bank movement all refer to this number.
            const int nota = static_cast<int>(db::takeNext(db, QStringLiteral("Notas")));

            const Tender& t = sale.tender;
            // Only prepared here; the tax sums and the wallet balance are added after the lines
            // are written. InfoDescuento is the shown discount less the product discount, so 30
            // and 10 give 20.
            QVariantMap header{{QStringLiteral("Id"), nota},
                              {QStringLiteral("Total"), f.total},
                              {QStringLiteral("Descuento"), sale.descuentoGeneral},
                              {QStringLiteral("Efectivo"), r4(t.efectivo)},
                              {QStringLiteral("EfectivoPagado"), r4(f.efectivoPagado)},
                              {QStringLiteral("Dolares"), r4(t.dolares)},
                              {QStringLiteral("TipoDeCambio"), r4(conf.ConfTipoCambio)},
                              {QStringLiteral("Cambio"), r4(f.cambio)},
                              {QStringLiteral("Tarjeta"), r4(t.tarjeta)},
                              {QStringLiteral("Cheque"), r4(t.cheque)},
                              {QStringLiteral("Monedero"), r4(t.monedero)},
                              {QStringLiteral("SaldoAnterior"), sale.credito ? r4(saldoAnterior) : 0.0},
                              {QStringLiteral("SaldoActual"), sale.credito ? r4(saldoAnterior + f.cambio) : 0.0},
                              {QStringLiteral("Iva"), sale.Iva},
                              {QStringLiteral("Tipo"), QStringLiteral("Venta")},
                              {QStringLiteral("InfoDescuento"),
                               QString::fromStdString(plainText(sale.descuentoMostrado - sale.DescuentoPProducto))},
                              {QStringLiteral("InfoExtra"), sale.infoExtra},
                              {QStringLiteral("Cuenta"), sale.cuenta},
                              {QStringLiteral("MetodoPago"), metodoPago(t, f.efectivoPagado)},
                              {QStringLiteral("Mercadotecnia"), sale.mercadotecnia},
                              {QStringLiteral("Factura"), QStringLiteral("0")},
                              {QStringLiteral("Credito"), sale.credito},
                              {QStringLiteral("Corte"), false},
                              {QStringLiteral("Apartado"), false},
                              {QStringLiteral("Cliente"), sale.Cliente},
                              {QStringLiteral("Vendedor"), sale.vendedor},
                              {QStringLiteral("Usuario"), usuario},
                              {QStringLiteral("Almacen"), sale.almacen},
                              {QStringLiteral("Fecha"), fecha}};

            // Recorded in the same transaction, so no entry remains for a note that was rolled
            // back.
            if (conf.ConfNubeVentas == QLatin1String("1"))
                db.insert(QStringLiteral("Tbl_Web_Acciones"), {{QStringLiteral("Id"), nota},
                                                               {QStringLiteral("Tabla"), QStringLiteral("Tbl_App_Saldos")},
                                                               {QStringLiteral("Accion"), QStringLiteral("N")},
                                                               {QStringLiteral("Status"), QStringLiteral("N")}});

            if (sale.Remision > 0) {
                const QVariantMap remision{{QStringLiteral("remision"), sale.Remision}};
                // The setting decides what becomes of the delivery note: removed altogether,
                // detail rows first, or kept as inactive with the number of the sale that replaced
                // it.
                if (conf.ConfIdRem != 0) {
                    db.exec(QStringLiteral("DELETE FROM tbl_app_kardexremisiones WHERE Saldo = :remision"), remision);
                    db.exec(QStringLiteral("DELETE FROM tbl_app_saldosremisiones WHERE Id = :remision"), remision);
                } else {
                    db.exec(QStringLiteral("UPDATE tbl_app_saldosremisiones SET Activa = %1, Nota = :nota WHERE Id = :remision")
                                .arg(db.dialect().boolean(false)),
                            {{QStringLiteral("nota"), nota}, {QStringLiteral("remision"), sale.Remision}});
                }
            }
            // A sale of a work order records no pending deliveries.
            const bool parcialidades = sale.parcialidades && sale.OrdenId <= 0;
            if (sale.OrdenId > 0)
                db.exec(QStringLiteral("UPDATE Tbl_App_OrdenesDeTrabajo SET Nota = :nota WHERE Id = :orden"),
                        {{QStringLiteral("nota"), nota}, {QStringLiteral("orden"), sale.OrdenId}});

            if (sale.credito) {
                // Writes one debt of this note. `cantidad` is the original amount and `saldo` what
                // is still unpaid; they differ only for a partly paid note without a plan.
                const auto creditRow = [&](double cantidad, double saldo, const QDateTime& vence, const QString& status) {
                    db.insert(QStringLiteral("tbl_app_credito"), {{QStringLiteral("cliente"), sale.Cliente},
                                                                  {QStringLiteral("Cantidad"), r4(cantidad)},
                                                                  {QStringLiteral("Documento"), nota},
                                                                  {QStringLiteral("Fecha"), fecha},
                                                                  {QStringLiteral("fechavencimiento"), db::sqlDateTime(vence)},
                                                                  {QStringLiteral("Pagado"), false},
                                                                  {QStringLiteral("Status"), status},
                                                                  {QStringLiteral("saldo"), r4(saldo)},
                                                                  {QStringLiteral("Usuario"), usuario},
                                                                  {QStringLiteral("Corte"), false}});
                };
                if (sale.plan) {
                    paso_ = QStringLiteral("4020");
                    // Only the amount still owed is split, not the whole total, so a down payment
                    // is already taken off.
                    const QList<double> rows = instalments(f.cambio, instalmentCount(*sale.plan, sale.TipoPagoCliente));
                    // Instalments count from 1 for their due date, while the list of amounts
                    // starts at 0.
                    for (int k = 1; k <= rows.size(); ++k)
                        creditRow(rows[k - 1], rows[k - 1], instalmentDue(now, k, sale.TipoPagoCliente),
                                  QStringLiteral("Sin Pago"));
                } else {
                    paso_ = QStringLiteral("3964");
                    // Without customer data there are no credit days, and the debt falls due at
                    // once.
                    const int dias = sale.customer ? sale.customer->DiasCredito : 0;
                    // A total that differs from the debt means something was paid: 500 with 300
                    // owed is marked as partly paid, 500 with 500 as unpaid. Both sides are
                    // rounded so that tiny floating-point differences do not count as a payment.
                    const QString status = r4(f.total) != r4(f.cambio)
                                               ? QStringLiteral("Nota Parcialmente Pagada, Adeudo: ") + conf.moneyText(f.cambio)
                                               : QStringLiteral("Sin Pago");
                    creditRow(f.total, f.cambio, now.addDays(dias), status);
                }
            }

            if (!sale.walletCode.isEmpty()) {
                QSqlQuery q = db.exec(
                    QStringLiteral("SELECT Id, CodigoMonedero, Cantidad FROM tbl_app_Monedero WHERE CodigoMonedero = :codigo"),
                    {{QStringLiteral("codigo"), sale.walletCode}});
                // An unknown code leaves the wallet empty; no points are then taken and the header
                // gets no balance.
                if (q.next()) wallet = SaleWalletAccount{q.value(0).toInt(), q.value(1).toString(), q.value(2).toDouble()};
            }

            SaleLineContext lineContext;
            lineContext.nota = nota;
            lineContext.noteTotal = f.total;
            lineContext.interest = f.interest;
            lineContext.walletShare = f.walletShare;
            lineContext.IVAConf = sale.IVAConf;
            // The customer's own salesperson takes precedence on the lines. With 7 for the
            // customer and 3 for the sale, the lines get 7 while the header keeps 3.
            lineContext.vendedor = sale.customer && sale.customer->Vendedor > 0 ? sale.customer->Vendedor : sale.vendedor;
            if (lineContext.vendedor > 0)
                lineContext.sobrecomision =
                    db.scalar(QStringLiteral("SELECT Sobrecomision FROM tbl_app_vendedores WHERE Id = :id"),
                              {{QStringLiteral("id"), lineContext.vendedor}})
                        .toDouble();
            lineContext.almacen = sale.almacen;
            lineContext.parcialidades = parcialidades;
            // The two cases exclude each other, since `parcialidades` is false for a work order.
            // Each also needs its own setting to be "1".
            lineContext.keepStock = (conf.ConfDescontarPendiente == QLatin1String("1") && parcialidades) ||
                                    (conf.ConfDescontarOrden == QLatin1String("1") && sale.OrdenId > 0);
            lineContext.usuario = usuario;
            lineContext.fecha = fecha;
            // Built on the first sale and kept in the member, so later sales reuse the same
            // statements.
            if (!lineStatements_) lineStatements_ = std::make_unique<SaleLineStatements>(db);
            // The writer receives paso_ too, which lets an error inside a line be reported with
            // the line's own step.
            SaleLineWriter lines(db, *lineStatements_, lineContext, wallet, paso_);
            // Grid lines run from 1 up to and including lineCount().
            for (int row = 1; row <= sale.grid.lineCount(); ++row) lines.write(sale.grid.line(row));

            if (extra.due) storeExtraData(db, nota, extraValues, extra.entries);

            // The points spent are booked as a negative movement, after the lines and before the
            // header reads the balance.
            if (wallet && t.monedero > 0)
                addToWallet(db, *wallet, nota, -t.monedero, 0, QStringLiteral("Aplicación de Puntos"), 0, paso_,
                            QStringLiteral("4358"), QStringLiteral("4372"));

            if (sale.cuentaBanco) {
                paso_ = QStringLiteral("4393");
                // The movement and the account balance use the same amount, the total after the
                // wallet share.
                const QVariantMap cuenta{{QStringLiteral("cuenta"), *sale.cuentaBanco}, {QStringLiteral("cantidad"), f.total}};
                db.insert(QStringLiteral("tbl_app_bancos"),
                          {{QStringLiteral("Cuenta"), *sale.cuentaBanco},
                           {QStringLiteral("Tipo"), 2},
                           {QStringLiteral("Cantidad"), f.total},
                           {QStringLiteral("Concepto"), QStringLiteral("Pago Nota No. %1 Cliente: %2").arg(nota).arg(clienteNombre)},
                           {QStringLiteral("Fecha"), fecha}});
                db.exec(QStringLiteral("UPDATE tbl_app_cuentasbancos SET saldo = COALESCE(saldo, 0) + :cantidad WHERE Id = :cuenta"),
                        cuenta);
                // There is no WHERE: the balance of every account is copied to the history. It has
                // to follow the update to include this payment.
                db.exec(QStringLiteral("INSERT INTO tbl_hist_bancos (Cuenta, Saldo, Fecha) SELECT Id, saldo, :fecha FROM "
                                       "tbl_app_cuentasbancos"),
                        {{QStringLiteral("fecha"), fecha}});
            }

            // The header goes last, with the sums of its lines: one write.
            const LineSums& sums = lines.sums();
            header.insert(QStringLiteral("SubTotal"), r2(sums.subTotal));
            header.insert(QStringLiteral("TotalIVA"), r2(sums.iva));
            header.insert(QStringLiteral("TotalIEPS"), r2(sums.ieps));
            header.insert(QStringLiteral("TotalISH"), r2(sums.ish));
            // NULL tells a sale without a wallet apart from one whose wallet is down to 0.
            header.insert(QStringLiteral("SaldoMonedero"),
                          wallet ? QVariant(r4(wallet->Cantidad)) : QVariant(QMetaType::fromType<double>()));
            paso_ = QStringLiteral("3925");
            db.insert(QStringLiteral("tbl_app_saldos"), header);

            // Connects the top-up sent earlier with the note, whose number did not exist at that
            // time.
            if (topUp)
                db.exec(QStringLiteral("UPDATE Tbl_Rec_Movimientos SET Nota = :nota WHERE Id = :id"),
                        {{QStringLiteral("nota"), nota}, {QStringLiteral("id"), topUp->movimiento}});
            return nota;
        });
    } catch (const std::exception& error) {
        failed(messageOf(error), topUp ? topUp->text : QString());
        // No note number may reach the caller when the transaction failed.
        result.nota = 0;
        return result;
    }

    // Done after the commit, when the new bank movement can be read. The sale is already stored,
    // so an error here must not turn it into a failure.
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
    // Dollars are converted first: 100 in cash and 10 dollars at 17 show 270. Wallet points are
    // not part of this figure.
    result.ultimaVentaPagado =
        QStringLiteral("Pagado: ") + conf.moneyText(t.efectivo + t.dolares * conf.ConfTipoCambio + t.tarjeta + t.cheque);
    result.ultimaVentaCambio = conf.moneyText(f.cambio);
    result.ticket.nota = result.nota;
    result.ticket.credito = Tipo != QLatin1String("Efectivo") || sale.credito;
    // The ticket gets the cart's total, before plan interest and the wallet share; the header
    // stores f.total.
    result.ticket.total = sale.Total;
    result.ticket.noImprimir = sale.noImprimir;
    result.ticket.facturaSinTicket = sale.facturaSinTicket;
    result.ticket.segundaImpresora = sale.segundaImpresora;
    result.ticket.mensajeRPM = topUp ? topUp->text : QString();
    result.ticket.saldoMonedero = wallet ? wallet->Cantidad : 0;
    return result;
}

}  // namespace morva::sales
