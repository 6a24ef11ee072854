/*
 * Carries one invoice from build to storage. Pending invoices are settled first, then the new one
 * is built, sealed and reserved in the store, sent to the stamping provider, and its stamped text
 * is stored and written out as XML, QR and PDF files. The reservation comes before the sending, so
 * an exchange whose result is lost leaves a record that can be asked about by its reference.
 * Stamped text reaches the store through complete(), whether it came with the first reply or from
 * a later query in settle(). Network calls go through exchange_; database work, messages and step
 * callbacks stay on the calling thread.
 */
#include "pos/invoicing/Cfdi33Invoicing.h"

#include <algorithm>
#include <filesystem>

#include "common/PrivateFiles.h"
#include "pos/core/MessageService.h"
#include "pos/invoicing/Cfdi33Builder.h"
#include "pos/invoicing/InvoiceFiles.h"
#include "pos/invoicing/InvoicePdf.h"
#include "pos/invoicing/InvoiceTexts.h"
#include "pos/invoicing/SealMaterial.h"
#include "pos/invoicing/cfdi32/Cfdi32Builder.h"
#include "schema/Database.h"
#include "schema/DbError.h"

namespace morva::invoicing {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// The default exchange runs the call in place, so the caller blocks on the network until
// setExchange() supplies another one. The database and the message service are held by reference
// and must outlive this object.
Cfdi33Invoicing::Cfdi33Invoicing(db::Database& db, const SecretBox* secrets, StampingClient client,
                                 core::MessageService& messages, std::filesystem::path serverFolder,
                                 std::function<QDateTime()> now)
    : db_(db),
      secrets_(secrets),
      client_(std::move(client)),
      messages_(messages),
      serverFolder_(std::move(serverFolder)),
      now_(std::move(now)),
      exchange_([](const std::function<void()>& call) { call(); }),
      store_(db) {}

std::optional<StoredInvoice> Cfdi33Invoicing::generate(const InvoiceRequest& request, bool version32) {
    // The result is ignored on purpose: an older invoice the provider did not answer about stays
    // pending and does not block the new one.
    settlePending();
    steps_(StampingStep::CreatingXml);
    // However the build ends, the window goes.
    const struct Finish {
        const std::function<void(StampingStep)>& steps;
        ~Finish() { steps(StampingStep::Finished); }
    } finish{steps_};
    const InvoiceSettings settings = readInvoiceSettings(db_, secrets_);
    const StampingService service = version32 ? StampingService::Cfdi32 : StampingService::Cfdi33;
    PendingInvoice pending;
    try {
        const InvoiceInput input = loadInvoiceInput(db_, request, settings);
        if (version32) {
            const FiscalAddresses addresses = loadFiscalAddresses(db_, request.customer);
            const Cfdi32Builder builder(input, addresses);
            // check() runs before the key files are opened and before the reservation, so an
            // invoice refused here has nothing to give back.
            builder.check();
            const SealMaterial seal = openSealMaterial(settings.certificateFile, settings.keyFile,
                                                       settings.keyPassword);
            pending = store_.reserve32(builder, input, seal, now_());
        } else {
            const Cfdi33Builder builder(input);
            builder.check();
            const SealMaterial seal = openSealMaterial(settings.certificateFile, settings.keyFile,
                                                       settings.keyPassword);
            pending = store_.reserve(builder, input, seal, now_());
        }
    } catch (const InvoiceRefusal& refusal) {
        messages_.show(q(refusal.what()), core::MessageKind::Warning);
        return std::nullopt;
    } catch (const db::DbError& error) {
        messages_.show(error.message(), core::MessageKind::Error);
        return std::nullopt;
    }

    steps_(StampingStep::LoadingSettings);
    StampReply reply;
    std::optional<StampingError> transport;
    // The call writes to locals captured by reference, which are read right afterwards, so an
    // exchange must have finished the call before it returns. StampingError is caught inside the
    // call because an exception could not simply cross over from a worker thread.
    exchange_([&] {
        try {
            reply = client_.TimbrarCFDI(settings.account, settings.accountPassword, pending.xml, pending.referencia(),
                                        service);
        } catch (const StampingError& error) {
            transport = error;
        }
    });
    if (transport) {
        // The provider may have stamped it: the invoice stays pending and is asked about by its reference.
        messages_.show(q(transport->className() + texts::kStampTransport + transport->what()),
                       core::MessageKind::Error);
        bool answered = false;
        // When the provider did stamp it, settle() has completed the invoice and the caller gets
        // it as if the first reply had arrived. Otherwise the list is read again, because settle()
        // may have marked the invoice failed; the warning is for one that is still pending.
        if (std::optional<StoredInvoice> stored = settle(pending, settings, answered)) return stored;
        const auto stillPending = store_.pending();
        if (std::any_of(stillPending.begin(), stillPending.end(),
                        [&](const PendingInvoice& p) { return p.cfdiId == pending.cfdiId; }))
            messages_.show(q(texts::kStampPending), core::MessageKind::Warning);
        return std::nullopt;
    }
    // Success without any XML counts as a refusal, since there is nothing to store. Unlike a lost
    // exchange this is a definite answer, so the reservation is given back instead of being kept
    // for a later query.
    if (!reply.operacionExitosa || reply.xmlResultado.empty()) {
        messages_.show(q(texts::kStampRefused + reply.mensajeError + " - " + reply.mensajeErrorDetallado),
                       core::MessageKind::Error);
        messages_.show(q(texts::kStampProblem), core::MessageKind::Error);
        store_.giveBack(pending);
        return std::nullopt;
    }
    steps_(StampingStep::Saving);
    if (version32) writeTrace(reply.xmlResultado);
    return complete(pending, reply.xmlResultado);
}

// The last stamped CFDI 3.2, for the provider's support; a failed write is no failure of the invoice.
void Cfdi33Invoicing::writeTrace(const std::string& stampedXml) const {
    // The folder is empty until setProgramFolder() is called, and then no trace is written. An
    // error in making the folder can be ignored because the write after it fails too and is
    // swallowed.
    if (programFolder_.empty()) return;
    std::error_code ignored;
    std::filesystem::create_directories(programFolder_ / "CFDi", ignored);
    try {
        privatefiles::writeFile(programFolder_ / "CFDi" / "Morva_Factura_PRUEBAS.txt", stampedXml);
    } catch (const std::filesystem::filesystem_error&) {}
}

std::optional<StoredInvoice> Cfdi33Invoicing::complete(const PendingInvoice& pending, const std::string& stampedXml) {
    StoredInvoice stored;
    try {
        stored = store_.store(pending.cfdiId, stampedXml, now_());
    } catch (const std::exception& error) {
        // Still pending: the next settlement stores it from the provider's copy.
        messages_.show(q(error.what()), core::MessageKind::Error);
        return std::nullopt;
    }
    // The record is stored by now and is not undone here. If a file cannot be written, the user
    // sees the reason, the caller gets nothing and output_ is not told.
    try {
        writeInvoiceFiles(serverFolder_, stored);
        bool qrMissing = false;
        writeInvoicePdf(db_, stored, invoiceForm(stored), serverFolder_, companyFolder_, qrMissing);
        if (qrMissing) messages_.show(QString::fromUtf8(texts::kQrMissing), core::MessageKind::Warning);
    } catch (const std::exception& error) {
        messages_.show(q(error.what()), core::MessageKind::Error);
        return std::nullopt;
    }
    steps_(StampingStep::Finished);
    if (output_) output_->invoiceStored(stored);
    return stored;
}

bool Cfdi33Invoicing::settlePending() {
    const std::vector<PendingInvoice> list = store_.pending();
    if (list.empty()) return true;
    const InvoiceSettings settings = readInvoiceSettings(db_, secrets_);
    bool allAnswered = true;
    for (const PendingInvoice& pending : list) {
        // An answer is not the same as a stored invoice: a reply without a stamp, or a stamped
        // text that complete() could not store, still counts as answered.
        bool answered = false;
        settle(pending, settings, answered);
        allAnswered = allAnswered && answered;
    }
    return allAnswered;
}

std::optional<StoredInvoice> Cfdi33Invoicing::settle(const PendingInvoice& pending, const InvoiceSettings& settings,
                                                     bool& answered) {
    StampReply reply;
    answered = true;
    exchange_([&] {
        try {
            reply = client_.ConsultarTimbrePorReferencia(
                settings.account, settings.accountPassword, pending.referencia(),
                pending.version32() ? StampingService::Cfdi32 : StampingService::Cfdi33);
        } catch (const StampingError&) {
            answered = false;
        }
    });
    if (!answered) return std::nullopt;
    if (reply.operacionExitosa && !reply.xmlResultado.empty()) return complete(pending, reply.xmlResultado);
    // Past the request's time-out the provider can no longer stamp it.
    const QDateTime sent = QDateTime::fromString(q(pending.fecha), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    // The age is counted from the invoice's own date and must exceed the time-out. With a time-out
    // of 60 seconds, an invoice dated 10:00:00 stays pending at 10:01:00 and fails at 10:01:01. An
    // unreadable date, or a clock set back before it, leaves the invoice pending.
    if (sent.isValid() && std::chrono::seconds(sent.secsTo(now_())) > client_.endpoints().timeout)
        store_.fail(pending.cfdiId, q(reply.mensajeError));
    return std::nullopt;
}

}  // namespace morva::invoicing
