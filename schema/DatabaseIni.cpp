/*
 * Reads connection settings from a text file whose lines have meaning by position: the first fills
 * RutaServer, the second names the engine, and a server engine needs a third for its files folder.
 * readDatabaseIni() throws ConnectionError when the file cannot be opened or a needed line is
 * absent. parseServerAddress() splits a server line into host, port and database.
 */
#include "schema/DatabaseIni.h"

#include <QFile>
#include <QRegularExpression>

namespace morva::core {

bool DatabaseIni::serverEngine() const {
    return TipoConn == QLatin1String("PostgreSQL") || TipoConn == QLatin1String("SQLServer");
}

DatabaseIni readDatabaseIni(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw ConnectionError(QStringLiteral("No se puede leer %1: %2").arg(path, file.errorString()));
    DatabaseIni ini;
    ini.lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString& line : ini.lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    // A file that ends in a line break splits into one extra empty piece: two ended lines give
    // three pieces, and this leaves two.
    if (!ini.lines.isEmpty() && ini.lines.last().isEmpty()) ini.lines.removeLast();
    if (ini.lines.size() < 2)
        throw ConnectionError(QStringLiteral("%1 no tiene la línea del motor de base de datos").arg(path));
    ini.RutaServer = ini.lines[0];
    ini.TipoConn = ini.lines[1];
    if (ini.serverEngine()) {
        if (ini.lines.size() < 3)
            throw ConnectionError(QStringLiteral("%1 no tiene la línea de la carpeta de archivos").arg(path));
        ini.RutaServerArchivos = ini.lines[2];
    } else {
        // Without a server engine the first line serves as the files folder too.
        ini.RutaServerArchivos = ini.RutaServer;
    }
    return ini;
}

// A part left out keeps the value ServerAddress starts with: db1:5433/ventas gives host db1, port
// 5433 and database ventas, while db1 alone sets only the host.
ServerAddress parseServerAddress(const QString& line) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^([A-Za-z0-9.\-]+|\[[0-9A-Fa-f:]+\])(?::(\d{1,5}))?(?:/([A-Za-z0-9_\-]+))?$)"));
    const auto match = pattern.match(line.trimmed());
    if (!match.hasMatch()) throw ConnectionError(QStringLiteral("Servidor de base de datos inválido: %1").arg(line));
    ServerAddress address;
    address.host = match.captured(1);
    if (match.hasCaptured(2)) address.port = match.captured(2).toInt();
    if (match.hasCaptured(3)) address.database = match.captured(3);
    return address;
}

}  // namespace morva::core
