#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "common/SmtpSender.h"
#include "pos/invoicing/screen/MailAccount.h"

namespace morva::core {
struct Settings;
}

namespace morva::invoicing {

// What one invoice e-mail reads besides its files and addresses.
struct InvoiceMailSettings {
    MailAccount account;          // the invoice screen's copy
    QString ConfSMTPPuerto;       // the port setting, for plain sending
    QString ConfUsarTLS;          // "1": STARTTLS required
    QString ConfCorreoSinCifrar;  // "1": the password may go in clear to a server without TLS
    QString ConfMensajeCorreo, ConfMensajeSiempre, ConfNombreEmpresa, ConfRazonSocial;
    QString webAddress;  // last line of the body ([Correo] Web of Instalacion.ini)
    std::string caFile;  // [Correo] CA: trusted CAs; empty: the system's
};

// The settings of the company and of the installation ([Correo] Web and CA
// of Instalacion.ini) with the screen's account.
InvoiceMailSettings invoiceMailSettings(const core::Settings& conf, const MailAccount& account,
                                        const QString& installationIni);

// The seven lines of the body.
QStringList invoiceMailBody(const QString& messageLine, const QString& signature, const QString& webAddress);

// EnviarCorreoFactura: sends folio's PDF and XML from `folder`. `ask` is the
// message question (given the initial text, gives the answer); `run` carries
// the sending, for example off the user-interface thread under the progress
// window. "True" when the server took the message, else "False".
class InvoiceMailer {
public:
    using Ask = std::function<QString(const QString& initial)>;
    using Run = std::function<void(const std::function<void()>&)>;

    InvoiceMailer(InvoiceMailSettings settings, Ask ask, Run run)
        : settings_(std::move(settings)), ask_(std::move(ask)), run_(std::move(run)) {}

    QString EnviarCorreoFactura(const QString& ArchivoXml, const QString& ArchivoPdf, const QString& RutaArchivos,
                                const QString& Correo, const QString& Correo2, const QString& CopiaCorreo,
                                const QString& Folio, const QString& signature);
    // The last failure's cause, for the log (never the password).
    const std::string& lastError() const { return lastError_; }
    // The last sending stopped because the server offers no TLS and the
    // account may not send its password without.
    bool lastTlsNotOffered() const { return tlsNotOffered_; }

    // Server, port and TLS rule of one sending.
    SmtpServer server() const;

private:
    InvoiceMailSettings settings_;
    Ask ask_;
    Run run_;
    std::string lastError_;
    bool tlsNotOffered_ = false;
};

}  // namespace morva::invoicing
