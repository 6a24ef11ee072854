#pragma once

#include <QList>
#include <QString>

#include "schema/Database.h"
#include "updater/UpgradeStep.h"

namespace morva::updater {

enum class ChainOutcome { Applied, UpToDate, NotRecognised };

// A step of the chain by its start version: routine "ActualizarDesde5_13_15",
// leading to the next version of the chain.
UpgradeStep chainStep(const QString& start, std::function<void(StepContext&)> run);

// The steps that a database at `version` still needs, in chain order; empty
// for a version outside the chain.
QList<const UpgradeStep*> stepsFor(const QString& version, const QList<UpgradeStep>& steps);

// Row 12 of tbl_app_configuracion; the empty text when it is missing.
QString installedVersion(db::Database& db);

// Writes row 12 of tbl_app_configuracion.
void writeInstalledVersion(db::Database& db, const QString& version);

// AplicarCadenaDeVersiones for one open company database: the backup before
// the first step, then each step as one transaction that ends by writing the
// version it leads to into row 12. A failing step is rolled back, logged and
// stops the run (UpdateStopped).
ChainOutcome applyChain(StepFrame& frame, db::Database& db, const Company& company, const QList<UpgradeStep>& steps);

}  // namespace morva::updater
