/*
 * Sends one message to a list of recipients, one at a time, through a series of sender mailboxes.
 * run keeps one open session and moves to the next mailbox when the current one reaches its Relays
 * count or, for customers, fails three times in a row. Each attempt is reported to the caller, and
 * the returned MassMailEnd tells why the sending ended.
 */
#include "pos/aftersales/mail/MassMailing.h"

#include <memory>

#include "common/SmtpSender.h"
#include "pos/aftersales/mail/MailTexts.h"

namespace morva::aftersales {

namespace {

namespace t = mail_text;

constexpr int kFailuresBeforeChange = 3;

// A port that is not a number becomes 0, as toInt gives 0 on failure.
SmtpServer serverOf(const SenderMailbox& box, const std::string& caFile) {
    SmtpServer s;
    s.host = box.Host.toStdString();
    s.port = box.Puerto.trimmed().toInt();
    s.user = box.Usuario.toStdString();
    s.password = box.Pass.toStdString();
    s.allowPlain = box.SinCifrar;
    s.caFile = caFile;
    return s;
}

// The end of a sending whose session to `box` did not open.
MassMailEnd connectionFault(const SmtpResult& result, const SenderMailbox& box) {
    return {
        MassMailEnd::Reason::ConnectionFailed,
        result.outcome == SmtpResult::Outcome::TlsNotOffered ? t::sinCifrar(box.Correo) : t::sinConexion(box.Correo),
        QString::fromStdString(result.error)};
}

}  // namespace

// Splits at commas and drops blank parts: "one, , two" gives "one" and "two".
QStringList addressesOf(const QString& correo) {
    QStringList out;
    for (const QString& part : correo.split(QLatin1Char(',')))
        if (!part.trimmed().isEmpty()) out << part.trimmed();
    return out;
}

MassMailEnd MassMailing::run(const Report& report, const std::atomic<bool>& stop) {
    using Reason = MassMailEnd::Reason;
    if (senders_.isEmpty()) return {Reason::ConnectionFailed, t::sinConexion(QString())};
    int box = 0;
    auto session = std::make_unique<SmtpSession>(serverOf(senders_[box], caFile_));
    if (const SmtpResult opened = session->connect(); !opened.sent()) return connectionFault(opened, senders_[box]);

    MailMessage message;
    message.subject = content_.Titulo.toStdString();
    message.mailer = "Morva Lorimet";
    message.parts.push_back({content_.body.toStdString(), {}, content_.html ? "text/html" : "text/plain"});

    int sent = 0, failures = 0, handled = 0;
    for (qsizetype next = 0;;) {
        // Checked before the stop flag, so a list that is already finished counts as all sent.
        if (next >= recipients_.size()) {
            session->disconnect();
            return {Reason::AllSent, t::kTodosEnviados};
        }
        if (stop) return {Reason::Stopped, {}};
        const MailRecipient& r = recipients_[next];
        // Set anew for each recipient because the mailbox may have changed since the last one.
        message.from = senders_[box].Correo.toStdString();
        message.to.clear();
        for (const QString& address : addressesOf(r.Correo)) message.to.push_back(address.toStdString());
        const SmtpResult result = session->send(message);
        if (result.sent()) {
            ++sent;
            // Only failures in a row count, so a success starts the count again.
            failures = 0;
            report(t::kEnviado + r.Correo, ++handled);
        } else {
            // Test sendings do not count failures, so a bad test address does not use up
            // mailboxes.
            if (customers_) ++failures;
            report(t::kErrorEnvio + (customers_ ? r.Nombre : r.Correo), ++handled);
        }
        ++next;
        const bool tooManyFailures = customers_ && failures >= kFailuresBeforeChange;
        // With Relays at 50, the mailbox changes right after its 50th successful message.
        if (sent != senders_[box].Relays && !tooManyFailures) continue;
        sent = failures = 0;
        if (++box >= senders_.size()) {
            session->disconnect();
            return {Reason::OutOfMailboxes, t::kAgotados};
        }
        // The three failed recipients get another try from the new mailbox: if 4, 5 and 6 failed,
        // next is 7 and goes back to 4. handled is not taken back.
        if (tooManyFailures) next -= kFailuresBeforeChange;
        session = std::make_unique<SmtpSession>(serverOf(senders_[box], caFile_));
        if (const SmtpResult opened = session->connect(); !opened.sent()) return connectionFault(opened, senders_[box]);
    }
}

}  // namespace morva::aftersales
