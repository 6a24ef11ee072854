/*
 * Issues invoices through the remote provider in two database steps around a network call. First
 * the notes are claimed and a pending row is written under a reference made here; then the
 * provider is asked for the stamped XML, and the pending row is completed from it or released.
 * When no answer arrives, the same reference is used to ask whether the invoice exists, and if
 * that fails too the row stays pending for a later settlement, which each new generation runs
 * first. The pending state in Tbl_App_CFDIs is what ties these paths together.
 */
#include "pos/invoicing/remote/RemoteInvoicing.h"

#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <vector>

#include "common/Decimal.h"
#include "common/XmlDocument.h"
#include "pos/core/MessageService.h"
#include "pos/domain/CustomerRows.h"
#include "pos/domain/NoteRows.h"
#include "pos/invoicing/InvoiceFiles.h"
#include "pos/invoicing/InvoiceSource.h"
#include "pos/invoicing/InvoiceTexts.h"
#include "pos/invoicing/SealMaterial.h"
#include "pos/invoicing/Soap.h"
#include "schema/Database.h"
#include "schema/DbError.h"
#include "schema/SqlTime.h"

namespace morva::invoicing {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }
QString text(const char* message) { return QString::fromUtf8(message); }

std::string trimmed(const QString& value) { return value.trimmed().toStdString(); }

// An unknown customer gives a record with nothing assigned and leaves `correo2` unchanged. The
// second address is handed back separately because it has no place in the request; it is used
// later for mailing.
remote::ReceptorR receptorOf(db::Database& db, qint64 customer, std::string& correo2) {
    const std::optional<domain::Customer> c = domain::CustomerRows(db).find(customer);
    remote::ReceptorR r;
    if (!c) return r;
    r.NombreCliente = r.Contacto = trimmed(c->Nombre);
    r.emailContacto = trimmed(c->Correo);
    r.TelefonoContacto = trimmed(c->Telefono);
    r.RFC = trimmed(c->RFC);
    r.Nombre = trimmed(c->RazonSocial);
    r.calle = trimmed(c->Direccion);
    r.noExterior = trimmed(c->Numeroext);
    r.noInterior = trimmed(c->Numeroint);
    r.colonia = trimmed(c->Colonia);
    r.localidad = trimmed(c->Localidad);
    // Assigned as empty, not left out, so the element is still sent.
    r.referencia = "";
    r.municipio = trimmed(c->Ciudad);
    r.estado = c->Estado.toStdString();
    r.pais = "México";
    r.codigoPostal = trimmed(c->CP);
    correo2 = trimmed(c->Correo2);
    return r;
}

// Uses the first row of the view; without a row the result is a default CompanyData.
remote::CompanyData companyOf(db::Database& db) {
    QSqlQuery d = db.exec(QStringLiteral("SELECT RFC, Regimen, Contacto5, Direccion2 FROM View_App_Datos"));
    if (!d.next()) return {};
    return {d.value(0).toString().toStdString(), d.value(1).toString().toStdString(),
            d.value(2).toString().toStdString(), d.value(3).toString().toStdString()};
}

const xmlNode* elementNamed(const xmlNode* from, const char* name) { return soap::findElement(from, name); }

using xml::attribute;

// Where an invoice is mailed: Correo, then Correo2 when it is not blank.
std::vector<std::string> mailAddresses(const std::string& correo, const std::string& correo2) {
    // The first address is listed even when blank, so there is always at least one attempt; only
    // the second is tested.
    std::vector<std::string> addresses{correo};
    if (!QString::fromStdString(correo2).trimmed().isEmpty()) addresses.push_back(correo2);
    return addresses;
}

// The placeholder folio of a pending invoice's rows in tbl_app_saldosCFDI and tbl_app_kardexCFDI.
qint64 placeholderFolio(qint64 cfdiId) { return -cfdiId; }

