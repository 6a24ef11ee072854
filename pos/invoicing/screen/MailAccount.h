#pragma once

#include <QString>

namespace morva {
class SecretBox;
namespace core {
struct Settings;
}
}  // namespace morva

namespace morva::invoicing {

// The invoice screen's copy of the mail account: ConfCuenta, ConfCuentacopia,
// ConfSMTPServer, ConfSMPTUser, ConfSMTPPass, ConfSMTPPuerto.
struct MailAccount {
    QString ConfCuenta, ConfCuentacopia, ConfSMTPServer, ConfSMPTUser, ConfSMTPPass, ConfSMTPPuerto;
};

// The company's account when its sender address is set; otherwise the
// installation's fallback account ([Correo] of Instalacion.ini: Cuenta,
// Servidor, Usuario, Password, the password sealed or clear) with the
// company's copy address and port "3535".
MailAccount invoiceMailAccount(const core::Settings& conf, const QString& installationIni, const SecretBox* secrets);

}  // namespace morva::invoicing
