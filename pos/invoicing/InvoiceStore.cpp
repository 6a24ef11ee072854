/*
 * Keeps invoices in the database from the taking of a folio to the stored stamp. reserve and
 * reserve32 both run through reserveWith, which takes the folio, claims the notes, builds the
 * sealed XML and leaves a pending row in Tbl_App_CFDIs. From there an invoice goes one of three
 * ways: store completes it with the stamp, fail marks it as failed, and giveBack removes it. The
 * pending result is the state that store and fail test before they change anything, and the folio
 * ties together the rows of the other tables. pending lists the invoices that still wait for an
 * outcome.
 */
#include "pos/invoicing/InvoiceStore.h"

#include <QSqlQuery>
#include <QVariant>

#include <libxml/tree.h>

#include <cctype>

#include "common/NumLetra.h"
#include "common/XmlDocument.h"
#include "pos/domain/NoteRows.h"
#include "pos/invoicing/Cfdi33Builder.h"
#include "pos/invoicing/InvoiceLines.h"
#include "pos/invoicing/InvoiceTexts.h"
#include "pos/invoicing/OriginalString.h"
#include "pos/invoicing/cfdi32/Cfdi32Builder.h"
#include "schema/Counters.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::invoicing {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

// The printed lines of an invoice; `satKeys`: with the SAT keys and the
// line taxes, which CFDI 3.2 does not have.
void writePrintedLines(db::Database& db, const std::vector<PrintedLine>& lines, qint64 folio, bool satKeys) {
    for (const PrintedLine& l : lines) {
        QVariantMap row{{"Folio", folio},           {"Cantidad", l.cantidad}, {"Descripcion", q(l.descripcion)},
                        {"PUnitario", l.pUnitario}, {"Importe", l.importe},   {"Unidad", q(l.unidad)},
                        {"Codigo", l.codigo}};
        // Inserting a map into a QMap merges it, so the seven common columns stay. For a CFDI 3.2
        // the row does not carry these keys at all.
        if (satKeys)
            row.insert({{"ClaveUnidad", q(l.claveUnidad)},
                        {"ClaveSAT", q(l.claveSat)},
                        {"NoIdentificacion", q(l.noIdentificacion)},
                        {"IEPS", q(l.ieps)},
                        {"IVA", q(l.iva)}});
        db.insert(QStringLiteral("tbl_app_kardexCFDI"), row);
    }
}

// Writes one tbl_app_saldosCFDI row for a global invoice, under customer 0 and the generic RFC,
// and else one row per note. Needs at least one note, as front() on an empty list is undefined.
void writeTotals(db::Database& db, const Cfdi33Document& doc, const InvoiceInput& in, qint64 folio) {
    const InvoiceOptions& o = in.options;
    const auto words = [](double total) { return q(importeConLetra(total)); };
    if (o.global) {
        const Note& first = in.notes.front();
        // Without a retention the total is added up from the line sums: a subtotal of 100.00 with
        // 8.00 IEPS and 16.00 IVA gives 124.00. The same value goes into Total and into words(),
        // so the figure and its text agree.
        const bool retaining = o.retainIva || o.retainIsr;
        // With a retention the document's own total is the truth; its retentions are zero.
        const double total = retaining ? doc.totalValue : doc.subTotalValue + doc.lineIeps + doc.lineIva;
        db.insert(QStringLiteral("tbl_app_saldosCFDI"), {{"Folio", folio},
                                                         {"Cliente", 0},
                                                         {"RFCCliente", "XAXX010101000"},
                                                         {"Subtotal", doc.subTotalValue},
                                                         {"IVA", doc.lineIva},
                                                         {"Total", total},
                                                         {"TotalConLetra", words(total)},
                                                         {"ImpuestoNombre", q(taxName(first, in.confIva))},
                                                         {"IVARetenido", 0},
                                                         {"IEPS", doc.lineIeps}});
    } else {
        // Each row carries the amounts of the whole document; only the tax name and the discount
        // text come from the note. Three notes on an invoice of 116.00 give three rows of 116.00,
        // so adding up the rows of a folio counts the total three times.
        for (const Note& note : in.notes)
            db.insert(QStringLiteral("tbl_app_saldosCFDI"), {{"Folio", folio},
                                                             {"Cliente", in.customer.id},
                                                             {"RFCCliente", q(in.customer.rfc)},
                                                             {"Subtotal", doc.subTotalValue},
                                                             {"IVA", doc.transferredIva},
                                                             {"Total", doc.totalValue},
                                                             {"TotalConLetra", words(doc.totalValue)},
                                                             {"ImpuestoNombre", q(taxName(note, in.confIva))},
                                                             {"DescuentoAplicado", q(note.infoDescuento)},
                                                             {"IVARetenido", o.retainIva ? doc.retainedIva : 0.0},
                                                             {"TasaIVARetenido", o.retainIva ? o.retainIvaRate : 0.0},
                                                             {"ISRRetenido", o.retainIsr ? doc.retainedIsr : 0.0},
                                                             {"TasaISRRetenido", o.retainIsr ? o.retainIsrRate : 0.0},
                                                             {"IEPS", doc.transferredIeps},
                                                             {"ISH", doc.ishSum},
                                                             {"TasaISH", doc.ishRateValue}});
    }
    // Outside both branches: the printed lines belong to the folio and are written once, however
    // many notes there are.
    writePrintedLines(db, doc.printedLines, folio, true);
}

