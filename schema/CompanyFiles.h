#pragma once

#include <QString>

namespace morva::core {

inline const QString kMainDatabaseFile = QStringLiteral("Morva_Lorimet.db");

// Company names become folder and file names, so only letters and digits
// are accepted (as the company set-up asks).
bool isValidCompanyName(const QString& empresa);

// "Morva_Lorimet_" + name + ".db".
QString companyDatabaseFile(const QString& empresa);

// A bare file name that stays inside its folder: no separators, no "..",
// nothing hidden.
bool isPlainFileName(const QString& name);

}  // namespace morva::core
