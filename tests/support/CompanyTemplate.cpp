#include "tests/support/CompanyTemplate.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <chrono>

#include "schema/SchemaBuilder.h"

namespace morva::test {
namespace {

// Names the template after this test program's file and build, so programs
// and builds never share one.
QByteArray templateKey() {
    const QFileInfo program(QCoreApplication::applicationFilePath());
    const QByteArray identity = program.absoluteFilePath().toUtf8() + '|' +
                                QByteArray::number(program.lastModified().toMSecsSinceEpoch()) + '|' +
                                QByteArray::number(program.size());
    return QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(16);
}

}  // namespace

void copyCompanyFile(const QString& path) {
    const QString source = QDir(QDir::tempPath()).filePath(QStringLiteral("morva-empresa-%1.db").arg(templateKey()));
    if (!QFileInfo::exists(source)) {
        // Built under a name of its own and renamed whole, so a program running
        // beside this one never copies a half-built file.
        const QString building = source + QLatin1Char('.') + QUuid::createUuid().toString(QUuid::Id128).left(12);
        {
            db::ConnectionSettings settings;
            settings.path = building;
            db::Database db(settings);
            db::createCompanyDatabase(db);
            db.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        }
        if (!QFile::rename(building, source)) QFile::remove(building);
    }
    if (!QFile::copy(source, path)) throw db::DbError(QStringLiteral("No se pudo copiar %1 a %2").arg(source, path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

void createCompanyDatabase(const db::ConnectionSettings& server, const QString& name) {
    const QString source = QStringLiteral("empresa_%1").arg(QString::fromLatin1(templateKey()));
    db::Database admin(server);
    // One program process builds the template while the others wait for it;
    // the lock ends with the admin connection, even when the builder dies.
    // Building takes seconds, longer than a connection's usual lock wait.
    admin.setLockWait(std::chrono::minutes(5));
    admin.exec(QStringLiteral("SELECT pg_advisory_lock(hashtext(:n))"), {{QStringLiteral("n"), source}});
    const QVariant ready = admin.scalar(QStringLiteral("SELECT datistemplate FROM pg_database WHERE datname = :n"),
                                        {{QStringLiteral("n"), source}});
    if (!ready.isValid() || !ready.toBool()) {
        // A template left half-built by a program that died is built again.
        if (ready.isValid()) admin.exec(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(source));
        admin.exec(QStringLiteral("CREATE DATABASE %1").arg(source));
        {
            db::ConnectionSettings settings = server;
            settings.database = source;
            settings.schema.clear();
            db::Database db(settings);
            db::createCompanyDatabase(db);
        }
        admin.exec(QStringLiteral("ALTER DATABASE %1 IS_TEMPLATE true").arg(source));
    }
    admin.exec(QStringLiteral("SELECT pg_advisory_unlock(hashtext(:n))"), {{QStringLiteral("n"), source}});
    admin.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, source));
}

}  // namespace morva::test
