/*
 * Supplies the delivery window with its pending notes and lines, and builds and previews the
 * receipt of a stored delivery. Everything pending is derived from PendientesEntrega in
 * tbl_app_kardex, where Saldo is the note a line belongs to. pendingNotes groups those lines by
 * note, and pendingLines lists them for the one selected. receiptData reads the stored delivery
 * back by its Id, so showReceipt works only once the delivery has been saved.
 */
#include "pos/aftersales/deliveries/DeliveryService.h"

#include <QSqlQuery>

#include "common/MexicanFormat.h"
#include "pos/aftersales/deliveries/DeliveryTexts.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/SettingsStore.h"
#include "schema/Clock.h"
#include "schema/Database.h"

// The lists of pending notes and lines, and the receipt.
namespace morva::aftersales {

namespace {

report::DataSet read(db::Database& db, const QString& sql, const QVariantMap& params = {}) {
    QSqlQuery q = db.exec(sql, params);
    return report::DataSet::fromQuery(q);
}

}  // namespace

QList<PendingNote> DeliveryService::pendingNotes(const PendingNotesFilter& filter) const {
    db::Database& db = ctx_.cnn();
    // Every filter starts from this condition and appends its own with AND, so a note without
    // pending goods is never listed.
    QString where = QStringLiteral("PendientesEntrega > 0");
    QVariantMap params;
    switch (filter.by) {
    case PendingNotesFilter::By::Note:
        where += QStringLiteral(" AND Saldo = :nota");
        params.insert(QStringLiteral("nota"), filter.value);
        break;
    // The lines are narrowed through the sale, which is where the customer is looked up.
    case PendingNotesFilter::By::Customer:
        where += QStringLiteral(" AND Saldo IN (SELECT S.Id FROM tbl_app_Saldos S WHERE S.Cliente = :cliente)");
        params.insert(QStringLiteral("cliente"), filter.value);
        break;
    case PendingNotesFilter::By::All:
        break;
    }
    // The engine splits the date: reading date texts one by one is slow over long lists.
    const db::Dialect& d = db.dialect();
    // Only lines still pending enter the groups, so the date and total come from those and not
    // from lines already handed over. The date is split outside the grouping, once per note
    // instead of once per line. All four texts are filled in by a single arg call, which does not
    // search inserted text for further markers.
    const QString sql = QStringLiteral(
                            "SELECT G.Saldo, %1, %2, %3, G.Total FROM (SELECT Saldo, MAX(Fecha) AS Fecha, "
                            "MAX(Total) AS Total FROM tbl_app_Kardex WHERE %4 GROUP BY Saldo) G "
                            "ORDER BY G.Saldo")
                            .arg(d.datePart(db::DatePart::Year, QStringLiteral("G.Fecha")),
                                 d.datePart(db::DatePart::Month, QStringLiteral("G.Fecha")),
                                 d.datePart(db::DatePart::Day, QStringLiteral("G.Fecha")), where);
    QSqlQuery q = db.exec(sql, params);
    QList<PendingNote> notes;
    while (q.next())
        notes.append({q.value(0).toInt(), QDate(q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()),
                      q.value(4).toDouble()});
    return notes;
}

QString DeliveryService::noteText(const PendingNote& note) {
    const QDate& d = note.fecha;
    const QString sep = QStringLiteral(" - ");
    // The day is padded to two digits, so 5 is shown as 05.
    return QString::number(note.nota) + sep + QString::number(d.day()).rightJustified(2, QLatin1Char('0')) +
           QLatin1Char('/') + QString::fromStdString(mx::monthAbbreviation(d.month())) + QLatin1Char('/') +
           QString::number(d.year()) + sep + QString::fromStdString(mx::money(note.total));
}

// The pending quantity becomes each row's available amount, which is right only while nothing has
// been picked yet.
QList<PendingRow> DeliveryService::pendingLines(int nota) const {
    QSqlQuery q = ctx_.cnn().exec(QStringLiteral("SELECT Id, PendientesEntrega, Nombre FROM tbl_app_kardex "
                                                 "WHERE Saldo = :nota AND PendientesEntrega > 0 ORDER BY Id"),
                                  {{QStringLiteral("nota"), nota}});
    QList<PendingRow> rows;
    while (q.next()) rows.append({q.value(0).toLongLong(), q.value(1).toDouble(), q.value(2).toString()});
    return rows;
}

// With Cantidad 10 and 4 still pending, the line shows 6 delivered. A line with all 10 pending is
// left out.
QList<DeliveredLine> DeliveryService::deliveredLines(int nota) const {
    QSqlQuery q = ctx_.cnn().exec(
        QStringLiteral("SELECT Cantidad - COALESCE(PendientesEntrega, 0), Nombre FROM tbl_app_kardex "
                       "WHERE Saldo = :nota AND PendientesEntrega < Cantidad ORDER BY Id"),
        {{QStringLiteral("nota"), nota}});
    QList<DeliveredLine> rows;
    while (q.next()) rows.append({q.value(0).toDouble(), q.value(1).toString().left(255)});
    return rows;
}

report::ReportData DeliveryService::receiptData(qint64 entrega) const {
    db::Database& db = ctx_.cnn();
    report::ReportData data;
    data.setDataSet(
        QStringLiteral("DSComprobanteentrega"),
        read(db,
             QStringLiteral("SELECT K.*, C.Nombre, C.Correo, C.Id AS IdCliente, C.Telefono, C.RazonSocial, C.RFC, "
                            "C.Direccion, C.Colonia, C.Ciudad, C.Estado, C.CP, C.Credito, C.LimiteCredito, "
                            "C.NumeroExt, C.NumeroInt, C.Localidad, C.Referencia, C.Correo2 "
                            "FROM tbl_app_kardexentregamercancia K LEFT JOIN tbl_app_clientes C ON C.Id = K.Cliente "
                            "WHERE K.Saldo = :saldo ORDER BY K.Id"),
             {{QStringLiteral("saldo"), entrega}}));
    data.setDataSet(QStringLiteral("FDDatosPrincipal"), core::companyData(db));
    return data;
}

void DeliveryService::showReceipt(qint64 entrega) {
    // Layout and preview errors end here as a message, because deliver calls this after its
    // transaction and must still return the delivery's Id.
    try {
        const report::Document document = devices::layoutTemplate(
            printer_.locator, QStringLiteral("ComprobanteEntrega"), receiptData(entrega));
        printer_.sink.preview(document, QString());
    } catch (const std::exception& e) {
        ctx_.messages().show(QString::fromUtf8(e.what()), core::MessageKind::Error);
    }
}

}  // namespace morva::aftersales
