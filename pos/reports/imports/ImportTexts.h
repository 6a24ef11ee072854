#pragma once

#include <QString>

namespace morva::reports {

// What both import windows say while they work and when the work failed
// outside its records.
inline const QString kImportando = QStringLiteral("Importando, espera un momento por favor...");
inline const QString kNoSeImporto = QStringLiteral(
    "No fue posible importar los datos, no se modificó ninguna información");

}  // namespace morva::reports