// The rows of a CFDI 3.2: the customer on the screen also for a global invoice.
void writeTotals32(db::Database& db, const Cfdi32Document& doc, const InvoiceInput& in, qint64 folio) {
    const InvoiceOptions& o = in.options;
    // The conditional yields a temporary vector, a copy in both cases, which the range-for keeps
    // alive during the loop. A global invoice needs only its first note here, since one row stands
    // for all of them.
    for (const Note& note : o.global ? std::vector<Note>{in.notes.front()} : in.notes)
        db.insert(QStringLiteral("tbl_app_saldosCFDI"), {{"Folio", folio},
                                                         {"Cliente", in.customer.id},
                                                         {"Subtotal", doc.subTotalValue},
                                                         {"IVA", doc.ivaSum},
                                                         {"Total", doc.totalValue},
                                                         {"TotalConLetra", q(importeConLetra(doc.totalValue))},
                                                         {"ImpuestoNombre", q(taxName(note, in.confIva))},
                                                         {"DescuentoAplicado", q(note.infoDescuento)},
                                                         {"IVARetenido", doc.retainedIva},
                                                         {"TasaIVARetenido", o.retainIva ? o.retainIvaRate : 0.0},
                                                         {"ISRRetenido", doc.retainedIsr},
                                                         {"TasaISRRetenido", o.retainIsr ? o.retainIsrRate : 0.0},
                                                         {"IEPS", doc.iepsSum},
                                                         {"ISH", doc.ishSum},
                                                         {"TasaISH", doc.ishRateValue}});
    writePrintedLines(db, doc.printedLines, folio, false);
}

// Stops at the first note that cannot be claimed. The exception leaves the transaction of
// reserveWith before a document is built, and undoing the folio and the earlier claims is left to
// that transaction.
void reserveNotes(db::Database& db, const InvoiceInput& in, qint64 folio) {
    domain::NoteRows notes(db);
    for (const Note& note : in.notes)
        if (!notes.claimForInvoice(note.id, QString::number(folio))) throw InvoiceRefusal(texts::kNotesTaken);
}

// Removes what a reservation wrote by folio and frees its notes. The Tbl_App_CFDIs row is left to
// the caller, because giveBack deletes it while fail keeps it. Both callers run this inside their
// own transaction.
void dropRows(db::Database& db, qint64 folio) {
    const QVariantMap byFolio{{"folio", folio}};
    db.exec(QStringLiteral("DELETE FROM tbl_app_saldosCFDI WHERE Folio = :folio"), byFolio);
    db.exec(QStringLiteral("DELETE FROM tbl_app_kardexCFDI WHERE Folio = :folio"), byFolio);
    domain::NoteRows(db).releaseInvoice(QString::number(folio));
}

// The stamp element of a stamped document, or null.
const xmlNode* stampOf(const xmlNode* node) {
    // Searches depth first through a node, its later siblings and their children. A null start
    // skips the loop, which also ends the recursion at an element without children.
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) continue;
        // libxml2 keeps the namespace prefix apart from the name, so tfd:TimbreFiscalDigital
        // matches whatever its prefix is.
        if (xml::text(node->name) == "TimbreFiscalDigital") return node;
        if (const xmlNode* found = stampOf(node->children)) return found;
    }
    return nullptr;
}

using xml::attribute;

const xmlNode* childNamed(const xmlNode* parent, const char* name) {
    // Looks at direct children only, unlike stampOf, and returns the first match. The parent must
    // not be null.
    for (const xmlNode* n = parent->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xml::text(n->name) == name) return n;
    return nullptr;
}

}  // namespace

