/*
 * Backs up a company's database and lets the user decide what happens when that fails.
 * backUpCompany works out the folder and name, clears what killed runs left, and writes the backup
 * under a partial name that becomes the final one only when the work is complete. A DbError on the
 * way is logged and turned into a question instead of ending the update at once.
 */
#include "updater/CompanyBackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "common/PrivateFiles.h"
#include "schema/Backup.h"
#include "updater/Stamps.h"

namespace morva::updater {
namespace {

const QString kPartial = QStringLiteral(".partial");

struct BackupPlace {
    QDir folder;
    QString stem;  // the company's database name without ".db"
    QString extension;
};

BackupPlace placeOf(const StepFrame& frame, db::Database& db, const Company& company) {
    // The name loses its ending so that "ventas.db" gives the stem "ventas" and a dump is not
    // called "ventas.db_Respaldo...".
    QString stem = company.baseDeDatos;
    if (stem.endsWith(QLatin1String(".db"))) stem.chop(3);
    // A PostgreSQL database has no file here to sit beside, so its dump goes to the program
    // folder; an SQLite backup goes next to the database file.
    if (db.engine() == db::Engine::PostgreSQL) return {QDir(frame.programFolder()), stem, QStringLiteral(".dump")};
    return {QFileInfo(db.settings().path).dir(), stem, QStringLiteral(".db")};
}

// A killed run leaves its partial backup, the copy being written in its place
// and the journal of its check behind.
void removeStalePartials(const BackupPlace& place) {
    // For the stem "ventas" this matches "ventas_Respaldo", 14 digits, an optional "_2" and
    // ".db.partial", with or without an SQLite side-file ending, and also names like
    // ".a1B2c3.partial". Finished backups lack ".partial" and stay. The stem is escaped so that a
    // dot or bracket in it is taken literally.
    const QRegularExpression partial(QStringLiteral("^(%1|\\.\\w{6})\\.partial(-wal|-shm|-journal)?$")
                                         .arg(QRegularExpression::escape(place.stem) +
                                              QStringLiteral("_Respaldo\\d{14}(_\\d+)?") +
                                              QRegularExpression::escape(place.extension)));
    // Hidden files are listed too, because names that start with a dot are hidden on Unix.
    for (const QString& name : place.folder.entryList(QDir::Files | QDir::Hidden))
        if (partial.match(name).hasMatch()) QFile::remove(place.folder.filePath(name));
}

// The backup's usual name, or with "_2", "_3"... when a run of the same second has it.
QString freeName(const BackupPlace& place, const QString& stamp) {
    const QString base = place.stem + QStringLiteral("_Respaldo") + stamp;
    QString path = place.folder.filePath(base + place.extension);
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = place.folder.filePath(base + QLatin1Char('_') + QString::number(n) + place.extension);
    return path;
}

}  // namespace

// The target name never shows a half-written file: write fills an already created partial file
// beside it, which is renamed only after write returns without throwing.
void writeThroughPartial(const QString& target, const std::function<void(const QString& partial)>& write) {
    const QString partial = target + kPartial;
    try {
        privatefiles::createFile(partial.toStdString());
    } catch (const std::filesystem::filesystem_error& error) {
        // Turned into a DbError so that backUpCompany handles a file that cannot be created like
        // any other failed backup.
        throw db::DbError(
            QStringLiteral("No se puede crear %1: %2").arg(partial, QString::fromStdString(error.code().message())));
    }
    try {
        write(partial);
        // QFile::rename does not overwrite, so a target that has appeared in the meantime makes
        // this fail and keeps its contents.
        if (!QFile::rename(partial, target))
            throw db::DbError(QStringLiteral("No se puede renombrar %1 a %2").arg(partial, target));
    } catch (...) {
        // Whatever was thrown, the partial file is removed and the same exception goes on to the
        // caller.
        QFile::remove(partial);
        throw;
    }
}

void backUpCompany(StepFrame& frame, db::Database& db, const Company& company) {
    frame.announce(QStringLiteral("Respaldando Base de Datos..."), QStringLiteral(" - Respaldando Base de Datos"));
    const BackupPlace place = placeOf(frame, db, company);
    try {
        removeStalePartials(place);
        writeThroughPartial(freeName(place, fileStamp(frame.now())),
                            [&db](const QString& partial) { db::backupDatabase(db, partial); });
        frame.announce(QStringLiteral("Respaldo de Base de Datos realizado exitósamente..."),
                       QStringLiteral(" - Respaldo de Base de Datos realizado exitósamente"));
        return;
    } catch (const db::DbError& error) {
        frame.status(QStringLiteral("La base de datos no fue respaldada correctamente!"));
        frame.logLine(QStringLiteral(" - Error! La base de datos no fue respaldada correctamente "));
        frame.logLine(QStringLiteral(" - ") + error.message());
    }
    // Reached only after a DbError; exceptions of other types have already left the function.
    const bool goOn = frame.ui().question(QStringLiteral(
        "No fue posible respaldar la base de datos automáticamente, si ya realizó usted un respaldo, puede continuar "
        "con el proceso de actualización bajo su propio riesgo. ¿DESEA CONTINUAR?"));
    // If the user agrees to go on, the function returns normally without a backup, so a caller
    // cannot take its return as proof that one exists.
    if (!goOn)
        frame.stop(true, QStringLiteral("La actualización a sido detenida!"),
                   QStringLiteral("La Actualización fue detenida!"),
                   QStringLiteral(" - Error! La Actualización fue detenida"));
}

}  // namespace morva::updater
