/*
 * Builds the data of a credit payment note and sends it to print. The customer's debts, row and
 * company data are gathered first, then the receipt, the note it refers to and one ticket row per
 * payment line, each stored under its own dataset name. Building only reads the database, and
 * printing takes the finished data, so the same note can be built again for a reprint.
 */
#include <QSqlQuery>

#include "common/MexicanFormat.h"
#include "common/NumLetra.h"
#include "pos/aftersales/credit/CreditService.h"
#include "pos/core/AppContext.h"
#include "pos/core/SettingsStore.h"
#include "pos/domain/CustomerRows.h"
#include "pos/domain/NoteRows.h"
#include "schema/Clock.h"
#include "schema/SqlTime.h"

// The payment note: its datasets and its printing.
namespace morva::aftersales {

namespace {

report::DataSet query(db::Database& db, const QString& sql, const QVariantMap& params = {}) {
    QSqlQuery q = db.exec(sql, params);
    return report::DataSet::fromQuery(q);
}

// "$250.00(DOSCIENTOS CINCUENTA PESOS 00/100 M.N.)"
QString conLetra(double amount) {
    // The cents are the last two characters of the formatted figure, so they match the digits
    // printed before the parenthesis: a figure ending in .50 gives 50/100. This relies on the
    // money format ending in two decimals.
    const QString money = QString::fromStdString(mx::money(amount));
    return money + QLatin1Char('(') + QString::fromStdString(NumLetra(amount, 1, 1)) + QStringLiteral(" PESOS ") +
           money.right(2) + QStringLiteral("/100 M.N.)");
}

}  // namespace

// Sets the datasets that depend on the customer alone. Open notes are split at one moment into
// overdue and current: with 100 due yesterday and 250 due next week they give 100 and 250, and the
// whole debt gives 350. A note due exactly now counts as current.
void CreditService::customerData(report::ReportData& data, int cliente) const {
    db::Database& db = database();
    const QVariantMap c{{QStringLiteral("cliente"), cliente}};
    QVariantMap dueBy = c;
    dueBy.insert(QStringLiteral("now"), db::sqlDateTime(ctx_.clock().now()));
    // COALESCE makes the total 0 instead of NULL for a customer with no open notes. The text ends
    // inside the WHERE clause so that the due-date conditions can be appended.
    const QString open = QStringLiteral(
        "SELECT COALESCE(SUM(saldo), 0) AS total FROM tbl_app_credito "
        "WHERE saldo > 0 AND cliente = :cliente");
    data.setDataSet(QStringLiteral("FDAdeudoVencido"),
                    query(db, open + QStringLiteral(" AND fechavencimiento < :now"), dueBy));
    data.setDataSet(QStringLiteral("FDAdeudoCorriente"),
                    query(db, open + QStringLiteral(" AND fechavencimiento >= :now"), dueBy));
    // The plain query has no :now, so it takes the map without it.
    data.setDataSet(QStringLiteral("FDAdeudo"), query(db, open, c));
    QSqlQuery customer = domain::CustomerRows(db).whole(cliente);
    // The query is read into a dataset once and that row is stored under two names, as a result
    // already walked through would give no rows the second time.
    const report::DataSet customerRow = report::DataSet::fromQuery(customer);
    data.setDataSet(QStringLiteral("FDCliente"), customerRow);
    data.setDataSet(QStringLiteral("FDClientesCredito"), customerRow);
    data.setDataSet(QStringLiteral("FDDatosEmpresa"), core::companyData(db));
}

// The customer comes from the receipt, not from the caller. If the receipt does not exist, the
// customer is 0 and the extra information empty, and the note is still built. `amount` is used
// only for the text in words and `documento` only for the note's own dataset; neither is checked
// against the receipt.
report::ReportData CreditService::paymentNote(qint64 receipt, double amount, int documento) const {
    db::Database& db = database();
    const QVariantMap r{{QStringLiteral("r"), receipt}};
    QSqlQuery head = db.exec(QStringLiteral("SELECT Cliente, InfoExtra FROM tbl_app_saldoscredito WHERE Id = :r"), r);
    const bool found = head.next();
    const int cliente = found ? head.value(0).toInt() : 0;
    const QString infoExtra = found ? head.value(1).toString() : QString();

    report::ReportData data;
    customerData(data, cliente);
    data.setDataSet(QStringLiteral("FDCantidadConLetra"),
                    report::DataSet({QStringLiteral("conletra")}, {{conLetra(amount)}}));
    QSqlQuery note = domain::NoteRows(db).whole(documento);
    data.setDataSet(QStringLiteral("FdInfoNotas"), report::DataSet::fromQuery(note));
    data.setDataSet(QStringLiteral("FdSaldosCredito"),
                    query(db, QStringLiteral("SELECT * FROM tbl_app_saldoscredito WHERE Id = :r"), r));

    // The ticket rows: one per payment line, built here rather than in the
    // shared work table.
    const QString nomUsuario = db.scalar(QStringLiteral("SELECT Nombre FROM tbl_app_usuarios WHERE Id = :u"),
                                         {{QStringLiteral("u"), ctx_.session().ConfUsuario()}})
                                   .toString();
    // The values added below are matched to these columns by position, so both lists must change
    // together. Several columns carry something other than their name: Codigo holds the session's
    // user, Nombre the line's status, Precio the amount paid and Cantidad the note number. A
    // payment of 250 on note 812 has Precio 250 and Cantidad 812.
    report::DataSet ticket({QStringLiteral("Id"), QStringLiteral("Codigo"), QStringLiteral("Nombre"),
                            QStringLiteral("Precio"), QStringLiteral("Cantidad"), QStringLiteral("Subtotal"),
                            QStringLiteral("Total"), QStringLiteral("Fecha"), QStringLiteral("Tipo"),
                            QStringLiteral("Saldo"), QStringLiteral("Costo"), QStringLiteral("Factura"),
                            QStringLiteral("FechaFactura"), QStringLiteral("UUID"), QStringLiteral("NomUsuario"),
                            QStringLiteral("InformacionExtra")});
    // In this table Saldo holds the receipt's Id and Documento the note's. The LEFT JOIN keeps a
    // payment line whose note has no row in tbl_app_saldos, with its invoice columns null. MAX
    // reduces several UUIDs of one invoice folio to a single value, as a subquery used as a column
    // may return only one.
    QSqlQuery lines = db.exec(
        QStringLiteral(
            "SELECT k.Id, k.Status, k.Cantidad, k.Documento, k.Fecha, s.Factura, s.FechaFactura, "
            "(SELECT MAX(f.UUID) FROM Tbl_App_CFDIs f WHERE f.Folio = s.Factura) FROM tbl_app_kardexcredito k "
            "LEFT JOIN tbl_app_saldos s ON s.Id = k.Documento WHERE k.Saldo = :r ORDER BY k.Id"),
        r);
    while (lines.next())
        ticket.addRow({lines.value(0), ctx_.session().ConfUsuario(), lines.value(1), lines.value(2), lines.value(3), 0,
                       0, db::dateTimeOf(lines.value(4)), QString(), receipt, 0, lines.value(5),
                       db::dateTimeOf(lines.value(6)), lines.value(7), nomUsuario, infoExtra});
    data.setDataSet(QStringLiteral("FDDatosNotas"), std::move(ticket));
    return data;
}

// Both layouts and the four credit print settings go to the shared print rule together; no printer
// or layout is chosen here.
void CreditService::printPaymentNote(const report::ReportData& data) {
    const core::Settings& c = ctx_.conf();
    devices::PrintJob job;
    job.settings = {c.ConfImpCredito, c.ConfNImpCredito, c.ConfCImpCredito, c.ConfHImpCredito};
    job.templates = {QStringLiteral("NotaPagoCredito"), QStringLiteral("NotaPagoCreditoLaser")};
    job.data = data;
    devices::applyPrintRule(printer_, job);
}

}  // namespace morva::aftersales
