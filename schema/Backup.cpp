#include "schema/Backup.h"

#include <QFile>

#include "schema/Database.h"

namespace morva::db {

void backupSqliteDatabase(Database& db, const QString& target) {
    if (db.engine() != Engine::SQLite) throw DbError(QStringLiteral("Sólo una base de datos en archivo se respalda como copia"));
    if (QFile::exists(target) && !QFile::remove(target))
        throw DbError(QStringLiteral("No se pudo reemplazar el archivo %1").arg(target));
    try {
        db.exec(QStringLiteral("VACUUM INTO :target"), {{QStringLiteral("target"), target}});
        ConnectionSettings copy;
        copy.path = target;
        Database check(copy);
        const QString verdict = check.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
        if (verdict != QLatin1String("ok")) throw DbError(QStringLiteral("La copia %1 no está íntegra: %2").arg(target, verdict));
    } catch (const DbError&) {
        QFile::remove(target);
        throw;
    }
}

}  // namespace morva::db