// Writes the header and line rows under the `folio` given, which at this stage is the pending
// invoice's placeholder. It opens no transaction of its own and relies on the one in `reserve`.
void writeRows(db::Database& db, const InvoiceInput& in, const remote::RemoteAmounts& a, qint64 folio) {
    const InvoiceOptions& o = in.options;
    const auto header = [&](const Note& note, bool withIsh) {
        // A retention rate is stored as 0 when its option is off, whatever rate the options hold.
        QVariantMap row{{"Folio", folio},
                        {"Cliente", in.customer.id},
                        {"Subtotal", a.subTotal},
                        {"IVA", a.iva},
                        {"Total", a.total},
                        {"TotalConLetra", q(a.totalConLetra)},
                        {"ImpuestoNombre", q(remote::ivaTaxName(remote::noteVatRate(note, in.confIva)))},
                        {"DescuentoAplicado", q(note.infoDescuento)},
                        {"IEPS", a.ieps},
                        {"IVARetenido", a.retainedIva},
                        {"TasaIVARetenido", o.retainIva ? o.retainIvaRate : 0.0},
                        {"ISRRetenido", a.retainedIsr},
                        {"TasaISRRetenido", o.retainIsr ? o.retainIsrRate : 0.0}};
        if (withIsh) {
            row.insert(QStringLiteral("ISH"), a.ish);
            row.insert(QStringLiteral("TasaISH"), a.ishRate);
        }
        db.insert(QStringLiteral("tbl_app_saldosCFDI"), row);
    };
    const auto line = [&](double cantidad, const QString& descripcion, double precio, double importe,
                          const QString& unidad, qint64 codigo) {
        db.insert(QStringLiteral("tbl_app_kardexCFDI"), {{"Folio", folio},
                                                         {"Cantidad", cantidad},
                                                         {"Descripcion", descripcion},
                                                         {"PUnitario", precio},
                                                         {"Importe", importe},
                                                         {"Unidad", unidad},
                                                         {"Codigo", codigo}});
    };
    // A global invoice gets one header, based on its first note and without the ISH columns, and a
    // single line of quantity 1 whose price and amount are both the subtotal. Notes 12 and 15 give
    // the description "Factura contiene las notas: 12, 15". `in.notes` must not be empty here.
    if (o.global) {
        header(in.notes.front(), false);
        QStringList ids;
        for (const Note& note : in.notes) ids << QString::number(note.id);
        line(1, QStringLiteral("Factura contiene las notas: ") + ids.join(QStringLiteral(", ")), a.subTotal, a.subTotal,
             QStringLiteral("N/A"), 0);
        return;
    }
    for (const Note& note : in.notes) {
        header(note, true);
        for (const NoteLine& l : note.lines) {
            // With noDesglosar the line shows `precio`, otherwise `precioSiva`. The amount is
            // computed from the price chosen, so both columns agree: 3 at 10.50 give 31.50.
            const double price = o.noDesglosar ? l.precio : l.precioSiva;
            line(l.cantidad, q(l.nombre), price, r2(l.cantidad * price), q(l.unidad), l.codigo);
        }
    }
}

}  // namespace

// Until setExchange replaces it, the exchange simply runs the call in place, so network calls
// block the caller.
RemoteInvoicing::RemoteInvoicing(db::Database& db, remote::ConexionRemotaSoap client, remote::Credenciales credenciales,
                                 core::MessageService& messages, std::filesystem::path serverFolder,
                                 std::function<QDateTime()> now)
    : db_(db),
      client_(std::move(client)),
      credenciales_(std::move(credenciales)),
      messages_(messages),
      serverFolder_(std::move(serverFolder)),
      now_(std::move(now)),
      exchange_([](const std::function<void()>& call) { call(); }) {}

