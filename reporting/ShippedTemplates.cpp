/*
 * Locates the folder of program templates and seeds a company's reports folder from it. The copy
 * takes the .xml files directly inside that folder and skips names already present at the
 * destination, so it can be repeated.
 */
#include "reporting/ShippedTemplates.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "common/PrivateFiles.h"

namespace morva::report {

QString shippedTemplatesFolder() {
    QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("templates"));
    if (QDir(beside).exists()) return beside;
    // This compiled-in path is returned without checking that it exists.
    return QStringLiteral(MORVA_TEMPLATES_DIR);
}

void copyShippedTemplates(const QString& reportsFolder) {
    const QDir shipped(shippedTemplatesFolder());
    const QDir target(reportsFolder);
    for (const QString& name : shipped.entryList({QStringLiteral("*.xml")}, QDir::Files)) {
        const QString destination = target.filePath(name);
        if (QFile::exists(destination)) continue;
        // A template that could not be copied is read from the shipped folder.
        try {
            // The exception is caught per file, so one failed copy does not end the loop.
            privatefiles::copyProgramFile(shipped.filePath(name).toStdString(), destination.toStdString());
        } catch (const std::filesystem::filesystem_error&) {}
    }
}

}  // namespace morva::report
