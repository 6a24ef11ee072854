/*
 * Reads and writes the server login kept in an ini file in the program folder, its password sealed
 * with a key from a second file there. serverLogin and writeDefaults both get the key through
 * secrets, which tries to load it once per object and remembers the outcome.
 */
#include "pos/core/Installation.h"

#include <QDir>
#include <QSettings>
#include <stdexcept>

namespace morva::core {
namespace {

const QString kUser = QStringLiteral("Servidor/Usuario");
const QString kPassword = QStringLiteral("Servidor/Password");
const QString kSchema = QStringLiteral("Servidor/Esquema");

}  // namespace

Installation::Installation(const QString& programFolder) : folder_(programFolder) {}

QString Installation::settingsFile() const { return QDir(folder_).filePath(QStringLiteral("Instalacion.ini")); }
QString Installation::keyFile() const { return QDir(folder_).filePath(QStringLiteral("Instalacion.key")); }

// A failed attempt is remembered too: a key file that turns up later is seen only by a new object.
// The pointer leads into this object and must not outlive it.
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
    QSettings file(settingsFile(), QSettings::IniFormat);
    ServerLogin login{file.value(kUser).toString(), {}, file.value(kSchema).toString()};
    const std::string stored = file.value(kPassword).toString().toStdString();
    const SecretBox* box = secrets();
    if (SecretBox::isSealed(stored)) {
        if (!box) throw std::runtime_error("no se puede leer la llave de la instalación");
        login.password = QString::fromStdString(box->open(stored));
    } else {
        login.password = QString::fromStdString(stored);
        // A password found in plain text is replaced by its sealed form as it is read; without a
        // key it stays as it was.
        if (box && !stored.empty()) file.setValue(kPassword, QString::fromStdString(box->seal(stored)));
    }
    return login;
}

void Installation::writeDefaults() {
    const SecretBox* box = secrets();
    if (!box) throw std::runtime_error("no se puede crear la llave de la instalación");
    QSettings file(settingsFile(), QSettings::IniFormat);
    file.setValue(kUser, QStringLiteral("sa"));
    file.setValue(kPassword, QString::fromStdString(box->seal("Tol82Vex!")));
    file.setValue(kSchema, QString());
    // QSettings writes late, so status tells of a failed write only after sync.
    file.sync();
    if (file.status() != QSettings::NoError) throw std::runtime_error("no se puede escribir Instalacion.ini");
}

}  // namespace morva::core
