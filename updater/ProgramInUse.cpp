/*
 * Detects a running program by two signs: the lock file in the program folder, and sessions on the
 * server database that carry the program's name. programIsOpen tries the lock first and gives it
 * back at once, so the main database is opened only when the lock was free.
 */
#include "updater/ProgramInUse.h"

#include <QDir>

#include "schema/DatabaseIni.h"
#include "schema/DatabaseOpening.h"
#include "schema/Installation.h"
#include "schema/ProgramFolderPath.h"
#include "updater/ProgramSwap.h"

namespace morva::updater {

std::unique_ptr<QLockFile> holdProgramLock(const QString& programFolder) {
    auto lock = std::make_unique<QLockFile>(QDir(programFolder).filePath(core::kProgramLockFile));
    // A wait of 0 returns at once; destroying the returned QLockFile releases the lock.
    if (!lock->tryLock(0)) return nullptr;
    return lock;
}

bool programConnected(db::Database& db) {
    if (db.engine() != db::Engine::PostgreSQL) return false;
    // The pid test leaves out the connection that asks.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = :name "
                                    "AND datname = current_database() AND pid <> pg_backend_pid()"),
                     {{"name", kProgramFile}})
               .toInt() > 0;
}

bool programIsOpen(const QString& programFolder) {
    if (!holdProgramLock(programFolder)) return true;
    try {
        core::Installation installation(programFolder);
        const core::DatabaseIni ini = core::readDatabaseIni(QDir(programFolder).filePath(core::kDatabaseIniFile));
        return programConnected(*core::openMainCompanyDatabase(ini, installation));
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace morva::updater