namespace {
// The same columns serve both CFDI versions, as reserveWith adds them after either builder has
// run.
QVariantMap ineColumns(const IneComplement& ine) {
    return {{"TipoProceso", q(ine.tipoProceso)},
            {"TipoComite", q(ine.tipoComite)},
            {"IdContabilidadNacional", q(ine.idContabilidadNacional)},
            {"ClaveEntidad", q(ine.claveEntidad)},
            {"Ambito", q(ine.ambito)},
            {"IdContabilidadEstatal", q(ine.idContabilidadEstatal)}};
}
}  // namespace

// Common course of both reserve methods; `make` supplies what differs by version. It runs inside
// the transaction, so the total and line rows it writes belong to the same unit as the folio, the
// claims and the pending row.
PendingInvoice InvoiceStore::reserveWith(const InvoiceInput& in, const QDateTime& now, const MakeDocument& make) {
    return db_.transaction([&] {
        // The folio has to come first: the notes are claimed under it, and the XML and the rows
        // carry it.
        const qint64 folio = db::raiseAndTake(db_, QStringLiteral("FacturaConsecutivo"));
        const std::string serie =
            db_.scalar(QStringLiteral("SELECT FacturaSerie FROM tbl_app_consecutivos")).toString().toStdString();
        // One text serves the XML, the Fecha column and the returned PendingInvoice, so the three
        // cannot differ.
        const std::string fecha = now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString();
        // Claimed before `make`, so a note that is already taken ends the attempt before anything
        // is built or sealed.
        reserveNotes(db_, in, folio);
        ReservedDocument doc = make(serie, folio, fecha);
        doc.columns.insert(ineColumns(in.options.ine));
        // Merged last, so these values win over a column of the same name from `make`. The CFDI
        // column receives the sealed XML, which pending() later reads back instead of building it
        // again.
        doc.columns.insert({{"Resultado", kPendingResult},
                            {"Folio", QString::number(folio)},
                            {"Serie", q(doc.serie)},
                            {"Fecha", q(fecha)},
                            {"CFDI", q(doc.xml)},
                            {"Comentario", in.options.comentarios}});
        const qint64 id = db_.insertReturningId(QStringLiteral("Tbl_App_CFDIs"), doc.columns);
        return PendingInvoice{id, folio, doc.serie, fecha, doc.xml};
    });
}

PendingInvoice InvoiceStore::reserve(const Cfdi33Builder& builder, const InvoiceInput& in, const SealMaterial& seal,
                                     const QDateTime& now) {
    // Captures by reference, which holds because reserveWith calls it before it returns. The total
    // rows are written here, as only this place knows the type of the document.
    return reserveWith(in, now, [&](const std::string& serie, qint64 folio, const std::string& fecha) {
        const Cfdi33Document doc = builder.build(serie, folio, fecha, seal);
        writeTotals(db_, doc, in, folio);
        const InvoiceOptions& o = in.options;
        // A global invoice overrides two choices of the screen: it is stored as Contado even with
        // Crédito chosen, and with a fixed UsoCFDI. LeyendaImpresa holds the payment form, here as
        // in reserve32. Cuenta comes from the first note even when there are several.
        return ReservedDocument{
            doc.serie,
            doc.xml,
            {{"CertificadoEmisor", q(doc.noCertificado)},
             {"LugarExpedicion", QString::fromStdString(in.issuer.codigoPostal).trimmed()},
             {"MetodoPago", q(doc.metodoPago)},
             {"Cuenta", q(in.notes.front().cuenta)},
             {"LeyendaImpresa", q(doc.formaPago)},
             {"CondicionesDePago", o.credito && !o.global ? QStringLiteral("Crédito") : QStringLiteral("Contado")},
             {"UsoCFDI", o.global ? QStringLiteral("P01 -\tPor definir") : o.usoCfdi}}};
    });
}

PendingInvoice InvoiceStore::reserve32(const Cfdi32Builder& builder, const InvoiceInput& in, const SealMaterial& seal,
                                       const QDateTime& now) {
    return reserveWith(in, now, [&](const std::string& serie, qint64 folio, const std::string& fecha) {
        const Cfdi32Document doc = builder.build(serie, folio, fecha, seal);
        writeTotals32(db_, doc, in, folio);
        const Note& first = in.notes.front();
        // MetodoPago follows the document only when that says NA; otherwise the text of the first
        // note is stored. No UsoCFDI is set for this version.
        return ReservedDocument{doc.serie,
                                doc.xml,
                                {{"CertificadoEmisor", q(doc.noCertificado)},
                                 {"LugarExpedicion", q(doc.lugarExpedicion)},
                                 {"MetodoPago", doc.metodoDePago == "NA" ? QStringLiteral("NA") : q(first.metodoPago)},
                                 {"Cuenta", q(first.cuenta)},
                                 {"LeyendaImpresa", q(doc.formaDePago)},
                                 {"CondicionesDePago", q(doc.condicionesDePago)}}};
    });
}

