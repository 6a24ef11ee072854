/*
 * Chooses the account that invoices are mailed from, taking it from the company settings or
 * reading the installation's file at the time of the call.
 */
#include "pos/invoicing/screen/MailAccount.h"

#include "common/IniFile.h"
#include "common/SecretBox.h"
#include "pos/core/Settings.h"

namespace morva::invoicing {

MailAccount invoiceMailAccount(const core::Settings& conf, const QString& installationIni, const SecretBox* secrets) {
    // The sender address alone decides: once it is set, an empty server or user is not filled from
    // the file.
    if (!conf.ConfCuenta.isEmpty())
        return {conf.ConfCuenta,   conf.ConfCuentacopia, conf.ConfSMTPServer,
                conf.ConfSMPTUser, conf.ConfSMTPPass,    conf.ConfSMTPPuerto};
    IniFile file(installationIni.toStdString(), IniFile::Encoding::Utf8);
    const auto read = [&](const char* key) { return QString::fromStdString(file.readString("Correo", key)); };
    std::string password = file.readString("Correo", "Password");
    // A sealed password without a SecretBox becomes empty, so the sealed text is never passed on
    // as a password.
    if (SecretBox::isSealed(password)) password = secrets ? secrets->open(password) : std::string();
    return {read("Cuenta"),
            conf.ConfCuentacopia,
            read("Servidor"),
            read("Usuario"),
            QString::fromStdString(password),
            QStringLiteral("3535")};
}

}  // namespace morva::invoicing
