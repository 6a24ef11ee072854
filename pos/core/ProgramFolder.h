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

// Creates a folder of the program (and its parents), private to its owner.
// Throws FolderNotCreated.
void createProgramFolder(const QString& path);

// Written first and removed last by a first start (FirstStart.h): a folder
// that holds it is one whose first start has not finished.
inline const QString kFirstStartMarkerFile = QStringLiteral("PrimerArranque.pendiente");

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
    QString firstStartMarker() const { return file(kFirstStartMarkerFile); }

    // A folder that does not exist yet, is empty, or holds a first start that
    // did not finish. A folder without BaseDeDatos.ini is not one: the
    // installation lost it.
    bool isFirstStart() const;
    // RestoreReports/ when it is missing (an installation of an earlier build):
    // the updater copies its templates there and never creates it. Throws
    // FolderNotCreated.
    void createRestoreFolder() const;

private:
    QString path_;
};

}  // namespace morva::core
