#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace morva::core {

// A start-up or login step that could not reach a database; what() is the
// system's own text.
class ConnectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    explicit ConnectionError(const QString& text) : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

// BaseDeDatos.ini: three plain lines. Line 1 is the database folder, or for
// the server engine "host[:port][/database]"; line 2 the engine; line 3, read
// only for the server engine, the shared files folder.
struct DatabaseIni {
    QStringList lines;
    QString RutaServer;
    QString TipoConn;
    QString RutaServerArchivos;

    // Exactly "PostgreSQL", or the old word "SQLServer"; anything else is the
    // embedded engine.
    bool serverEngine() const;
};

// Throws ConnectionError when the file is missing or unreadable or a line the
// engine needs is missing.
DatabaseIni readDatabaseIni(const QString& path);

// Host, port and database of a server line 1.
struct ServerAddress {
    QString host;
    int port = 5432;
    QString database = QStringLiteral("morva_lorimet");
};
// Throws ConnectionError when the line is not "host[:port][/database]".
ServerAddress parseServerAddress(const QString& line);

}  // namespace morva::core
