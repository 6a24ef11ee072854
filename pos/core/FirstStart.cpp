#include "pos/core/FirstStart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlDriver>
#include <QStorageInfo>
#include <QStringList>
#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

#include "common/PrivateFiles.h"
#include "pos/core/CoreTexts.h"
#include "pos/core/ProgramFolder.h"
#include "pos/core/StartupFiles.h"
#include "reporting/ShippedTemplates.h"
#include "schema/CompanyFiles.h"
#include "schema/Database.h"
#include "schema/Installation.h"
#include "schema/SchemaBuilder.h"

namespace morva::core {
namespace {

// A database is made under this name beside its own and takes its own name
// only when complete.
const QString kPartial = QStringLiteral(".nueva");

// SQLite would read them into a new file of that name.
void removeJournals(const QString& database) {
    for (const char* journal : {"-wal", "-shm", "-journal"}) QFile::remove(database + QLatin1String(journal));
}

void removeHalfMade(const QString& database) {
    QFile::remove(database + kPartial);
    removeJournals(database + kPartial);
}

void removeHalfMadeDatabases(const ProgramFolder& folder) {
    removeHalfMade(folder.file(kMainDatabaseFile));
    removeHalfMade(folder.machineDatabase());
}

// Read through its journal, as the program would read it.
bool holdsRows(const QString& path) {
    db::ConnectionSettings settings;
    settings.path = path;
    settings.readOnly = true;
    db::Database database(settings);
    const QSqlDatabase& handle = database.handle();
    const QStringList tables = handle.tables();
    return std::any_of(tables.begin(), tables.end(), [&](const QString& table) {
        const QString name = handle.driver()->escapeIdentifier(table, QSqlDriver::TableName);
        return database.scalar(QStringLiteral("select exists (select 1 from %1)").arg(name)).toBool();
    });
}

void makeDatabase(const QString& path, void (*build)(db::Database&)) {
    if (QFileInfo::exists(path)) {
        // Kept as it is: it may hold rows nobody can read any more.
        if (damagedDatabaseFile(path))
            throw FirstStartFailed({}, path, texts::archivoDanado(QDir::toNativeSeparators(path)).toStdString());
        if (holdsRows(path)) return;
    }
    removeHalfMade(path);
    const QString partial = path + kPartial;
    // Made here first, so that a folder that takes no file says why.
    privatefiles::createFile(partial.toStdString());
    {
        db::ConnectionSettings settings;
        settings.path = partial;
        db::Database database(settings);
        build(database);
    }
    // Those of a file without rows under that name.
    removeJournals(path);
    std::filesystem::rename(partial.toStdString(), path.toStdString());
}

void begin(const ProgramFolder& folder) {
    createProgramFolder(folder.path());
    privatefiles::createFile(folder.firstStartMarker().toStdString());
}

void createFolders(const ProgramFolder& folder) {
    for (const QString& sub : {QStringLiteral("Reportes"), QStringLiteral("XML"), QStringLiteral("CBBs"),
                               QStringLiteral("Imagenes"), kRestoreReportsFolder})
        createProgramFolder(folder.file(sub));
}

void copyTemplates(const ProgramFolder& folder) {
    report::copyShippedTemplates(folder.file(QStringLiteral("Reportes")));
}

void writeInstallation(const ProgramFolder& folder) {
    const QString key = Installation(folder.path()).keyFile();
    // Nothing is sealed with the key before the first start finishes: one
    // that a power cut left short is made again.
    if (QFileInfo::exists(key) && !Installation(folder.path()).secrets()) std::filesystem::remove(key.toStdString());
    Installation(folder.path()).writeDefaults();
}

void makeMainDatabase(const ProgramFolder& folder) {
    makeDatabase(folder.file(kMainDatabaseFile), &db::createCompanyDatabase);
}

void makeMachineDatabase(const ProgramFolder& folder) {
    makeDatabase(folder.machineDatabase(), &db::createMachineDatabase);
}

// One that is there was written whole by an earlier run, or by hand.
void writeDatabaseIni(const ProgramFolder& folder) {
    if (QFileInfo::exists(folder.databaseIni())) return;
    privatefiles::writeFile(folder.databaseIni().toStdString(),
                            (folder.path() + QStringLiteral("/\nSQLite\n")).toStdString());
}

void finish(const ProgramFolder& folder) { std::filesystem::remove(folder.firstStartMarker().toStdString()); }

constexpr std::array kSteps{&begin,
                            &createFolders,
                            &copyTemplates,
                            &writeInstallation,
                            &makeMainDatabase,
                            &makeMachineDatabase,
                            &writeDatabaseIni,
                            &finish};
static_assert(kSteps.size() == static_cast<std::size_t>(FirstStartStep::Done));

// The system's code when the failure carries one, or the database engine's
// word for a full disk; a library that passes neither on leaves the disk to
// tell a full or read-only one.
std::error_code reasonOf(const std::exception& error, const QString& folder) {
    if (const auto* system = dynamic_cast<const std::system_error*>(&error)) return system->code();
    if (const auto* database = dynamic_cast<const db::DbError*>(&error); database && database->diskFull())
        return std::make_error_code(std::errc::no_space_on_device);
    const QStorageInfo disk(folder);
    if (disk.isReadOnly()) return std::make_error_code(std::errc::read_only_file_system);
    if (disk.bytesAvailable() == 0) return std::make_error_code(std::errc::no_space_on_device);
    return {};
}

// Two programs opened at once on a new folder take turns: the second finds
// the first one's work done instead of making again what the first one is
// using. A folder that takes no lock file fails in the steps that write it,
// with their reason.
void takeTurn(const ProgramFolder& folder, std::optional<QLockFile>& turn) {
    turn.emplace(folder.file(kFirstStartLockFile));
    // However long a first start takes, only one that ended leaves the file stale.
    turn->setStaleLockTime(0);
    turn->lock();
}

}  // namespace

void runFirstStart(const ProgramFolder& folder, FirstStartStep stopBefore) {
    try {
        std::optional<QLockFile> turn;
        for (std::size_t step = 0; step < static_cast<std::size_t>(stopBefore); ++step) {
            kSteps.at(step)(folder);
            if (!turn) takeTurn(folder, turn);  // the folder is there
        }
    } catch (const FolderNotCreated&) {
        throw;
    } catch (const FirstStartFailed&) {
        throw;
    } catch (const std::exception& error) {
        // Read before the half-made databases give their space back, which
        // lets the failure be logged on a full disk.
        const std::error_code reason = reasonOf(error, folder.path());
        removeHalfMadeDatabases(folder);
        throw FirstStartFailed(reason, {}, error.what());
    }
}

}  // namespace morva::core
