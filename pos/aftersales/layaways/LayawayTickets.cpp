/*
 * Builds the report data for a layaway ticket and for a payment receipt, then hands it to the
 * device layer. Both builders fill a dataset named Fdata with nearly the same column names and
 * then add the company, the customer and the total in words through addCommonData. Tickets and
 * receipts meet in print, which settles the print mode and the customer name variable before it
 * moves the data on. The two reprint methods first look up the customer of the stored record, and
 * show an exception raised while building or printing instead of passing it on.
 */
#include <QSqlQuery>

#include "common/Decimal.h"
#include "common/NumLetra.h"
#include "pos/aftersales/layaways/LayawayService.h"
#include "pos/core/AppContext.h"
#include "pos/core/DeviceSettings.h"
#include "pos/core/Settings.h"
#include "pos/core/SettingsStore.h"
#include "pos/domain/CustomerRows.h"
#include "schema/Database.h"

// The layaway ticket, the payment receipt and their printing rule.
namespace morva::aftersales {

namespace {

// The params are keyed by placeholder name without the colon: {"saldo", 125} binds :saldo.
report::DataSet read(db::Database& db, const QString& sql, const QVariantMap& params = {}) {
    QSqlQuery q = db.exec(sql, params);
    return report::DataSet::fromQuery(q);
}

// What the shipped templates read besides the rows: the customer, the total
// in words, and the sale notes' top-up text and e-wallet balance (none here).
void addCommonData(db::Database& db, report::ReportData& data, int cliente, double total) {
    data.setDataSet(QStringLiteral("frxDBDataset2"), core::companyData(db));
    // The customer is read afresh by id, so the ticket shows the customer's present data and not a
    // copy taken when the layaway was made.
    QSqlQuery customer = domain::CustomerRows(db).whole(cliente);
    data.setDataSet(QStringLiteral("FDCliente"), report::DataSet::fromQuery(customer));
    // The amount loses its sign after r2, so a total of -150.50 is spelled like 150.50. The
    // dataset has one row with one column, totalletra.
    data.setDataSet(QStringLiteral("FDConLetraenprincipal"),
                    report::DataSet({QStringLiteral("totalletra")},
                                    {{QString::fromStdString(importeConLetra(std::fabs(r2(total))))}}));
    data.setVariable(QStringLiteral("MensajeRPM"), QString());
    data.setVariable(QStringLiteral("Monedero"), 0.0);
}

}  // namespace

// Gives one row for each stored line of the layaway, in Fdata. The header's payments, discount,
// due date and seller come from the join and repeat on every row, so a template can read them from
// whichever row it stands on.
report::ReportData LayawayService::ticketData(int apartado) const {
    db::Database& db = ctx_.cnn();
    const db::Dialect& d = db.dialect();
    // The inner join drops lines without a header, while the left join keeps a line whose product
    // no longer exists and leaves the P columns null. %1 is the barcode expression, a letter R
    // followed by the layaway number, so layaway 125 gives R125. %2 is one of two fixed sort
    // orders; the alphabetical one ends in A.Id so that lines with equal names keep a stable
    // order. Both go in through one arg call, which does not expand markers inside the inserted
    // text, and the layaway id itself stays a bound parameter.
    const QString sql =
        QStringLiteral(
            "SELECT A.Id, A.Codigo, A.Precio, A.Cantidad, A.Subtotal, A.Total, A.Fecha, A.Tipo, A.Saldo, A.Costo, "
            "A.TotalIVA, A.PrecioSIVA, A.PrecioEspecial, A.ISH, A.TotalISH, SUBSTR(A.Nombre, 1, 255) AS Nombre, "
            "A.PrecioSIVA * A.Cantidad AS SubtotalIVA, S.Abonado AS efectivo, S.Cambio AS cambio, "
            "S.Tarjeta AS tarjeta, S.Cheque AS cheque, S.InfoDescuento AS InfoDesc, S.TipoDeCambio AS TC, "
            "S.FechaVencimiento AS FechaVen, S.InfoExtra AS InformacionExtra, S.Dolares AS Dolares, "
            "S.Descuento AS Descuento, (SELECT V.Nombre FROM tbl_app_vendedores V WHERE V.Id = S.Vendedor) AS "
            "Vendedor, "
            "P.CodigoProveedor AS CodProveedor, P.CodigoDeBarras AS CodBarras, P.Descripcion AS DescripcionProd, "
            "(SELECT F.Nombre FROM tbl_app_familias F WHERE F.Id = P.Familia) AS NomFamilia, "
            "(SELECT U.Abreviatura FROM tbl_app_Unidades U WHERE U.Id = P.Unidad) AS Unidad, "
            "(SELECT W.Nombre FROM tbl_app_usuarios W WHERE W.Id = A.Usuario) AS NomUsuario, %1 AS Barcode, "
            "1.00000001 AS SaldoAnt, 1.00000001 AS SaldoActual, 0.0001 AS DescuentoProd, 0.0001 AS PrecioEspecialSIVA "
            "FROM tbl_app_kardexapartados A JOIN tbl_app_saldosapartados S ON S.Id = A.Saldo "
            "LEFT JOIN tbl_app_productos P ON P.Id = A.Codigo WHERE A.Saldo = :saldo ORDER BY %2")
            .arg(d.concat({QStringLiteral("'R'"), d.numberText(QStringLiteral("A.Saldo"))}),
                 core::isOne(ctx_.conf().ConfOrdenAlfabetico) ? QStringLiteral("A.Nombre, A.Id")
                                                              : QStringLiteral("A.Id"));
    report::ReportData data;
    data.setDataSet(QStringLiteral("Fdata"), read(db, sql, {{QStringLiteral("saldo"), apartado}}));
    // Customer and total come from the header and not from the rows above, so they are found even
    // for a layaway that has no lines.
    QSqlQuery h = db.exec(QStringLiteral("SELECT Cliente, Total FROM tbl_app_saldosapartados WHERE Id = :id"),
                          {{QStringLiteral("id"), apartado}});
    // A query starts before its first row, so next() has to run before value() can read anything.
    h.next();
    addCommonData(db, data, h.value(0).toInt(), h.value(1).toDouble());
    return data;
}

// Makes up a single Fdata row for one payment, so that a template written for ticket lines can
// print it as if it were a line. The payment row supplies the amounts, date, type, customer and
// user; the layaway header supplies the due date and extra information, which are null if the
// header is gone because of the left join. Columns that a payment has no value for get fixed
// fillers.
report::ReportData LayawayService::receiptData(qint64 pago, bool payOff) const {
    db::Database& db = ctx_.cnn();
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT P.Apartado, P.Total, P.Fecha, P.Tipo, P.Efectivo, P.Cambio, P.Tarjeta, P.Cliente, "
                       "(SELECT W.Nombre FROM tbl_app_usuarios W WHERE W.Id = P.Usuario), S.FechaVencimiento, "
                       "S.InfoExtra FROM tbl_app_saldospagosapartados P "
                       "LEFT JOIN tbl_app_saldosapartados S ON S.Id = P.Apartado WHERE P.Id = :id"),
        {{QStringLiteral("id"), pago}});
    q.next();
    // The amount paid stands in four cells: Precio, Subtotal, Total and Costo.
    const QVariant total = q.value(1);
    // One filler shared by the six neighbouring cells from SubTotalIVA to Descuento. ticketData
    // selects the same number for SaldoAnt and SaldoActual.
    const QVariant marker(1.00000001);
    // Names and cells are paired by position alone, 39 of each. A column added, removed or moved
    // here needs the same change in the row below, or the cells after it land under the wrong
    // names. Counting from 0, cell 3 is Nombre with "Abono Apartado" and cell 13 is cheque.
    const QStringList fields{"Id",
                             "Saldo",
                             "Codigo",
                             "Nombre",
                             "Precio",
                             "Subtotal",
                             "Total",
                             "Costo",
                             "Fecha",
                             "Tipo",
                             "efectivo",
                             "cambio",
                             "tarjeta",
                             "cheque",
                             "Cantidad",
                             "PrecioEspecial",
                             "TotalIVA",
                             "SubTotalIVA",
                             "PrecioSIVA",
                             "Dolares",
                             "SaldoAnt",
                             "SaldoActual",
                             "Descuento",
                             "TC",
                             "vendedor",
                             "InfoDesc",
                             "CodProveedor",
                             "CodBarras",
                             "NomUsuario",
                             "Barcode",
                             "FechaVen",
                             "InformacionExtra",
                             "NomFamilia",
                             "DescripcionProd",
                             "Unidad",
                             "ISH",
                             "TotalISH",
                             "DescuentoProd",
                             "PrecioEspecialSIVA"};
    // Id and Saldo both carry the layaway number, not the payment id. payOff touches just one
    // cell, cheque: a fixed tiny number when true, the payment's Tarjeta value when false.
    const QVariantList row{q.value(0),
                           q.value(0),
                           0,
                           QStringLiteral("Abono Apartado"),
                           total,
                           total,
                           total,
                           total,
                           q.value(2),
                           q.value(3),
                           q.value(4),
                           q.value(5),
                           q.value(6),
                           payOff ? QVariant(0.000000001) : q.value(6),
                           1.0000001,
                           1.0000001,
                           1.000001,
                           marker,
                           marker,
                           marker,
                           marker,
                           marker,
                           marker,
                           1.000000001,
                           QStringLiteral("Vendedor"),
                           QStringLiteral("0.00"),
                           QString(),
                           QString(),
                           q.value(8),
                           QStringLiteral("R"),
                           q.value(9),
                           q.value(10),
                           QStringLiteral("hola"),
                           QStringLiteral("hola"),
                           QStringLiteral("hola"),
                           0.00001,
                           0.00001,
                           0.0001,
                           0.0001};
    report::ReportData data;
    data.setDataSet(QStringLiteral("Fdata"), report::DataSet(fields, {row}));
    // Column 7 is the payment's own customer. The amount in words is that of this payment and not
    // of the whole layaway.
    addCommonData(db, data, q.value(7).toInt(), total.toDouble());
    return data;
}