// Undoes a reservation completely, including its Tbl_App_CFDIs row. The counter goes back only
// while it still stands at this folio: with folio 15 and the counter at 15 it returns to 14. If 16
// has been taken meanwhile, the counter stays and 15 remains a gap, since lowering it would hand
// out 16 twice.
void InvoiceStore::giveBack(const PendingInvoice& p) {
    db_.transaction([&] {
        dropRows(db_, p.folio);
        db_.exec(QStringLiteral("DELETE FROM Tbl_App_CFDIs WHERE ID = :id"), {{"id", p.cfdiId}});
        db_.exec(QStringLiteral("UPDATE tbl_app_consecutivos SET FacturaConsecutivo = FacturaConsecutivo - 1 "
                                "WHERE FacturaConsecutivo = :folio"),
                 {{"folio", p.folio}});
    });
}

// Closes a pending invoice as failed. Unlike giveBack it keeps the Tbl_App_CFDIs row with its
// folio and leaves the counter alone, so the number stays used and the reason can be looked up.
void InvoiceStore::fail(qint64 cfdiId, const QString& reason) {
    db_.transaction([&] {
        const QVariant folio = db_.scalar(
            QStringLiteral("SELECT Folio FROM Tbl_App_CFDIs WHERE ID = :id AND Resultado = :pending"),
            {{"id", cfdiId}, {"pending", kPendingResult}});
        // Null for an unknown id and for an invoice that is no longer pending. Without this exit,
        // a late failure report would delete the rows of a stamped invoice and free its notes.
        if (folio.isNull()) return;
        dropRows(db_, folio.toLongLong());
        // The reason is cut to its first 255 characters.
        db_.exec(QStringLiteral("UPDATE Tbl_App_CFDIs SET Resultado = :failed, MensajeError = :reason WHERE ID = :id"),
                 {{"failed", kFailedResult}, {"reason", reason.left(255)}, {"id", cfdiId}});
    });
}

