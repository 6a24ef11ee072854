#pragma once

#include <QString>

#include "schema/ProgramFolderPath.h"

namespace morva::core {

// The program folder: BaseDeDatos.ini, the per-machine database, Reportes/,
// XML/, CBBs/, Imagenes/ and the companies' own folders live under it.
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
    // its owner, and so are the databases and the key. Throws on failure.
    void createFirstStart() const;

private:
    QString path_;
};

}  // namespace morva::core