// Common last step of tickets and receipts. It takes the data by value because it adds a variable
// and then gives the data away; exceptions pass through to the caller.
void LayawayService::print(report::ReportData data, int cliente, Naming naming) {
    devices::PrintSettings settings = core::printSettingsOf(ctx_.conf(), core::TicketDocument::Apartado);
    // Taken before the mode is normalized, because the naming rule below also depends on it. Mode
    // 1 prints; a stored 0 or 3, for example, becomes 2.
    const bool printing = settings.mode == 1;
    if (!printing) settings.mode = 2;  // any other mode previews
    // A customer that is not found leaves the name empty and the document still goes out.
    const std::optional<LayawayCustomer> found = customer(cliente);
    const QString nombre = found ? found->Nombre : QString();
    // With customer 12 named "Mostrador", the variable becomes either "Mostrador" or "12 -
    // Mostrador". NameInPreview gives the bare name in a preview and the numbered form on paper.
    const bool nameOnly = naming == Naming::NameOnly || (naming == Naming::NameInPreview && !printing);
    data.setVariable(QStringLiteral("nombrecliente"),
                     nameOnly ? nombre : QString::number(cliente) + QStringLiteral(" - ") + nombre);
    // The data is moved here, so nothing after this call may read it.
    devices::applyPrintRule(printer_,
                            {settings, core::templatesOf(core::TicketDocument::Apartado), std::move(data), {}, true});
}