// Takes the stamped XML for a pending row, completes that row and marks the notes as invoiced. The
// XML is parsed and searched for its stamp before the transaction opens, so a reply without one
// changes nothing in the database.
StoredInvoice InvoiceStore::store(qint64 cfdiId, const std::string& stampedXml, const QDateTime& now) {
    const xml::Document document = xml::Document::parse(stampedXml);
    const xmlNode* root = document.root();
    // A document without a root element ends in the same refusal as one without a stamp.
    const xmlNode* stamp = root ? stampOf(root) : nullptr;
    if (!stamp) throw InvoiceRefusal(std::string(texts::kStampProblem) + "sin TimbreFiscalDigital");
    // A CFDI 3.2 and its TFD 1.0 spell their attributes in lower case.
    const bool v32 = attribute(root, "version") == "3.2";
    // Takes the CFDI 3.3 spelling and, for a 3.2, lowers the first letter only: SelloCFD becomes
    // selloCFD, Rfc becomes rfc. UUID and FechaTimbrado are spelled alike in both versions and are
    // read without it. The cast is needed because tolower is undefined for negative char values.
    const auto named = [v32](const char* name33) {
        std::string name = name33;
        if (v32) name[0] = char(std::tolower(static_cast<unsigned char>(name[0])));
        return name;
    };
    StoredInvoice stored;
    stored.uuid = attribute(stamp, "UUID");
    stored.xml = stampedXml;
    stored.total = attribute(root, named("Total").c_str());
    stored.sello = attribute(root, named("Sello").c_str());
    // A missing Emisor leaves the RFC empty, and so does a missing Receptor below; neither stops
    // the storing.
    if (const xmlNode* emisor = childNamed(root, "Emisor")) stored.emisorRfc = attribute(emisor, named("Rfc").c_str());
    if (const xmlNode* receptor = childNamed(root, "Receptor"))
        stored.receptorRfc = attribute(receptor, named("Rfc").c_str());
    stored.version32 = v32;
    const std::string fechaTimbrado = attribute(stamp, "FechaTimbrado");
    const std::string selloCfd = attribute(stamp, named("SelloCFD").c_str());
    const std::string noCertificadoSat = attribute(stamp, named("NoCertificadoSAT").c_str());
    // The original string of the stamp. TFD 1.0 is joined here in its fixed order of version,
    // UUID, date, seal of the CFD and SAT certificate number; for 3.3 stampString11 does it and
    // also takes RfcProvCertif.
    const std::string cadena = v32 ? "||1.0|" + stored.uuid + "|" + fechaTimbrado + "|" + selloCfd + "|" +
                                         noCertificadoSat + "||"
                                   : stampString11(stored.uuid, fechaTimbrado, selloCfd,
                                                   attribute(stamp, "RfcProvCertif"), noCertificadoSat);

    db_.transaction([&] {
        QSqlQuery row = db_.exec(QStringLiteral("SELECT Folio, Serie, Resultado FROM Tbl_App_CFDIs WHERE ID = :id"),
                                 {{"id", cfdiId}});
        if (!row.next()) throw InvoiceRefusal(std::string(texts::kStampProblem) + "factura no encontrada");
        // Folio and series come from the row, not from the XML, and are filled in before the check
        // below, so the caller gets them also when nothing is written.
        stored.folio = row.value(0).toLongLong();
        stored.serie = row.value(1).toString().toStdString();
        // True when the row has left the pending state or when some row already holds this UUID. A
        // reply handed in twice therefore writes once: the second call finds the row stamped and
        // returns the same invoice data.
        const bool alreadyStored = row.value(2).toString() != kPendingResult ||
                                   db_.scalar(QStringLiteral("SELECT COUNT(*) FROM Tbl_App_CFDIs WHERE UUID = :uuid"),
                                              {{"uuid", q(stored.uuid)}})
                                           .toLongLong() > 0;
        if (alreadyStored) return;
        // The WHERE repeats the pending condition, so the UPDATE itself cannot touch a row in
        // another state. VersionTimbrado is read from the stamp for a 3.2 but from the root
        // element for a 3.3.
        db_.exec(QStringLiteral("UPDATE Tbl_App_CFDIs SET Resultado = :stamped, CFDI = :cfdi, VersionTimbrado = "
                                ":version, UUID = :uuid, FechaTimbrado = :fecha, SelloCFD = :sellocfd, SelloSAT = "
                                ":sellosat, NumeroDeCertificadoSAT = :nocert, CadenaOriginalTimbre = :cadena "
                                "WHERE ID = :id AND Resultado = :pending"),
                 {{"stamped", kStampedResult},
                  {"cfdi", q(stampedXml)},
                  {"version", q(attribute(v32 ? stamp : root, named("Version").c_str()))},
                  {"uuid", q(stored.uuid)},
                  {"fecha", q(fechaTimbrado)},
                  {"sellocfd", q(selloCfd)},
                  {"sellosat", q(attribute(stamp, named("SelloSAT").c_str()))},
                  {"nocert", q(noCertificadoSat)},
                  {"cadena", q(cadena)},
                  {"id", cfdiId},
                  {"pending", kPendingResult}});
        // An invoice of several notes has several rows with the same customer; MIN brings them
        // down to one value. A global CFDI 3.3 gives 0, and so does a folio without rows, because
        // toLongLong turns null into 0.
        const QVariant customer = db_.scalar(
            QStringLiteral("SELECT MIN(Cliente) FROM tbl_app_saldosCFDI WHERE Folio = :folio"),
            {{"folio", stored.folio}});
        const QString folio = QString::number(stored.folio);
        // The folio goes in as text, the form under which reserveNotes claimed the notes. Being in
        // the same transaction as the UPDATE ties the state of the notes to that of the invoice.
        domain::NoteRows(db_).markInvoiced(folio, folio, db::sqlDateTime(now), customer.toLongLong());
    });
    return stored;
}

// Lists invoices that were reserved but neither stored, failed nor given back, oldest first. Each
// comes with the XML sealed at reservation, so folio, date and seal are those of the first
// attempt.
std::vector<PendingInvoice> InvoiceStore::pending() {
    QSqlQuery rows = db_.exec(
        QStringLiteral(
            "SELECT ID, Folio, Serie, Fecha, CFDI FROM Tbl_App_CFDIs WHERE Resultado = :pending ORDER BY ID"),
        {{"pending", kPendingResult}});
    std::vector<PendingInvoice> list;
    // The values fill PendingInvoice by position, so the SELECT must keep the order row id, folio,
    // series, date, XML, as in reserveWith.
    while (rows.next())
        list.push_back({rows.value(0).toLongLong(), rows.value(1).toLongLong(), rows.value(2).toString().toStdString(),
                        rows.value(3).toString().toStdString(), rows.value(4).toString().toStdString()});
    return list;
}

}  // namespace morva::invoicing
