/*
 * Builds paths under one cleaned base path, tells a first start from a later one by what is on
 * disk, and turns file system errors into FolderNotCreated.
 */
#include "pos/core/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

#include "common/PrivateFiles.h"

namespace morva::core {

void createProgramFolder(const QString& path) {
    try {
        privatefiles::createFolder(path.toStdString());
    } catch (const std::filesystem::filesystem_error& error) {
        throw FolderNotCreated(path, error);
    }
}

ProgramFolder::ProgramFolder(const QString& path) : path_(QDir::cleanPath(path)) {}

QString ProgramFolder::file(const QString& name) const { return QDir(path_).filePath(name); }

bool ProgramFolder::isFirstStart() const {
    const QDir dir(path_);
    // The marker counts even beside other files; without it, a single hidden file is enough to
    // make the folder not empty.
    return !dir.exists() || QFileInfo::exists(firstStartMarker()) ||
           dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

void ProgramFolder::createRestoreFolder() const {
    if (!QFileInfo(file(kRestoreReportsFolder)).isDir()) createProgramFolder(file(kRestoreReportsFolder));
}

}  // namespace morva::core