// Stored means the invoice is in the database, Refused that the input or the provider turned it
// down, and Failed that a database or transport error stopped it. After Failed the invoice may
// still be pending and be stored by a later settlement.
RemoteOutcome RemoteInvoicing::FacElectronica(const InvoiceRequest& request, const QDate& fechaFac) {
    // Runs before the new claim, so notes still held by an unanswered invoice are first either
    // invoiced or freed.
    settlePending();
    InvoiceInput in;
    remote::RemoteAmounts amounts;
    remote::ComprobanteRemota comprobante;
    std::string correo2;
    // The prefix plus a fresh UUID without braces, 4 + 36 = 40 characters. It exists before the
    // call, so the invoice can be asked for even if no reply is ever received.
    const std::string referencia = kReferencePrefix + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    Pending pending;
    try {
        in = loadInvoiceInput(db_, request, readInvoiceSettings(db_, nullptr));
        const remote::ReceptorR receptor = receptorOf(db_, request.customer, correo2);
        // Fills `amounts` as well as building the request, so it has to come before `reserve`,
        // which writes those amounts.
        comprobante = remote::remoteComprobante(in, receptor, companyOf(db_), referencia, amounts);
        pending = reserve(in, amounts, referencia, comprobante, fechaFac);
    } catch (const InvoiceRefusal& refusal) {
        messages_.show(q(refusal.what()), core::MessageKind::Warning);
        return RemoteOutcome::Refused;
    } catch (const db::DbError& error) {
        messages_.show(error.message(), core::MessageKind::Error);
        return RemoteOutcome::Failed;
    }

    remote::RespuestaOperacion answer;
    std::optional<StampingError> transport;
    // The exception is caught inside the lambda and kept in `transport`, so it does not have to
    // pass through whatever runner setExchange installed.
    exchange_([&] {
        try {
            answer = client_.GenerarCFDIv32(credenciales_, comprobante);
        } catch (const StampingError& error) {
            transport = error;
        }
    });
    if (transport) {
        // The provider may have made it: ask by our reference before reporting.
        const std::optional<std::string> found = lookUp(referencia);
        if (found && !found->empty()) {
            // Builds a successful answer from the XML found, so the steps below treat a recovered
            // invoice like one answered directly.
            answer = {true, "", "", *found, "", ""};
        } else {
            // The error is shown in both remaining cases. An empty text means the provider
            // answered without an invoice, so the reservation is undone; no value means it could
            // not be asked, so the notes stay reserved and the user is told the stamp is pending.
            messages_.show(q(transport->className() + texts::kRemoteTransport + transport->what()),
                           core::MessageKind::Error);
            if (found) release(pending, false);
            else messages_.show(text(texts::kStampPending), core::MessageKind::Warning);
            return RemoteOutcome::Failed;
        }
    } else if (!answer.OperacionExitosa) {
        messages_.show(text(texts::kRemoteRefused) + q(answer.ErrorGeneral) + text(texts::kRemoteRefusedDetail) +
                           q(answer.ErrorDetallado),
                       core::MessageKind::Error);
        // A clear refusal leaves nothing to ask about later, so the pending row is deleted and the
        // notes are freed for another attempt.
        release(pending, false);
        return RemoteOutcome::Refused;
    }

    const xml::Document document = xml::Document::parse(answer.XML);
    const std::string uuid = attribute(elementNamed(document.root(), "TimbreFiscalDigital"), "UUID");
    // A mail failure is reported but does not stop the loop or the storing below: the invoice
    // already exists at the provider.
    for (const std::string& address : mailAddresses(in.customer.correo, correo2))
        if (const auto unreachable = mail(uuid, address)) reportMailFailure(address, *unreachable);
    std::optional<StoredInvoice> invoice;
    try {
        // If this throws, the reservation is deliberately not released, because the provider has
        // made the invoice. As long as the row is still pending, the next settlement can fetch the
        // XML again by its reference.
        invoice = complete(pending, answer.XML);
    } catch (const std::exception& error) {
        messages_.show(q(error.what()), core::MessageKind::Error);
        return RemoteOutcome::Failed;
    }
    // Without a value another call has already completed this row, so the QR image and output are
    // not produced a second time; the result is still Stored.
    if (invoice) stored(*invoice, in.customer.rfc);
    return RemoteOutcome::Stored;
}