// Exceptions are not caught here; reprintPayment wraps the call for that reason, and other callers
// have to deal with them themselves.
void LayawayService::printReceipt(qint64 pago, int cliente, bool payOff, Naming naming) {
    print(receiptData(pago, payOff), cliente, naming);
}

void LayawayService::reprint(int apartado) {
    // print needs the customer id on its own for the name variable, although ticketData reads it
    // again for its customer dataset.
    const int cliente = ctx_.cnn()
                            .scalar(QStringLiteral("SELECT Cliente FROM tbl_app_saldosapartados WHERE Id = :id"),
                                    {{QStringLiteral("id"), apartado}})
                            .toInt();
    try {
        print(ticketData(apartado), cliente, Naming::NameInPreview);
    } catch (const std::exception& e) {
        showError(e);
    }
}

void LayawayService::reprintPayment(qint64 pago) {
    const int cliente = ctx_.cnn()
                            .scalar(QStringLiteral("SELECT Cliente FROM tbl_app_saldospagosapartados WHERE Id = :id"),
                                    {{QStringLiteral("id"), pago}})
                            .toInt();
    try {
        // payOff is passed as false, so the cheque cell is filled from the payment row.
        printReceipt(pago, cliente, false, Naming::IdAndName);
    } catch (const std::exception& e) {
        showError(e);
    }
}

}  // namespace morva::aftersales
