/*
 * Checks names that become files or folders and builds a company's database file name.
 */
#include "schema/CompanyFiles.h"

namespace morva::core {
namespace {

bool hasSeparator(const QString& name) { return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')); }

}  // namespace

// Refuses "." and ".." because as folder names they mean the current and the parent folder.
bool isValidCompanyName(const QString& empresa) {
    return !empresa.isEmpty() && !hasSeparator(empresa) && empresa != QLatin1String(".") &&
           empresa != QLatin1String("..");
}

QString companyDatabaseFile(const QString& empresa) {
    return QStringLiteral("Morva_Lorimet_") + empresa + QStringLiteral(".db");
}

bool isPlainFileName(const QString& name) {
    // The leading dot test covers ".." as well as hidden names.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || hasSeparator(name)) return false;
    for (QChar c : name)
        if (c.category() == QChar::Other_Control) return false;
    return true;
}

}  // namespace morva::core
