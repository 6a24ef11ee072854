/*
 * Turns the payment controls into stored payments: one receipt, one line for each credit row it
 * touches, the lowered balances and, when asked for, a bank movement. Abonar parses an amount and
 * store spreads it over the chosen rows, while payNote pays the whole balance of the focused row.
 * Both read and lock the rows inside one transaction and throw Refused from within it when the
 * balances do not allow the payment, so the receipt and its lines stand or fall together. Messages
 * about a refusal and the printing come after the transaction has ended.
 */
#include <QSqlQuery>
#include <cmath>

#include "common/Decimal.h"
#include "common/MexicanFormat.h"
#include "pos/aftersales/credit/CreditService.h"
#include "pos/aftersales/credit/CreditTexts.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/SessionRoutines.h"
#include "pos/domain/BankPostings.h"
#include "pos/domain/NoteRows.h"
#include "schema/Clock.h"
#include "schema/SqlTime.h"

// Payments by amount and by note.
namespace morva::aftersales {

namespace {

namespace t = credit_text;

// Amounts equal to the stored four decimals.
bool same(double a, double b) { return std::abs(a - b) < 0.00005; }

// Cheques, deposits and transfers share one amount column, and TipoPago is what tells them apart
// afterwards.
struct TenderColumns {
    QString TipoPago;
    QString column;  // the line's amount column
};

// A deposit of 200 gives TipoPago "Depósito" and puts the 200 in the Cheque column; cash and card
// have a column of their own.
TenderColumns tenderColumns(Tender tender) {
    switch (tender) {
    case Tender::Efectivo:
        return {QStringLiteral("Efectivo"), QStringLiteral("Efectivo")};
    case Tender::Tarjeta:
        return {QStringLiteral("Tarjeta"), QStringLiteral("Tarjeta")};
    case Tender::Cheque:
        return {QStringLiteral("Cheque Nominativo"), QStringLiteral("Cheque")};
    case Tender::Deposito:
        return {QStringLiteral("Depósito"), QStringLiteral("Cheque")};
    case Tender::Transferencia:
        break;
    }
    return {QStringLiteral("Transferencia"), QStringLiteral("Cheque")};
}

// A cheque is identified by its number, a deposit or transfer by the reference box; cash and card
// leave the reference empty even if something was typed.
QString referencia(const PaymentInput& input) {
    switch (input.tender) {
    case Tender::Cheque:
        return input.no;
    case Tender::Deposito:
    case Tender::Transferencia:
        return input.referencia;
    default:
        return {};
    }
}

// The sale's payment method and account when one note is paid.
std::pair<QString, QString> metodoPago(const PaymentInput& input) {
    switch (input.tender) {
    case Tender::Tarjeta:
        return {QStringLiteral("Tarjeta"), input.cuenta};
    case Tender::Cheque:
        return {QStringLiteral("Cheque Nominativo"), input.cuenta};
    case Tender::Transferencia:
        return {QStringLiteral("Transferencia"), input.cuenta};
    default:
        return {QStringLiteral("Efectivo"), QString()};
    }
}

// Takes the balance left after the payment, not the one before it: 100 owed and 30 paid is called
// with 70.
QString partial(double saldo) { return t::kParcial + QString::fromStdString(mx::money(saldo)); }

// A refusal found inside the payment's transaction: nothing is kept.
struct Refused {};

// Why an amount read cannot be paid, checked before anything is written.
std::optional<QString> amountRefusal(double amount) {
    // The size is tested before the sign, so an amount too long to store gets the first message
    // even when it is negative.
    if (!storable(amount, Sign::Any)) return t::kMayorAlAdeudo;  // more digits than any balance holds
    if (!storable(amount, Sign::Positive)) return t::kCantidadNoPositiva;
    return std::nullopt;
}

}  // namespace

CreditService::CreditService(core::AppContext& ctx, devices::Printer printer)
    : ctx_(ctx), messages_(ctx.messages()), printer_(std::move(printer)) {}

CreditService::CreditService(core::AppContext& ctx, db::Database& db, core::MessageService& messages,
                             devices::Printer printer)
    : ctx_(ctx), db_(&db), messages_(messages), printer_(std::move(printer)) {}

// Resolved at each call: the loader's own connection when one was given, else the context's. The
// storing methods go through here too, which keeps their inserts in the transaction that store or
// payNote opened.
db::Database& CreditService::database() const { return db_ ? *db_ : ctx_.cnn(); }

// Shows the first refusal that applies and returns true; nothing has been asked or written by
// then. The configuration can demand a bank account even when the box is not ticked.
bool CreditService::refusedBeforeAsking(const PaymentInput& input) {
    if ((input.afectarBancos || ctx_.conf().ConfSiempreBancos == 1) && input.cuentaBanco == 0) {
        messages().show(t::kSeleccionaCuenta);
        return true;
    }
    // With every customer listed, the customer comes from the focused row. Passing this test is
    // what lets store dereference input.focused in that mode.
    const bool noCustomer = input.todos ? !input.focused : input.cliente == 0;
    if (noCustomer) {
        messages().show(t::kSeleccionaCliente);
        return true;
    }
    if (input.fecha > ctx_.clock().now()) {
        messages().show(t::kFechaFutura);
        return true;
    }
    return false;
}

// The question comes before the amount is parsed, so a user may confirm and still be told that the
// amount is not a number. The file loader skips the question but goes through the same checks.
std::optional<Payment> CreditService::Abonar(const PaymentInput& input) {
    if (refusedBeforeAsking(input)) return std::nullopt;
    if (!input.fromFile && !messages().confirm(t::kConfirmaAbono)) return std::nullopt;
    double amount = 0;
    if (!parseNumber(input.amount.trimmed().toStdString(), amount)) {
        messages().show(t::kCantidadInvalida, core::MessageKind::Error);
        return std::nullopt;
    }
    if (const std::optional<QString> refusal = amountRefusal(amount)) {
        messages().show(*refusal);
        return std::nullopt;
    }
    return store(input, amount);
}

std::optional<Payment> CreditService::payNote(const PaymentInput& input) {
    // Without a focused row this ends silently; the other refusals show their message.
    if (!input.focused || refusedBeforeAsking(input)) return std::nullopt;
    if (!messages().confirm(t::kConfirmaPago)) return std::nullopt;
    db::Database& db = database();
    const CreditRow& row = *input.focused;
    std::optional<Payment> payment;
    try {
        payment = db.transaction([&] {
            // Held to the end: the note is paid for the balance the user saw
            // or not at all, so a second till paying it meanwhile is refused.
            QSqlQuery q = db.exec(
                QStringLiteral("SELECT Saldo FROM tbl_app_credito WHERE Id = :id") + db.dialect().forUpdate(),
                {{QStringLiteral("id"), row.Id}});
            // A row that is gone counts as changed. A screen showing 150 against a stored 100 is
            // refused, while a difference under 0.00005 is taken as floating-point noise.
            if (!q.next() || !same(q.value(0).toDouble(), row.Saldo)) throw Refused{};
            // Pays the balance just read rather than the one on screen, so the update below
            // subtracts exactly what is stored.
            const Target target{row.Id, row.Documento, q.value(0).toDouble()};
            // The receipt goes first because its line needs the new id.
            const qint64 receipt = storeReceipt(input, row.Cliente, target.Saldo);
            storeLine(input, receipt, row.Cliente, target, target.Saldo, t::kNotaPagada);
            const auto [metodo, cuenta] = metodoPago(input);
            // Done here and not in store, where one payment can cover several sales.
            domain::NoteRows(db).setPaymentMethod(row.Documento, metodo, cuenta);
            db.exec(QStringLiteral("UPDATE tbl_app_credito SET Saldo = Saldo - :a, Pagado = :p, Status = :s, "
                                   "FechaLiquidacion = :f WHERE Id = :id"),
                    {{QStringLiteral("a"), target.Saldo},
                     {QStringLiteral("p"), true},
                     {QStringLiteral("s"), t::kNotaPagada},
                     {QStringLiteral("f"), db::sqlDateTime(input.fecha)},
                     {QStringLiteral("id"), row.Id}});
            // Posted on the same connection and inside the transaction, so a failure here also
            // undoes the receipt. The movement carries the current time, while the receipt and its
            // line carry the date picked by the user.
            if (input.afectarBancos || ctx_.conf().ConfSiempreBancos == 1)
                domain::postBankMovement(
                    db, input.cuentaBanco, 2, target.Saldo,
                    QStringLiteral("Abono a Crédito No. %1 Cliente: %2").arg(row.Id).arg(customerName(row.Cliente)),
                    db::sqlDateTime(ctx_.clock().now()));
            core::SessionRoutines(ctx_).SaveCuentasXPagarXCobrar();
            return Payment{receipt, target.Saldo, row.Cliente, row.Documento};
        });
    } catch (const Refused&) {
        messages().show(t::kSaldoCambio, core::MessageKind::Warning);
        return std::nullopt;
    } catch (const db::DbError& e) {
        showError(e);
        return std::nullopt;
    }
    // Outside the transaction, so a printing problem cannot undo a stored payment.
    afterPayment(input, *payment);
    return payment;
}

// Spreads the amount over the rows in query order, settling each one before moving on. With
// balances of 100, 50 and 80, a payment of 120 settles the first, leaves 30 on the second and does
// not touch the third.
std::optional<Payment> CreditService::store(const PaymentInput& input, double amount) {
    db::Database& db = database();
    const int cliente = input.todos ? input.focused->Cliente : input.cliente;
    const int documento = input.focused ? input.focused->Documento : 0;
    std::optional<Payment> payment;
    try {
        payment = db.transaction([&] {
            // The limit and the rows are read and held inside the payment, so a
            // payment taken meanwhile at another till counts.
            QString sql = QStringLiteral("SELECT Id, Documento, Saldo FROM tbl_app_credito WHERE ");
            QVariantMap params;
            // Ticking the box with fewer than two rows selected is not a selection: the payment
            // then goes to the focused row.
            const bool selection = input.seleccionadas && input.selected.size() >= 2;
            if (input.todos || (input.seleccionadas && !selection)) {
                sql += QStringLiteral("Id = :id");
                // If no row matches, the limit stays 0 and a positive amount is refused.
                params.insert(QStringLiteral("id"), input.focused ? input.focused->Id : 0);
            } else if (selection) {
                QStringList names;
                // One placeholder per id, so two selected rows give ":s0,:s1" and the values stay
                // bound, not pasted into the SQL.
                for (int i = 0; i < input.selected.size(); ++i) {
                    names << QStringLiteral(":s%1").arg(i);
                    params.insert(QStringLiteral("s%1").arg(i), input.selected[i]);
                }
                // The customer condition keeps out a selected row that belongs to somebody else;
                // the rows are paid in order of Id, not of due date.
                sql +=
                    QStringLiteral("Cliente = :cliente AND Id IN (%1) ORDER BY Id").arg(names.join(QLatin1Char(',')));
                params.insert(QStringLiteral("cliente"), cliente);
            } else {
                // The rows due first are paid first, and rows without a balance take no part.
                sql += QStringLiteral("Cliente = :cliente AND Saldo > 0 ORDER BY FechaVencimiento, Id");
                params.insert(QStringLiteral("cliente"), cliente);
            }
            // The locking clause has to follow ORDER BY, so it is added once the statement is
            // otherwise complete.
            sql += db.dialect().forUpdate();
            QList<Target> targets;
            double limit = 0;
            QSqlQuery q = db.exec(sql, params);
            while (q.next()) {
                targets.append({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toDouble()});
                limit += targets.last().Saldo;
            }
            // The receipt keeps four places, and so does every amount spread
            // from it: each note is lowered by exactly what its payment line says.
            const double received = r4(amount);
            // Both sides are rounded because a sum of doubles can fall short: 0.7 + 0.1 gives
            // 0.7999999999999999, and a payment of 0.8 that clears the debt would be refused.
            if (received > r4(limit)) throw Refused{};

            const qint64 receipt = storeReceipt(input, cliente, received);
            double rest = received;
            qint64 last = 0;
            for (const Target& row : targets) {
                // An exact comparison works because the rest is set to a literal 0 once a row has
                // used it up.
                if (rest == 0) break;
                last = row.Id;
                const double saldo = row.Saldo;
                // Within the tolerance the row is settled for its full balance, so no sliver of
                // debt stays open.
                const bool settles = rest > saldo || same(rest, saldo);
                const double applied = settles ? saldo : rest;
                const QString status = settles ? t::kNotaPagada : partial(saldo - applied);
                storeLine(input, receipt, cliente, row, applied, status);
                // The paid flag and the settlement date are written only for a settled row, and
                // the two parameter maps follow the same choice; placeholders and values must
                // change together.
                db.exec(QStringLiteral("UPDATE tbl_app_credito SET Saldo = ") +
                            db.dialect().round(QStringLiteral("Saldo - :a"), 4) + QStringLiteral(", Status = :s") +
                            (settles ? QStringLiteral(", Pagado = :p, FechaLiquidacion = :f") : QString()) +
                            QStringLiteral(" WHERE Id = :id"),
                        settles ? QVariantMap{{QStringLiteral("a"), applied},
                                              {QStringLiteral("s"), status},
                                              {QStringLiteral("p"), true},
                                              {QStringLiteral("f"), db::sqlDateTime(input.fecha)},
                                              {QStringLiteral("id"), row.Id}}
                                : QVariantMap{{QStringLiteral("a"), applied},
                                              {QStringLiteral("s"), status},
                                              {QStringLiteral("id"), row.Id}});
                rest = rest > saldo ? roundHalfEven(rest - saldo, 2) : 0;
            }
            // One movement covers the whole payment however many rows it reached, and its text
            // names the last row that was paid.
            if (input.afectarBancos || ctx_.conf().ConfSiempreBancos == 1)
                domain::postBankMovement(
                    db, input.cuentaBanco, 2, received,
                    QStringLiteral("Abono a Crédito No. %1 Cliente: %2").arg(last).arg(customerName(cliente)),
                    db::sqlDateTime(ctx_.clock().now()));
            if (!input.fromFile) core::SessionRoutines(ctx_).SaveCuentasXPagarXCobrar();
            return Payment{receipt, received, cliente, documento};
        });
    } catch (const Refused&) {
        messages().show(t::kMayorAlAdeudo);
        return std::nullopt;
    } catch (const db::DbError& e) {
        if (input.fromFile) throw;  // the loader stops with its own message
        showError(e);
        return std::nullopt;
    }
    afterPayment(input, *payment);
    return payment;
}

qint64 CreditService::storeReceipt(const PaymentInput& input, int cliente, double amount) {
    return database().insertReturningId(QStringLiteral("tbl_app_saldoscredito"),
                                        {{QStringLiteral("Fecha"), db::sqlDateTime(input.fecha)},
                                         {QStringLiteral("Cantidad"), r4(amount)},
                                         {QStringLiteral("Cliente"), cliente},
                                         {QStringLiteral("Usuario"), ctx_.session().ConfUsuario()},
                                         {QStringLiteral("Corte"), false},
                                         {QStringLiteral("InfoExtra"), input.infoExtra}});
}

// Writes one row's share of the receipt. The caller lowers the balance itself and must pass the
// same amount, or the line and the credit row stop agreeing.
void CreditService::storeLine(const PaymentInput& input, qint64 receipt, int cliente, const Target& row,
                              double cantidad, const QString& status) {
    const TenderColumns tender = tenderColumns(input.tender);
    QVariantMap line{{QStringLiteral("Saldo"), receipt},
                     {QStringLiteral("Credito"), row.Id},
                     {QStringLiteral("Documento"), row.Documento},
                     {QStringLiteral("Cantidad"), cantidad},
                     {QStringLiteral("Fecha"), db::sqlDateTime(input.fecha)},
                     {QStringLiteral("Status"), status},
                     {QStringLiteral("Cliente"), cliente},
                     {QStringLiteral("Efectivo"), 0},
                     {QStringLiteral("Tarjeta"), 0},
                     {QStringLiteral("Cheque"), 0},
                     {QStringLiteral("TipoPago"), tender.TipoPago},
                     {QStringLiteral("Referencia"), referencia(input)},
                     {QStringLiteral("Usuario"), ctx_.session().ConfUsuario()},
                     {QStringLiteral("Corte"), false}};
    // Replaces one of the three zeros set above, so each line has its amount in exactly one tender
    // column.
    line.insert(tender.column, cantidad);
    database().insert(QStringLiteral("tbl_app_kardexcredito"), line);
}

// The payment is already stored, so a failure to print is shown and goes no further; the caller
// still returns the payment.
void CreditService::afterPayment(const PaymentInput& input, const Payment& payment) {
    if (input.fromFile) return;
    try {
        printPaymentNote(paymentNote(payment.receipt, payment.amount, payment.documento));
    } catch (const std::exception& e) {
        showError(e);
    }
}

void CreditService::showError(const std::exception& e) {
    messages().show(QString::fromUtf8(e.what()), core::MessageKind::Error);
}

}  // namespace morva::aftersales
