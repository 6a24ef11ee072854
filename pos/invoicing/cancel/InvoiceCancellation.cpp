/*
 * Cancels an invoice in two stages: the step outside the shop that the mode asks for, then the
 * release of its notes in one database transaction. cancel() drives both and stops at the first
 * stage that fails, so the notes stay invoiced when the provider refuses or can't be reached. Each
 * failure handled here is shown to the user and turned into false.
 */
#include "pos/invoicing/cancel/InvoiceCancellation.h"

#include "pos/core/MessageService.h"
#include "pos/domain/NoteRows.h"
#include "pos/invoicing/InvoiceTexts.h"
#include "schema/Database.h"
#include "schema/DbError.h"
#include "schema/RowCopy.h"
#include "schema/SqlTime.h"

namespace morva::invoicing {
namespace {

QString text(const char* message) { return QString::fromUtf8(message); }
QString q(const std::string& value) { return QString::fromStdString(value); }

}  // namespace

// Until setExchange replaces it, the exchange simply runs the call at once on the calling thread.
InvoiceCancellation::InvoiceCancellation(db::Database& db, core::MessageService& messages,
                                         std::function<QDateTime()> now, int usuario)
    : db_(db),
      messages_(messages),
      now_(std::move(now)),
      usuario_(usuario),
      exchange_([](const std::function<void()>& call) { call(); }) {}

bool InvoiceCancellation::cancel(const QString& folio, int mode) {
    if (!messages_.confirm(text(texts::kCancelQuestion) + folio + QStringLiteral("?"))) return false;
    if (mode == 3) {
        // The order matters: the notes are freed only after the provider has accepted the
        // cancellation.
        if (!cancelAtProvider(folio) || !freeNotes(folio, true)) return false;
        messages_.show(text(texts::kCancelledAtProvider));
        return true;
    }
    // In these modes the user is only told where to cancel; nothing here checks that it was done.
    // The notes are recorded as in mode 3, while the remaining modes free them without a record.
    const bool stamped = mode == 5 || mode == 6;
    if (stamped) messages_.show(text(texts::kCancelAtPortal) + portal_);
    if (!freeNotes(folio, stamped)) return false;
    messages_.show(text(texts::kCancelled));
    return true;
}

bool InvoiceCancellation::cancelAtProvider(const QString& folio) {
    // MIN brings the answer down to one value even when the folio has several rows.
    const std::string uuid = db_.scalar(QStringLiteral("SELECT MIN(UUID) FROM Tbl_App_CFDIs WHERE Folio = :folio"),
                                        {{"folio", folio}})
                                 .toString()
                                 .toStdString();
    remote::RespuestaCancelacionR answer;
    bool reached = remote_.has_value();
    QString unreached;
    if (reached)
        exchange_([&] {
            // Caught inside the call, so that the error doesn't have to travel through the
            // exchange, which may run this in a worker. The exchange must finish the call before
            // it returns, since the results are written to locals.
            try {
                answer = remote_->client.CancelarCFDIs(remote_->credenciales, {uuid});
            } catch (const StampingError& error) {
                reached = false;
                unreached = QString::fromUtf8(error.what());
            }
        });
    if (!reached) {
        messages_.showWithDetail(text(texts::kFelConnection), unreached, core::MessageKind::Error);
        return false;
    }
    if (!answer.OperacionExitosa) {
        messages_.show(
            text(texts::kCancelRefused) + q(answer.ErrorGeneral) + QStringLiteral(", ") + q(answer.ErrorDetallado),
            core::MessageKind::Error);
        return false;
    }
    return true;
}

bool InvoiceCancellation::freeNotes(const QString& folio, bool record) {
    try {
        db_.transaction([&] {
            const QVariantMap byFolio{{"folio", folio}};
            // Held first: the same invoice cancelled at two stations is recorded once.
            domain::NoteRows notes(db_);
            notes.holdInvoiced(folio);
            // The copy finds its rows by `Factura`, so it has to run before the invoice is
            // released.
            if (record)
                db::copyRows(db_, QStringLiteral("tbl_app_saldos"), QStringLiteral("tbl_app_saldosfacturascanceladas"),
                             QStringLiteral("Factura = :folio"), byFolio,
                             {{"fechacancelacion", db::sqlDateTime(now_())}, {"UsuarioCancelacion", usuario_}});
            notes.releaseInvoice(folio);
        });
    } catch (const db::DbError& error) {
        messages_.show(error.message(), core::MessageKind::Error);
        return false;
    }
    return true;
}

}  // namespace morva::invoicing