// Inserts the pending row, claims the notes and writes the amounts in one transaction, which must
// finish before the provider is called. The returned id and reference are what `complete` and
// `release` need to find these rows again.
RemoteInvoicing::Pending RemoteInvoicing::reserve(const InvoiceInput& in, const remote::RemoteAmounts& amounts,
                                                  const std::string& referencia,
                                                  const remote::ComprobanteRemota& request, const QDate& fechaFac) {
    return db_.transaction([&] {
        const InvoiceOptions& o = in.options;
        // Folio temporarily holds the reference, and Fecha the date chosen by the user, which
        // `complete` reads back. Members left unassigned in the request are stored as empty text.
        const qint64 id = db_.insertReturningId(QStringLiteral("Tbl_App_CFDIs"),
                                                {{"Resultado", kRemotePendingResult},
                                                 {"Folio", q(referencia)},
                                                 {"Fecha", fechaFac.toString(QStringLiteral("yyyy-MM-dd"))},
                                                 {"LugarExpedicion", q(request.LugarExpedicion.value_or(""))},
                                                 {"MetodoPago", q(request.metodoDePago.value_or(""))},
                                                 {"Cuenta", q(request.NumCtaPago.value_or(""))},
                                                 {"LeyendaImpresa", q(request.formaDePago.value_or(""))},
                                                 {"Comentario", o.comentarios},
                                                 {"CondicionesDePago", q(request.condicionesDePago.value_or(""))}});
        domain::NoteRows notes(db_);
        // One note that cannot be claimed refuses the whole invoice. The throw leaves before the
        // amounts are written, and FacElectronica shows it as a warning without contacting the
        // provider.
        for (const Note& note : in.notes)
            if (!notes.claimForInvoice(note.id, q(referencia))) throw InvoiceRefusal(texts::kNotesTaken);
        // The folio is the negated row id: row 57 writes its rows under -57, apart from those
        // under positive folios, until the real folio is known.
        writeRows(db_, in, amounts, placeholderFolio(id));
        return Pending{id, referencia};
    });
}

