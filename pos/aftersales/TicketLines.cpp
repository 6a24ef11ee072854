/*
 * Builds the rows of a cancellation, return or exchange ticket and prints such tickets.
 * ticketLines joins the chosen lines to their header, product and user, then copies the result
 * into a second data set with one more field. printTicket puts the finished data into a print job
 * and leaves the printing to the cancellation rule.
 */
#include "pos/aftersales/TicketLines.h"

#include <QSqlQuery>

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "reporting/ReportError.h"
#include "schema/Database.h"

namespace morva::aftersales {

report::DataSet ticketLines(db::Database& db, const QString& lineTable, const QString& headerTable,
                            const QString& balances, const QString& where, const QVariantMap& params,
                            const QString& barcode) {
    // The four fragments enter the SQL as text, so callers must build them in code and pass values
    // through `params`. The left joins keep a line whose header, product or user no longer exists,
    // with nulls in those columns.
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT A.Id, A.Codigo, A.Nombre, A.Precio, A.Cantidad, A.Subtotal, A.Total, A.Fecha, A.Tipo, "
                       "A.Saldo, A.Costo, A.TotalIVA, A.PrecioSIVA * A.Cantidad AS SubtotalIVA, A.PrecioSIVA, "
                       "A.PrecioEspecial, S.Efectivo, S.Cambio, S.Tarjeta, S.Cheque, S.InfoDescuento AS InfoDesc, "
                       "S.Dolares, S.TipoDeCambio AS TC, %1, P.CodigoProveedor AS CodProveedor, "
                       "P.CodigoDeBarras AS CodBarras, U.Nombre AS NomUsuario "
                       "FROM %2 A LEFT JOIN %3 S ON S.Id = A.Saldo LEFT JOIN tbl_app_productos P ON P.Id = A.Codigo "
                       "LEFT JOIN Tbl_App_Usuarios U ON U.Id = A.Usuario WHERE %4 ORDER BY A.Id")
            .arg(balances, lineTable, headerTable, where),
        params);
    const report::DataSet read = report::DataSet::fromQuery(q);
    // Barcode is the last field, so each row appends it after the copied values to stay aligned.
    report::DataSet lines(read.fields() + QStringList{QStringLiteral("Barcode")});
    for (int row = 0; row < read.rowCount(); ++row) {
        QVariantList values;
        for (int field = 0; field < read.fields().size(); ++field) values << read.value(row, field);
        values << barcode;
        lines.addRow(values);
    }
    return lines;
}

void printTicket(core::AppContext& ctx, const devices::Printer& printer, const devices::TemplatePair& templates,
                 const report::ReportData& data) {
    const core::Settings& c = ctx.conf();
    devices::PrintJob job;
    job.settings = {c.ConfImpVenta, c.ConfNImpVenta, c.ConfCImpVenta, c.ConfHImpVenta};
    job.templates = templates;
    job.data = data;
    try {
        devices::applyCancellationPrintRule(printer, job);
    } catch (const report::ReportError& e) {
        ctx.messages().show(QString::fromUtf8(e.what()), core::MessageKind::Error);
    }
}

}  // namespace morva::aftersales
