#include "updater/CompanyBackup.h"

#include <QDir>
#include <QFileInfo>

#include "schema/Backup.h"
#include "updater/Stamps.h"

namespace morva::updater {
namespace {

QString backupPath(const StepFrame& frame, db::Database& db, const Company& company) {
    QString stem = company.baseDeDatos;
    if (stem.endsWith(QLatin1String(".db"))) stem.chop(3);
    const QString name = stem + QStringLiteral("_Respaldo") + fileStamp(frame.now()) + QStringLiteral(".db");
    if (db.engine() == db::Engine::PostgreSQL) return frame.programFile(name);
    return QFileInfo(db.settings().path).dir().filePath(name);
}

}  // namespace

void backUpCompany(StepFrame& frame, db::Database& db, const Company& company) {
    frame.announce(QStringLiteral("Respaldando Base de Datos..."), QStringLiteral(" - Respaldando Base de Datos"));
    const QString target = backupPath(frame, db, company);
    try {
        db::backupDatabase(db, target);
        frame.announce(QStringLiteral("Respaldo de Base de Datos realizado exitósamente..."),
                       QStringLiteral(" - Respaldo de Base de Datos realizado exitósamente"));
        return;
    } catch (const db::DbError& error) {
        frame.ui().status(QStringLiteral("La base de datos no fue respaldada correctamente!"));
        frame.logLine(QStringLiteral(" - Error! La base de datos no fue respaldada correctamente "));
        frame.logLine(QStringLiteral(" - ") + error.message());
    }
    const bool goOn = frame.ui().question(QStringLiteral(
        "No fue posible respaldar la base de datos automáticamente, si ya realizó usted un respaldo, puede continuar "
        "con el proceso de actualización bajo su propio riesgo. ¿DESEA CONTINUAR?"));
    if (!goOn)
        frame.stop(true, QStringLiteral("La actualización a sido detenida!"),
                   QStringLiteral("La Actualización fue detenida!"),
                   QStringLiteral(" - Error! La Actualización fue detenida"));
}

}  // namespace morva::updater
