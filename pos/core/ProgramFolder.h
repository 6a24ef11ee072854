#pragma once

#include <QString>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "schema/ProgramFolderPath.h"

namespace morva::core {

// A folder of the program that could not be created: which one, and the
// system's reason (what() is the system's text).
class FolderNotCreated : public std::runtime_error {
public:
    FolderNotCreated(QString folder, const std::filesystem::filesystem_error& cause)
        : std::runtime_error(cause.what()), folder_(std::move(folder)), reason_(cause.code()) {}
    const QString& folder() const { return folder_; }
    std::error_code reason() const { return reason_; }

private:
    QString folder_;
    std::error_code reason_;
};

// The program folder: BaseDeDatos.ini, the per-machine database, Reportes/,
// XML/, CBBs/, Imagenes/, RestoreReports/ and the companies' own folders live
// under it.
class ProgramFolder {
public:
    explicit ProgramFolder(const QString& path);

    const QString& path() const { return path_; }
    QString file(const QString& name) const;
    QString databaseIni() const { return file(kDatabaseIniFile); }
    QString machineDatabase() const { return file(kMachineDatabaseFile); }

    // A folder that does not exist yet or is empty.
    bool isFirstStart() const;
    // First start: the folders, a BaseDeDatos.ini for the embedded engine, the
    // installation settings, the main company database with its seed rows and
    // the per-machine database with its local rows. The folder is private to
    // its owner, and so are the databases and the key. Throws on failure,
    // FolderNotCreated when it is a folder's.
    void createFirstStart() const;
    // RestoreReports/ when it is missing (an installation of an earlier build):
    // the updater copies its templates there and never creates it. Throws
    // FolderNotCreated.
    void createRestoreFolder() const;

private:
    QString path_;
};

}  // namespace morva::core
