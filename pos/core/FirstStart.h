#pragma once

#include <QString>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

namespace morva::core {

class ProgramFolder;

// The steps of a first start, in their order.
enum class FirstStartStep {
    Begin,            // the program folder, and its first start marker
    Folders,          // Reportes/, XML/, CBBs/, Imagenes/, RestoreReports/
    Templates,        // the shipped templates, into Reportes/
    Installation,     // the installation key and Instalacion.ini
    MainDatabase,     // the main company database with its seed rows
    MachineDatabase,  // the per-machine database with its local rows
    DatabaseIni,      // BaseDeDatos.ini for the embedded engine
    Finish,           // the marker goes: the installation is complete
    Done,
};

// Held by the program making a first start, beside the marker.
inline const QString kFirstStartLockFile = QStringLiteral("PrimerArranque.lock");

// A first start that stopped on something it could not write, with the
// system's reason (empty when there is none to tell), or on a database file
// it found damaged and kept. what() is the system's text.
class FirstStartFailed : public std::runtime_error {
public:
    FirstStartFailed(std::error_code reason, QString damagedFile, const std::string& cause)
        : std::runtime_error(cause), reason_(reason), damagedFile_(std::move(damagedFile)) {}
    std::error_code reason() const { return reason_; }
    const QString& damagedFile() const { return damagedFile_; }

private:
    std::error_code reason_;
    QString damagedFile_;
};

// Runs the steps of a first start before `stopBefore`: all of them unless a
// test stops it part-way. A first start that stopped (a full disk, a power
// cut) is run again by the next start: each step keeps what an earlier run
// made, a database that never got its rows is made again, and a database file
// that holds rows is never replaced. The folder, the databases and the key are
// private to their owner. Throws FolderNotCreated for a folder, otherwise
// FirstStartFailed, once the half-made databases are gone so that their space
// is free again.
void runFirstStart(const ProgramFolder& folder, FirstStartStep stopBefore = FirstStartStep::Done);

}  // namespace morva::core
