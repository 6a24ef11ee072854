#pragma once

#include <QString>
#include <optional>

#include "common/SecretBox.h"

namespace morva::core {

// Login to the database server, kept in the program folder's Instalacion.ini
// (section [Servidor]: Usuario, Password, Esquema), never in the code. The
// password is sealed with the installation key; a clear one written there by
// hand is still read, and sealed in place when the file can be written.
struct ServerLogin {
    QString user;
    QString password;
    QString schema;
};

class Installation {
public:
    explicit Installation(const QString& programFolder);

    // The installation's secret box, or nullptr when its key file can neither
    // be read nor made.
    const SecretBox* secrets();
    // Throws std::runtime_error when the file names no user.
    ServerLogin serverLogin();
    // First start: the installation key and an Instalacion.ini with an empty
    // server login, readable by its owner only; what the file already says is
    // kept.
    void writeDefaults();

    QString settingsFile() const;
    QString keyFile() const;

private:
    QString folder_;
    std::optional<SecretBox> secrets_;
    bool keyTried_ = false;
};

}  // namespace morva::core
