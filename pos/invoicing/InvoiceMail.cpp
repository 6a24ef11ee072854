/*
 * Composes the invoice e-mail and hands it to sendMail() with a server description drawn from the
 * mail settings. EnviarCorreoFactura() settles the message line, builds the body, recipients and
 * attachments, and then takes host, port and encryption from server(). An unusable port ends the
 * attempt before anything is sent. The outcome is returned as the text "True" or "False", with the
 * reason left in lastError_.
 */
#include "pos/invoicing/InvoiceMail.h"

#include <filesystem>

#include "common/IniFile.h"
#include "pos/core/Settings.h"

namespace morva::invoicing {

InvoiceMailSettings invoiceMailSettings(const core::Settings& conf, const MailAccount& account,
                                        const QString& installationIni) {
    // The web address and the CA file come from the Correo section of the installation's file,
    // which is read anew on each call; the rest comes from the settings passed in.
    IniFile file(installationIni.toStdString(), IniFile::Encoding::Utf8);
    return {account,
            conf.ConfSMTPPuerto,
            conf.ConfUsarTLS,
            conf.ConfCorreoSinCifrar,
            conf.ConfMensajeCorreo,
            conf.ConfMensajeSiempre,
            conf.ConfNombreEmpresa,
            conf.ConfRazonSocial,
            QString::fromStdString(file.readString("Correo", "Web")),
            file.readString("Correo", "CA")};
}

QStringList invoiceMailBody(const QString& messageLine, const QString& signature, const QString& webAddress) {
    return {QStringLiteral("Hola buen día!"),
            QStringLiteral(" "),
            messageLine,
            QStringLiteral(" "),
            QStringLiteral("Factura generada en Morva Lorimet ") + signature,
            QStringLiteral(" "),
            webAddress};
}

SmtpServer InvoiceMailer::server() const {
    const MailAccount& a = settings_.account;
    SmtpServer s;
    // The last colon splits host and port: "mail.example:2525" gives the host "mail.example". The
    // suffix is cut off under TLS as well, although its number is then not used.
    const qsizetype colon = a.ConfSMTPServer.lastIndexOf(QLatin1Char(':'));
    s.host = (colon < 0 ? a.ConfSMTPServer : a.ConfSMTPServer.left(colon)).toStdString();
    s.requireTls = settings_.ConfUsarTLS == QLatin1String("1");
    s.allowPlain = settings_.ConfCorreoSinCifrar == QLatin1String("1");
    // Plain sending: a ":port" suffix beats the port setting; TLS sending
    // takes the screen's port.
    bool ok = false;
    int port = (s.requireTls ? a.ConfSMTPPuerto : settings_.ConfSMTPPuerto).toInt(&ok);
    if (!s.requireTls && colon >= 0) port = a.ConfSMTPServer.mid(colon + 1).toInt(&ok);
    // Text that is not a number becomes port 0, which EnviarCorreoFactura() refuses.
    s.port = ok ? port : 0;
    s.user = a.ConfSMPTUser.toStdString();
    s.password = a.ConfSMTPPass.toStdString();
    s.caFile = settings_.caFile;
    return s;
}

QString InvoiceMailer::EnviarCorreoFactura(const QString& ArchivoXml, const QString& ArchivoPdf,
                                           const QString& RutaArchivos, const QString& Correo, const QString& Correo2,
                                           const QString& CopiaCorreo, const QString& Folio, const QString& signature) {
    // Only "0" takes the stored message as it is; with another value, or none, ask_ is called with
    // the stored text and its answer is used.
    const QString messageLine = settings_.ConfMensajeSiempre == QLatin1String("0") ? settings_.ConfMensajeCorreo
                                                                                   : ask_(settings_.ConfMensajeCorreo);
    const std::string body =
        invoiceMailBody(messageLine, signature, settings_.webAddress).join(QStringLiteral("\r\n")).toStdString();
    MailMessage message;
    message.from = settings_.account.ConfCuenta.toStdString();
    // Blank addresses are skipped, so the second address and the copy are optional.
    for (const QString& to : {Correo, Correo2, CopiaCorreo})
        if (!to.trimmed().isEmpty()) message.to.push_back(to.trimmed().toStdString());
    message.subject = (QStringLiteral("Factura: ") + Folio + QStringLiteral(" Enviada por: ") +
                       settings_.ConfNombreEmpresa + QStringLiteral(" - ") + settings_.ConfRazonSocial)
                          .toStdString();
    message.mailer = "Cliente";
    const std::filesystem::path folder = RutaArchivos.toStdString();
    // Each part is either a text or a file, and a text precedes each attachment. Joining paths
    // with / lets an absolute file name replace the folder.
    message.parts = {
        {body, {}}, {{}, folder / ArchivoPdf.toStdString()}, {body, {}}, {{}, folder / ArchivoXml.toStdString()}};

    const SmtpServer smtp = server();
    // Reset before the port check, so that an early return does not leave the flag of an earlier
    // attempt.
    tlsNotOffered_ = false;
    if (smtp.port <= 0) {
        lastError_ = "puerto SMTP inválido";
        return QStringLiteral("False");
    }
    // The call uses locals by reference and its results are read just below, so run_ must not
    // return before the call has finished.
    run_([&] {
        const SmtpResult result = sendMail(smtp, message);
        lastError_ = result.error;
        tlsNotOffered_ = result.outcome == SmtpResult::Outcome::TlsNotOffered;
    });
    // An empty error text is the sign of success.
    return lastError_.empty() ? QStringLiteral("True") : QStringLiteral("False");
}

}  // namespace morva::invoicing
