/*
 * Reads a stamped invoice back from the database and serves what can be done with it afterwards:
 * reprint, resend by mail and saving its XML. The lookup by folio comes first, because the other
 * functions work from the StoredInvoice it fills. None of them stamps anything or changes the
 * stored XML.
 */
#include "pos/invoicing/screen/StoredInvoiceActions.h"

#include <QSqlQuery>

#include <stdexcept>

#include "common/PrivateFiles.h"
#include "pos/invoicing/InvoiceFiles.h"
#include "pos/invoicing/InvoicePdf.h"
#include "pos/invoicing/InvoiceTexts.h"
#include "schema/Database.h"

namespace morva::invoicing {

// A folio whose row has another Resultado is treated like a missing one and gives nothing.
std::optional<StoredInvoice> stampedInvoice(db::Database& db, const QString& folio) {
    QSqlQuery q = db.exec(QStringLiteral("SELECT Folio, Serie, UUID, CFDI FROM Tbl_App_CFDIs WHERE Folio = :folio AND "
                                         "Resultado = :stamped"),
                          {{"folio", folio}, {"stamped", kStampedResult}});
    if (!q.next()) return std::nullopt;
    StoredInvoice invoice;
    invoice.folio = q.value(0).toLongLong();
    invoice.serie = q.value(1).toString().toStdString();
    invoice.uuid = q.value(2).toString().toStdString();
    invoice.xml = q.value(3).toString().toStdString();
    return invoice;
}

report::ReportData reprintData(db::Database& db, const StoredInvoice& invoice,
                               const std::filesystem::path& serverFolder, bool cancelled, bool& qrMissing) {
    report::ReportData data = invoiceReportData(db, invoice, serverFolder, qrMissing);
    // The variable is set for a live invoice too, as an empty text, so the print form finds it in
    // both cases.
    data.setVariable(QStringLiteral("cancelada"), cancelled ? QStringLiteral("Cancelada") : QString());
    return data;
}

InvoiceFileNames rewriteInvoiceFiles(db::Database& db, const StoredInvoice& invoice, const QString& form,
                                     const std::filesystem::path& serverFolder, const QString& companyFolder,
                                     bool& qrMissing) {
    // The XML goes first; if writing it throws, the PDF is not begun.
    const std::filesystem::path xml = writeInvoiceXml(serverFolder, invoice);
    const std::filesystem::path pdf = writeInvoicePdf(db, invoice, form, serverFolder, companyFolder, qrMissing);
    return {QString::fromStdString(pdf.filename().string()), QString::fromStdString(xml.filename().string())};
}

void saveStoredXml(const StoredInvoice& invoice, const QString& path) {
    try {
        privatefiles::writeFile(path.toStdString(), invoice.xml);
    } catch (const std::filesystem::filesystem_error& error) {
        // Only file system errors are reworded with the path and the system's reason; other
        // exceptions pass through unchanged.
        throw std::runtime_error(QString::fromUtf8(texts::kXmlNotWritten)
                                     .arg(path, QString::fromStdString(error.code().message()))
                                     .toStdString());
    }
}

// An invoice can cover several notes; the one with the lowest Id that has a matching customer
// decides. Without such a note both addresses are empty, which callers must expect.
CustomerMail invoiceCustomerMail(db::Database& db, const StoredInvoice& invoice) {
    QSqlQuery q = db.exec(QStringLiteral("SELECT C.Correo, C.Correo2 FROM tbl_app_saldosCFDI S JOIN tbl_app_clientes C "
                                         "ON S.Cliente = C.Id WHERE S.Folio = :folio ORDER BY S.Id"),
                          {{"folio", invoice.folio}});
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

}  // namespace morva::invoicing
