#pragma once

#include <QList>

#include "updater/UpgradeStep.h"

namespace morva::updater {

// The 36 steps from version 2 to 5.14, in chain order.
QList<UpgradeStep> upgradeSteps();

// What a fresh 5.14.1 database has and no step writes, its lookup indexes
// and every saved query.
void alignWithFreshDatabase(db::Database& db);

}  // namespace morva::updater
