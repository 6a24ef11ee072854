#include "schema/Installation.h"

#include <QDir>
#include <stdexcept>

#include "common/IniFile.h"
#include "common/PrivateFiles.h"

namespace morva::core {
namespace {

constexpr std::string_view kSection = "Servidor";

IniFile openSettings(const QString& path) { return IniFile(path.toStdString(), IniFile::Encoding::Utf8); }

}  // namespace

Installation::Installation(const QString& programFolder) : folder_(programFolder) {}

QString Installation::settingsFile() const { return QDir(folder_).filePath(QStringLiteral("Instalacion.ini")); }
QString Installation::keyFile() const { return QDir(folder_).filePath(QStringLiteral("Instalacion.key")); }

const SecretBox* Installation::secrets() {
    if (!keyTried_) {
        keyTried_ = true;
        try {
            secrets_ = SecretBox::fromKeyFile(keyFile().toStdString());
        } catch (const std::exception&) {
            secrets_.reset();
        }
    }
    return secrets_ ? &*secrets_ : nullptr;
}

ServerLogin Installation::serverLogin() {
    IniFile file = openSettings(settingsFile());
    ServerLogin login{QString::fromStdString(file.readString(kSection, "Usuario")),
                      {},
                      QString::fromStdString(file.readString(kSection, "Esquema"))};
    if (login.user.isEmpty())
        throw std::runtime_error(QStringLiteral("%1 no indica el usuario del servidor ([Servidor] Usuario)")
                                     .arg(settingsFile())
                                     .toStdString());
    const std::string stored = file.readString(kSection, "Password");
    const SecretBox* box = secrets();
    if (SecretBox::isSealed(stored)) {
        if (!box) throw std::runtime_error("no se puede leer la llave de la instalación");
        login.password = QString::fromStdString(box->open(stored));
        return login;
    }
    login.password = QString::fromStdString(stored);
    // Sealing the clear value in place is worth trying, not worth failing for
    // (a settings file the program may only read).
    if (box && !stored.empty()) {
        try {
            file.writeString(kSection, "Password", box->seal(stored));
        } catch (const std::exception&) {}
    }
    return login;
}

void Installation::writeDefaults() {
    // The key is made now; the server login has no default: whoever installs
    // a server writes it here.
    if (!secrets()) throw std::runtime_error("no se puede crear la llave de la instalación");
    IniFile file = openSettings(settingsFile());
    // A login written by hand while a first start was unfinished stays.
    for (const char* key : {"Usuario", "Password", "Esquema"})
        if (!file.hasKey(kSection, key)) file.writeString(kSection, key, "");
    privatefiles::restrict(settingsFile().toStdString());
}

}  // namespace morva::core
