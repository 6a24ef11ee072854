/*
 * Works out a sale's header figures and writes the rows stored around its lines. headerFigures
 * comes first, because the header row and the credit rows both read its result; its cambio is
 * change on a cash sale but debt on a credit one. The header, credit and bank rows share one
 * SaleStamp, whose note number must be filled in beforehand. Functions that take step set it
 * before their write, so a failure can be traced to that write.
 */
#include "pos/sales/save/SaleSaveRows.h"

#include <QSqlQuery>
#include <cmath>

#include "common/Decimal.h"
#include "pos/domain/BankPostings.h"
#include "pos/domain/CreditRows.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::sales {

HeaderFigures headerFigures(const SaleInput& sale, double tipoCambio) {
    HeaderFigures f;
    const bool withPlan = sale.credito && sale.plan;
    // Intereses is a percentage and interest a fraction: 12 becomes 0.12.
    f.interest = withPlan ? sale.plan->Intereses / 100 : 0;
    const double base = withPlan ? sale.totalconintereses : sale.Total;
    // A zero base gives a share of 0 instead of a division by zero. With a base of 200 and 50 from
    // the e-wallet the share is 0.25 and the total below becomes 150, so the note total leaves out
    // what the e-wallet paid.
    f.walletShare = sale.tender.monedero != 0 && base != 0 ? sale.tender.monedero / base : 0;
    f.total = r2(base - base * f.walletShare);
    f.efectivoPagado = efectivoPagado(sale.tender, tipoCambio, sale.cambio, sale.credito);
    // A negative cambio is money still missing: without credit it is stored as 0, while on a
    // credit sale -120 becomes a debt of 120.
    f.cambio = sale.cambio < 0 && !sale.credito ? 0 : std::abs(sale.cambio);
    f.cashKept = sale.tender.efectivo > 0 || sale.tender.dolares > 0;
    return f;
}

void addRunningCash(db::Database::Prepared& statement, int usuario, double kept, SaveStep& step) {
    // One statement makes the user's row or adds to it: two workstations of
    // one cashier never make two rows.
    step = kept != 0 ? SaveStep::RunningCashUpdate : SaveStep::RunningCashInsert;
    // A kept of 0 still runs the statement, so the cashier's row exists afterwards.
    statement.exec({{QStringLiteral("Usuario"), usuario}, {QStringLiteral("CantidadAcumulada"), kept}});
}

QVariantMap headerRow(const SaleInput& sale, const HeaderFigures& f, const core::Settings& conf, const SaleStamp& stamp,
                      double saldoAnterior) {
    const Tender& t = sale.tender;
    // SaldoActual adds the new debt to the earlier one: 300 owed before and a cambio of 120 give
    // 420. Without credit both balances are 0. Total needs no r4 because headerFigures has already
    // rounded it.
    return {{QStringLiteral("Id"), stamp.nota},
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
            {QStringLiteral("InfoDescuento"), QString::fromStdString(plainText(sale.descuentoMostrado))},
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
            {QStringLiteral("Usuario"), stamp.usuario},
            {QStringLiteral("Almacen"), sale.almacen},
            {QStringLiteral("Fecha"), stamp.fecha}};
}

void settleRemissionAndOrder(db::Database& db, const core::Settings& conf, const SaleInput& sale, int nota) {
    // No step is set in this function, so a failure is reported under whichever step the caller
    // set last.
    if (sale.Remision > 0) {
        const QVariantMap remision{{QStringLiteral("remision"), sale.Remision}};
        if (core::isNotZero(conf.ConfIdRem)) {
            // Saldo is matched against the remission's id here; it is not an amount.
            db.exec(QStringLiteral("DELETE FROM tbl_app_kardexremisiones WHERE Saldo = :remision"), remision);
            db.exec(QStringLiteral("DELETE FROM tbl_app_saldosremisiones WHERE Id = :remision"), remision);
        } else {
            db.exec(QStringLiteral("UPDATE tbl_app_saldosremisiones SET Activa = %1, Nota = :nota WHERE Id = :remision")
                        .arg(db.dialect().boolean(false)),
                    {{QStringLiteral("nota"), nota}, {QStringLiteral("remision"), sale.Remision}});
        }
    }
    if (sale.OrdenId > 0)
        db.exec(QStringLiteral("UPDATE Tbl_App_OrdenesDeTrabajo SET Nota = :nota WHERE Id = :orden"),
                {{QStringLiteral("nota"), nota}, {QStringLiteral("orden"), sale.OrdenId}});
}

void writeCreditRows(db::Database& db, const core::Settings& conf, const SaleInput& sale, const HeaderFigures& f,
                     const SaleStamp& stamp, SaveStep& step) {
    domain::CreditRows credit(db);
    const auto creditRow = [&](double cantidad, double saldo, const QDateTime& vence, const QString& status) {
        credit.add({.cliente = sale.Cliente,
                    .Cantidad = r4(cantidad),
                    .saldo = r4(saldo),
                    .Documento = stamp.nota,
                    .Fecha = stamp.fecha,
                    .fechavencimiento = db::sqlDateTime(vence),
                    .Status = status,
                    .Usuario = stamp.usuario});
    };
    if (sale.plan) {
        step = SaveStep::PlanInstalments;
        // What is split is the amount owed, not the note total, so a down payment is already out
        // of it. Each instalment starts unpaid, hence the same figure for Cantidad and saldo.
        const QList<double> rows = instalments(f.cambio, instalmentCount(*sale.plan, sale.TipoPagoCliente));
        for (int k = 1; k <= rows.size(); ++k)
            creditRow(rows[k - 1], rows[k - 1], instalmentDue(stamp.now, k, sale.TipoPagoCliente),
                      QStringLiteral("Sin Pago"));
        return;
    }
    step = SaveStep::CreditRow;
    // Without a customer record the debt falls due at the moment of the sale.
    const int dias = sale.customer ? sale.customer->DiasCredito : 0;
    // Both sides are rounded first, so that a floating-point remainder does not make an unpaid
    // note look partly paid. A total of 500 with 300 owed gives Cantidad 500, saldo 300 and the
    // status that quotes the debt.
    const QString status = r4(f.total) != r4(f.cambio)
                               ? QStringLiteral("Nota Parcialmente Pagada, Adeudo: ") + conf.moneyText(f.cambio)
                               : QStringLiteral("Sin Pago");
    creditRow(f.total, f.cambio, stamp.now.addDays(dias), status);
}

void postBank(db::Database& db, int cuenta, double total, const QString& cliente, const SaleStamp& stamp,
              SaveStep& step) {
    // The customer's name is filled in last, so a percent sign followed by a digit in it is not
    // taken for a placeholder.
    step = SaveStep::BankMovement;
    domain::postBankMovement(db, cuenta, 2, total,
                             QStringLiteral("Pago Nota No. %1 Cliente: %2").arg(stamp.nota).arg(cliente), stamp.fecha);
}

}  // namespace morva::sales