// Takes the stamp's data from TimbreFiscalDigital and the folio, total and dates from the root
// element, then turns the pending row into a stamped one. FacElectronica and settlePending both
// end here, so it must cope with a row that is already settled.
std::optional<StoredInvoice> RemoteInvoicing::complete(const Pending& pending, const std::string& xml) {
    const xml::Document document = xml::Document::parse(xml);
    const xmlNode* root = document.root();
    const xmlNode* stamp = elementNamed(root, "TimbreFiscalDigital");
    StoredInvoice invoice;
    invoice.uuid = attribute(stamp, "UUID");
    invoice.xml = xml;
    invoice.total = attribute(root, "total");
    invoice.folio = QString::fromStdString(attribute(root, "folio")).toLongLong();
    const std::string fechaTimbrado = attribute(stamp, "FechaTimbrado"), selloCfd = attribute(stamp, "selloCFD"),
                      noCertificadoSat = attribute(stamp, "noCertificadoSAT");
    const bool done = db_.transaction([&] {
        // Serves two purposes: it checks that the row is still pending, and it fetches the user's
        // date before the update below overwrites Fecha with the one in the XML. A null result
        // means there is nothing left to complete.
        const QVariant fechaFac = db_.scalar(
            QStringLiteral("SELECT Fecha FROM Tbl_App_CFDIs WHERE ID = :id AND Resultado = :pending"),
            {{"id", pending.cfdiId}, {"pending", kRemotePendingResult}});
        if (fechaFac.isNull()) return false;
        // Changing Resultado here is what makes a second call for the same row stop at the check
        // above. The `cadena` value joins version, UUID, stamping time, seal and certificate
        // number with bars, in the form "||1.0|UUID|FechaTimbrado|selloCFD|noCertificadoSAT||".
        db_.exec(QStringLiteral("UPDATE Tbl_App_CFDIs SET Resultado = :stamped, Folio = :folio, Fecha = :fecha, CFDI = "
                                ":cfdi, VersionTimbrado = :version, UUID = :uuid, FechaTimbrado = :fechatimbrado, "
                                "SelloCFD = :sellocfd, NumeroDeCertificadoSAT = :nocert, SelloSAT = :sellosat, "
                                "CadenaOriginalTimbre = :cadena, CertificadoEmisor = :certificado WHERE ID = :id"),
                 {{"stamped", kStampedResult},
                  {"folio", QString::number(invoice.folio)},
                  {"fecha", q(attribute(root, "fecha"))},
                  {"cfdi", q(xml)},
                  {"version", q(attribute(root, "version"))},
                  {"uuid", q(invoice.uuid)},
                  {"fechatimbrado", q(fechaTimbrado)},
                  {"sellocfd", q(selloCfd)},
                  {"nocert", q(noCertificadoSat)},
                  {"sellosat", q(attribute(stamp, "selloSAT"))},
                  {"cadena",
                   q("||1.0|" + invoice.uuid + "|" + fechaTimbrado + "|" + selloCfd + "|" + noCertificadoSat + "||")},
                  {"certificado", q(attribute(root, "noCertificado"))},
                  {"id", pending.cfdiId}});
        // Moves the amounts and lines from the placeholder to the provider's folio; for row 57 and
        // folio 1203, the rows under -57 become 1203.
        const QVariantMap moved{{"folio", invoice.folio}, {"placeholder", placeholderFolio(pending.cfdiId)}};
        db_.exec(QStringLiteral("UPDATE tbl_app_saldosCFDI SET Folio = :folio WHERE Folio = :placeholder"), moved);
        db_.exec(QStringLiteral("UPDATE tbl_app_kardexCFDI SET Folio = :folio WHERE Folio = :placeholder"), moved);
        // Has to follow the move, since it looks under the new folio. MIN reduces the possibly
        // several header rows to one customer.
        const QVariant customer = db_.scalar(
            QStringLiteral("SELECT MIN(Cliente) FROM tbl_app_saldosCFDI WHERE Folio = :folio"),
            {{"folio", invoice.folio}});
        // Combines the date chosen at reservation with the current time of day: a reservation
        // dated 2024-03-05 completed at 14:30 gives 2024-03-05 14:30, even if completed on a later
        // day.
        const QDateTime facturada(QDate::fromString(fechaFac.toString(), QStringLiteral("yyyy-MM-dd")), now_().time());
        domain::NoteRows(db_).markInvoiced(q(pending.referencia), QString::number(invoice.folio),
                                           db::sqlDateTime(facturada), customer.toLongLong());
        return true;
    });
    if (!done) return std::nullopt;
    return invoice;
}

// Undoes `reserve`: removes the placeholder rows and frees the notes held under the reference.
// With `keepRow` the invoice row stays, marked as failed; otherwise it is deleted. Calling it for
// an invoice the provider did make would free notes that are already invoiced.
void RemoteInvoicing::release(const Pending& pending, bool keepRow) {
    db_.transaction([&] {
        const QVariantMap placeholder{{"placeholder", placeholderFolio(pending.cfdiId)}};
        db_.exec(QStringLiteral("DELETE FROM tbl_app_saldosCFDI WHERE Folio = :placeholder"), placeholder);
        db_.exec(QStringLiteral("DELETE FROM tbl_app_kardexCFDI WHERE Folio = :placeholder"), placeholder);
        domain::NoteRows(db_).releaseInvoice(q(pending.referencia));
        if (keepRow)
            db_.exec(QStringLiteral("UPDATE Tbl_App_CFDIs SET Resultado = :failed WHERE ID = :id"),
                     {{"failed", kFailedResult}, {"id", pending.cfdiId}});
        else db_.exec(QStringLiteral("DELETE FROM Tbl_App_CFDIs WHERE ID = :id"), {{"id", pending.cfdiId}});
    });
}

// Callers must keep the two negative results apart: an empty string lets them release the notes,
// while no value obliges them to keep the reservation. An unsuccessful answer counts as empty, and
// its error texts are dropped.
std::optional<std::string> RemoteInvoicing::lookUp(const std::string& referencia) {
    std::optional<std::string> found;
    exchange_([&] {
        try {
            const remote::RespuestaOperacion answer = client_.ObtenerXMLPorReferencia(credenciales_, referencia);
            found = answer.OperacionExitosa ? answer.XML : std::string();
        } catch (const StampingError&) {}
    });
    return found;
}

