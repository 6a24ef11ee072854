/*
 * Lays the rows of a pre-invoice out as the datasets of the print form. Column names come from the
 * schema manifest, plus the joined columns the tables lack, and each row is matched to them by
 * name. The database is used just for the company's data, as the invoice rows are already in
 * memory.
 */
#include "pos/invoicing/preview/PreInvoiceReport.h"

#include <QSqlQuery>

#include "pos/core/SettingsStore.h"
#include "schema/Database.h"
#include "schema/Manifest.h"

namespace morva::invoicing {
namespace {

// The rows in the columns of `table` followed by `joined`; a column a row
// does not set is null.
report::DataSet rowsOf(const QString& table, const std::vector<QVariantMap>& rows, const QStringList& joined = {}) {
    // This list fixes the order of the values below, so the joined names must be added before the
    // dataset is created.
    QStringList fields;
    for (const db::Column& column : db::Manifest::get().require(table).columns) fields << column.name;
    fields << joined;
    report::DataSet set(fields);
    for (const QVariantMap& row : rows) {
        QVariantList values;
        // Lookup is by exact name: a key that is not among the fields is silently left out of the
        // dataset.
        for (const QString& field : fields) values << row.value(field);
        set.addRow(std::move(values));
    }
    return set;
}

}  // namespace

report::ReportData preInvoiceReport(db::Database& db, const PreInvoice& pre) {
    report::ReportData data;
    data.setDataSet(QStringLiteral("DSCFDi"), rowsOf(QStringLiteral("Tbl_App_PRE_CFDIs"), {pre.cfdi}));
    data.setDataSet(QStringLiteral("DSSaldosCFDI"), rowsOf(QStringLiteral("tbl_app_PRE_saldosCFDI"), pre.totals,
                                                           {QStringLiteral("RazonSocial"), QStringLiteral("Nombre")}));
    data.setDataSet(QStringLiteral("DSKardexCFDI"),
                    rowsOf(QStringLiteral("tbl_app_PRE_kardexCFDI"), pre.lines, {QStringLiteral("CodigoDeBarras")}));
    data.setDataSet(QStringLiteral("FDDatosPrincipal"), core::companyData(db));
    data.setVariable(QStringLiteral("cancelada"), QString());
    data.setVariable(QStringLiteral("Picture2"), QString());
    return data;
}

}  // namespace morva::invoicing
