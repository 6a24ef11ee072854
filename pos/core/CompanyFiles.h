#pragma once

#include <QString>

namespace morva::core {

inline const QString kMainDatabaseFile = QStringLiteral("Morva_Lorimet.db");

// Company names become a folder and part of a file name: any name is taken
// but an empty one, one holding "/" or "\", and "." or "..".
bool isValidCompanyName(const QString& empresa);

// "Morva_Lorimet_" + name + ".db".
QString companyDatabaseFile(const QString& empresa);

// A bare file name that stays inside its folder: no separators, no control
// characters, nothing hidden (so neither "." nor "..").
bool isPlainFileName(const QString& name);

}  // namespace morva::core
