#include "updater/ProgramInUse.h"

#include <QDir>

#include "schema/ProgramFolderPath.h"
#include "updater/ProgramSwap.h"

namespace morva::updater {

std::unique_ptr<QLockFile> holdProgramLock(const QString& programFolder) {
    auto lock = std::make_unique<QLockFile>(QDir(programFolder).filePath(core::kProgramLockFile));
    if (!lock->tryLock(0)) return nullptr;
    return lock;
}

bool programConnected(db::Database& db) {
    if (db.engine() != db::Engine::PostgreSQL) return false;
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = :name "
                                    "AND datname = current_database() AND pid <> pg_backend_pid()"),
                     {{"name", kProgramFile}})
               .toInt() > 0;
}

}  // namespace morva::updater
