#include "schema/CompanyFiles.h"

namespace morva::core {

bool isValidCompanyName(const QString& empresa) {
    if (empresa.isEmpty()) return false;
    for (QChar c : empresa)
        if (!c.isLetterOrNumber()) return false;
    return true;
}

QString companyDatabaseFile(const QString& empresa) {
    return QStringLiteral("Morva_Lorimet_") + empresa + QStringLiteral(".db");
}

bool isPlainFileName(const QString& name) {
    if (name.isEmpty() || name.startsWith(QLatin1Char('.'))) return false;
    for (QChar c : name)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.')))
            return false;
    return true;
}

}  // namespace morva::core
