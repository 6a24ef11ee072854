#include "schema/Installation.h"

#include <QDir>
#include <stdexcept>

#include "common/IniFile.h"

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
    ServerLogin login{QString::fromStdString(file.readString(kSection, "Usuario")), {},
                      QString::fromStdString(file.readString(kSection, "Esquema"))};
    const std::string stored = file.readString(kSection, "Password");
    const SecretBox* box = secrets();
    if (SecretBox::isSealed(stored)) {
        if (!box) throw std::runtime_error("no se puede leer la llave de la instalación");
        login.password = QString::fromStdString(box->open(stored));
    } else {
        login.password = QString::fromStdString(stored);
        if (box && !stored.empty()) file.writeString(kSection, "Password", box->seal(stored));
    }
    return login;
}

void Installation::writeDefaults() {
    const SecretBox* box = secrets();
    if (!box) throw std::runtime_error("no se puede crear la llave de la instalación");
    IniFile file = openSettings(settingsFile());
    file.writeString(kSection, "Usuario", "sa");
    file.writeString(kSection, "Password", box->seal("Tol82Vex!"));
    file.writeString(kSection, "Esquema", "");
}

}  // namespace morva::core
