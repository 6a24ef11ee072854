/*
 * Takes cash out of the drawer in three stages: check the input, write the database rows, print
 * the receipt. reasons() supplies the ids that accept() expects as motivo, and amountTextAllowed()
 * filters the amount while it is typed. accept() commits its writes before printing, so the two
 * stages fail independently. Failures caught along the way are shown through the shared message
 * service.
 */
#include "pos/sales/save/Withdrawal.h"

#include <QSqlQuery>

#include "common/Decimal.h"
#include "pos/core/MessageService.h"
#include "pos/core/Settings.h"
#include "pos/sales/tickets/WithdrawalReceipt.h"
#include "reporting/ReportError.h"
#include "schema/Clock.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::sales {

QList<QPair<int, QString>> Withdrawals::reasons() {
    QList<QPair<int, QString>> out;
    QSqlQuery query = context_.db.exec(
        QStringLiteral("SELECT Id, Categoria FROM tbl_app_categoriasfinanzas ORDER BY Categoria"));
    while (query.next()) out.append({query.value(0).toInt(), query.value(1).toString()});
    return out;
}

// Accepts unfinished text such as "" or "12." so that typing is not blocked, while "1.2.3" and
// "-5" fail. accept() still has to parse the final text.
bool Withdrawals::amountTextAllowed(const QString& text) {
    int separators = 0;
    for (const QChar c : text) {
        if (c == u'.') ++separators;
        else if (c < u'0' || c > u'9') return false;
    }
    return separators <= 1;
}

std::optional<int> Withdrawals::accept(const WithdrawalInput& input, const std::function<void()>& checaEfectivo) {
    double amount = 0;
    // The order matters: parseNumber fills amount before storable reads it. Dollars are tested
    // twice, as typed and as pesos, because the converted figure is the one stored.
    if (input.cantidad.trimmed().isEmpty() || input.responsable.trimmed().isEmpty() || input.motivo <= 0 ||
        !parseNumber(input.cantidad.trimmed().toStdString(), amount) || !storable(amount, Sign::Positive) ||
        !storable(input.dolares ? amount * context_.conf.ConfTipoCambio : amount, Sign::Positive)) {
        context_.messages.show(kRetiroIncompleto, core::MessageKind::Warning);
        return std::nullopt;
    }
    // Everything from here on is in pesos: 20 dollars at a rate of 18.5 are booked as 370.
    const double pesos = r4(input.dolares ? amount * context_.conf.ConfTipoCambio : amount);
    // Taken once so that the withdrawal and its finance movement carry the same time.
    const QString now = db::sqlDateTime(context_.clock.now());
    db::Database& db = context_.db;
    int id = 0;
    try {
        // One transaction: a failure leaves neither the row nor a lowered running cash.
        id = static_cast<int>(db.transaction([&] {
            const qint64 newId = db.insertReturningId(QStringLiteral("tbl_app_KardexRetiros"),
                                                      {{"Fecha", now},
                                                       {"Cantidad", pesos},
                                                       {"Responsable", input.responsable},
                                                       {"Motivo", input.motivo},
                                                       {"Usuario", context_.userId},
                                                       {"Corte", false}});
            db.exec(QStringLiteral("UPDATE tbl_tmp_efectivoacumulado SET CantidadAcumulada = CantidadAcumulada - "
                                   ":cantidad WHERE Usuario = :usuario"),
                    {{"cantidad", pesos}, {"usuario", context_.userId}});
            // The movement is booked with a negative amount, whereas the withdrawal row keeps the
            // positive one.
            if (context_.conf.ConfRetirosAEgresos == u"1")
                db.insert(
                    QStringLiteral("tbl_app_movimientosfinanzas"),
                    {{"Titulo", QStringLiteral("Retiro de Efectivo en Caja")},
                     {"Categoria", input.motivo},
                     {"Tipo", 1},
                     {"Cantidad", -pesos},
                     {"Descripcion", QStringLiteral("Retiro de Efectivo en Caja - Responsable: ") + input.responsable},
                     {"Fecha", now},
                     {"IVA", 0},
                     {"SubTotal", 0}});
            return newId;
        }));
    } catch (const db::DbError& error) {
        context_.messages.show(error.message(), core::MessageKind::Error);
        return std::nullopt;
    }
    // The rows are already committed here, so a failed receipt shows its message and the id is
    // still returned. DbError is caught as well, to keep a database failure during printing from
    // escaping as if the withdrawal had failed.
    try {
        printWithdrawalReceipt(context_, id);
    } catch (const report::ReportError& error) {
        context_.messages.show(error.message(), core::MessageKind::Error);
    } catch (const db::DbError& error) {
        context_.messages.show(error.message(), core::MessageKind::Error);
    }
    // Calling an empty std::function would throw, and the parameter is empty by default.
    if (checaEfectivo) checaEfectivo();
    return id;
}

}  // namespace morva::sales
