#pragma once

#include <QString>
#include <QStringList>

namespace morva::updater {

inline const QString kVersionActualizacion = QStringLiteral("5.14.1");
inline const QString kUpToDateVersion = QStringLiteral("5.14.2");
inline const QString kUnknownVersionMessage = QStringLiteral(
    "La actualización a sido detenida, no se reconoce la versión del producto!");

// The 50 installed versions the chain knows, oldest first.
const QStringList& chainOrder();

// A version's place in the chain ("0" shares "5.1.1"'s), compared as exact
// text; -1 for a version outside the chain.
int versionRank(const QString& version);

}  // namespace morva::updater
