/*
 * Prints a stored invoice as a PDF that lies beside its XML. writeInvoicePdf loads the named
 * template, has invoiceReportData collect the rows and the QR image, lays both out and writes the
 * file. The rows come from the database by folio, so they must already be stored when printing
 * starts. The `qrMissing` flag is set while the data is collected and passes through to the caller
 * by reference.
 */
#include "pos/invoicing/InvoicePdf.h"

#include <QImage>
#include <QSqlQuery>

#include "pos/core/SettingsStore.h"
#include "pos/invoicing/InvoiceFiles.h"
#include "reporting/Layout.h"
#include "reporting/PdfOutput.h"
#include "reporting/ShippedTemplates.h"
#include "reporting/TemplateLocator.h"
#include "schema/Database.h"

namespace morva::invoicing {
namespace {

report::DataSet dataSet(db::Database& db, const QString& sql, const QVariantMap& params = {}) {
    QSqlQuery query = db.exec(sql, params);
    return report::DataSet::fromQuery(query);
}

}  // namespace

report::ReportData invoiceReportData(db::Database& db, const StoredInvoice& invoice,
                                     const std::filesystem::path& serverFolder, bool& qrMissing) {
    report::ReportData data;
    const QVariantMap folio{{"folio", invoice.folio}};
    // The header row must match both folio and UUID. The two sets below go by folio alone, because
    // their rows are written with a folio and no UUID.
    data.setDataSet(
        QStringLiteral("DSCFDi"),
        dataSet(db, QStringLiteral("SELECT * FROM Tbl_App_CFDIs WHERE Folio = :folio AND UUID = :uuid"),
                {{"folio", QString::number(invoice.folio)}, {"uuid", QString::fromStdString(invoice.uuid)}}));
    // LEFT JOIN keeps a row whose Cliente matches no customer; RazonSocial and Nombre are then
    // null.
    data.setDataSet(
        QStringLiteral("DSSaldosCFDI"),
        dataSet(db,
                QStringLiteral("SELECT S.*, C.RazonSocial, C.Nombre FROM tbl_app_saldosCFDI S LEFT JOIN "
                               "tbl_app_clientes C ON S.Cliente = C.Id WHERE S.Folio = :folio ORDER BY S.Id"),
                folio));
    data.setDataSet(
        QStringLiteral("DSKardexCFDI"),
        dataSet(db,
                QStringLiteral("SELECT K.*, P.CodigoDeBarras FROM tbl_app_kardexCFDI K LEFT JOIN "
                               "tbl_app_productos P ON K.Codigo = P.Id WHERE K.Folio = :folio ORDER BY K.Id"),
                folio));
    data.setDataSet(QStringLiteral("FDDatosPrincipal"), core::companyData(db));
    data.setVariable(QStringLiteral("cancelada"), QString());
    const QImage qr(QString::fromStdString(invoiceQrPath(serverFolder, invoice).string()));
    qrMissing = qr.isNull();
    // Picture2 is set on both paths, to an empty string without an image, so the template finds
    // the variable either way.
    if (!qrMissing) data.setVariable(QStringLiteral("Picture2"), qr);
    else data.setVariable(QStringLiteral("Picture2"), QString());
    return data;
}

QString invoiceForm(const StoredInvoice& invoice) {
    return invoice.version32 ? QStringLiteral("CFDi") : QStringLiteral("CFDI33");
}

std::filesystem::path writeInvoicePdf(db::Database& db, const StoredInvoice& invoice, const QString& form,
                                      const std::filesystem::path& serverFolder, const QString& companyFolder,
                                      bool& qrMissing) {
    const report::TemplateLocator templates(companyFolder, report::shippedTemplatesFolder());
    const report::Template cfdi = templates.load(form);
    // Only the extension changes, so XML/A15_<UUID>.xml gives XML/A15_<UUID>.pdf.
    std::filesystem::path pdf = invoiceXmlPath(serverFolder, invoice).replace_extension(".pdf");
    report::writePdf(report::layoutReport(cfdi, invoiceReportData(db, invoice, serverFolder, qrMissing)),
                     QString::fromStdString(pdf.string()), QString::fromStdString(invoice.referencia()),
                     privatefiles::Readers::Group);
    return pdf;
}

}  // namespace morva::invoicing