void RemoteInvoicing::settlePending() {
    QSqlQuery rows = db_.exec(
        QStringLiteral("SELECT ID, Folio FROM Tbl_App_CFDIs WHERE Resultado = :pending ORDER BY ID"),
        {{"pending", kRemotePendingResult}});
    // The rows are copied out before any is settled, because settling updates Tbl_App_CFDIs, the
    // table being read.
    std::vector<Pending> list;
    while (rows.next()) list.push_back({rows.value(0).toLongLong(), rows.value(1).toString().toStdString()});
    for (const Pending& pending : list) {
        const std::optional<std::string> found = lookUp(pending.referencia);
        if (!found) continue;
        if (found->empty()) {
            // Unlike a refusal during generation, the row is kept and marked as failed; it is no
            // longer pending, so later settlements skip it.
            release(pending, true);
            continue;
        }
        try {
            const std::optional<StoredInvoice> invoice = complete(pending, *found);
            // Joins through the header rows, which carry the new folio once `complete` has run.
            // When nothing was completed the query uses folio 0 and its result is ignored.
            const QVariant rfc = db_.scalar(QStringLiteral("SELECT MIN(C.RFC) FROM tbl_app_saldosCFDI S JOIN "
                                                           "tbl_app_clientes C ON S.Cliente = C.Id WHERE S.Folio = :f"),
                                            {{"f", invoice ? invoice->folio : 0}});
            if (invoice) stored(*invoice, rfc.toString().toStdString());
        } catch (const std::exception& error) {
            // One invoice that cannot be stored is reported and the loop goes on with the next.
            messages_.show(q(error.what()), core::MessageKind::Error);
        }
    }
}

// A returned text means the transport failed and the caller must report it. No value means the
// provider answered, whether it sent the mail or refused, and the user has already been told.
std::optional<std::string> RemoteInvoicing::mail(const std::string& uuid, const std::string& address) {
    remote::RespuestaOperacion answer;
    std::optional<std::string> unreachable;
    exchange_([&] {
        try {
            answer = client_.EnviarCFDI(credenciales_, uuid, address);
        } catch (const StampingError& error) {
            unreachable = error.what();
        }
    });
    if (unreachable) return unreachable;
    if (answer.OperacionExitosa) messages_.show(text(texts::kRemoteMailSent) + q(address));
    else reportMailFailure(address, answer.ErrorGeneral + ", " + answer.ErrorDetallado);
    return std::nullopt;
}

void RemoteInvoicing::reportMailFailure(const std::string& address, const std::string& reasons) {
    messages_.show(text(texts::kRemoteMailFailed) + q(address) + text(texts::kRemoteMailReasons) + q(reasons) +
                       text(texts::kRemoteMailRetry),
                   core::MessageKind::Error);
}

// Stops at the first transport failure, so the second address is not tried then. A refusal by the
// provider is reported by `mail` and does not make the result false.
bool RemoteInvoicing::resend(const std::string& uuid, const std::string& correo, const std::string& correo2) {
    for (const std::string& address : mailAddresses(correo, correo2))
        if (const std::optional<std::string> unreachable = mail(uuid, address)) {
            messages_.showWithDetail(text(texts::kFelConnection), q(*unreachable), core::MessageKind::Error);
            return false;
        }
    return true;
}

void RemoteInvoicing::stored(StoredInvoice invoice, const std::string& receptorRfc) {
    invoice.emisorRfc = companyOf(db_).rfc;
    invoice.receptorRfc = receptorRfc;
    invoice.version32 = true;
    // The invoice is already in the database, so a failed QR image is only reported and the output
    // still runs.
    try {
        writeQrImage(invoiceQrPath(serverFolder_, invoice), qrText32(invoice));
    } catch (const std::exception& error) {
        messages_.show(q(error.what()), core::MessageKind::Error);
    }
    // The output callback is optional and is empty until setOutput is called.
    if (output_) output_(invoice);
}

}  // namespace morva::invoicing
