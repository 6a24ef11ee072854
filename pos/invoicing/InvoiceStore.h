#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <functional>

#include <string>
#include <vector>

#include "pos/invoicing/Cfdi33Document.h"
#include "pos/invoicing/InvoiceRequest.h"

namespace morva::db {
class Database;
}

namespace morva::invoicing {

class Cfdi32Builder;
class Cfdi33Builder;
struct SealMaterial;

// An invoice whose sealed document waits for the provider's stamp.
struct PendingInvoice {
    qint64 cfdiId = 0;
    qint64 folio = 0;
    std::string serie, fecha, xml;
    std::string referencia() const { return serie + std::to_string(folio); }
    // A CFDI 3.2 goes to the provider's 3.2 service.
    bool version32() const { return xml.find("version=\"3.2\"") != std::string::npos; }
};

// The stamp's values of a stored invoice.
struct StoredInvoice {
    qint64 folio = 0;
    std::string serie, uuid, xml, emisorRfc, receptorRfc, total, sello;
    bool version32 = false;  // a CFDI 3.2 with its TFD 1.0
    std::string referencia() const { return serie + std::to_string(folio); }
};

// Tbl_App_CFDIs.Resultado of an invoice on its way.
inline const QString kPendingResult = QStringLiteral("Pendiente");
inline const QString kStampedResult = QStringLiteral("Timbrado");
inline const QString kFailedResult = QStringLiteral("Fallido");

// The invoice rows: reserved with the folio before stamping, completed by
// the stamp, or undone. Each step is one transaction.
class InvoiceStore {
public:
    explicit InvoiceStore(db::Database& db) : db_(db) {}

    // Takes the folio, builds and seals the document, reserves the notes and
    // writes the totals, lines and pending rows. Any failure takes nothing.
    PendingInvoice reserve(const Cfdi33Builder& builder, const InvoiceInput& input, const SealMaterial& seal,
                           const QDateTime& now);
    // The same for a CFDI 3.2.
    PendingInvoice reserve32(const Cfdi32Builder& builder, const InvoiceInput& input, const SealMaterial& seal,
                             const QDateTime& now);
    // A refused document: its rows go, its notes are free and the folio goes
    // back to the counter while the counter still holds it.
    void giveBack(const PendingInvoice& pending);
    // A document the provider never stamped: the rows and notes are freed,
    // the folio stays used and the CFDI row is marked failed.
    void fail(qint64 cfdiId, const QString& reason);
    // Completes a pending invoice with the provider's stamped text, once:
    // a second call for the same row or UUID changes nothing.
    StoredInvoice store(qint64 cfdiId, const std::string& stampedXml, const QDateTime& now);
    // Pending invoices, oldest first.
    std::vector<PendingInvoice> pending();

private:
    // A document built for its folio: its rows are written, its Tbl_App_CFDIs columns returned.
    struct ReservedDocument {
        std::string serie, xml;
        QVariantMap columns;
    };
    using MakeDocument =
        std::function<ReservedDocument(const std::string& serie, qint64 folio, const std::string& fecha)>;
    PendingInvoice reserveWith(const InvoiceInput& in, const QDateTime& now, const MakeDocument& make);

    db::Database& db_;
};

}  // namespace morva::invoicing
