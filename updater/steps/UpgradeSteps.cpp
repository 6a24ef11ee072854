#include "updater/steps/UpgradeSteps.h"

#include <QHash>

#include "schema/LookupIndexes.h"
#include "schema/Views.h"
#include "updater/VersionChain.h"
#include "updater/steps/StepBodies.h"

namespace morva::updater {
namespace {

// A step whose changes this updater cannot make yet: it fails, so the
// database keeps the version of its last finished step.
void notAvailable(StepContext&) {
    throw StepFailure(QString(), QStringLiteral("Este proceso aún no está disponible en esta versión del actualizador"));
}

}  // namespace

QList<UpgradeStep> upgradeSteps() {
    const QHash<QString, void (*)(StepContext&)> built = {
        {"2", &actualizarDesde2},     {"5.1", &actualizarDesde5_1}, {"5.1.1", &actualizarDesde5_1_1},
        {"5.2", &actualizarDesde5_2}, {"5.3", &actualizarDesde5_3}, {"5.3.1", &actualizarDesde5_3_1},
        {"5.3.2", &actualizarDesde5_3_2}, {"5.3.3", &actualizarDesde5_3_3}, {"5.3.4", &actualizarDesde5_3_4},
        {"5.4", &actualizarDesde5_4}, {"5.4.1", &actualizarDesde5_4_1}, {"5.4.2", &actualizarDesde5_4_2},
        {"5.5", &actualizarDesde5_5}, {"5.5.1", &actualizarDesde5_5_1}, {"5.5.2", &actualizarDesde5_5_2},
        {"5.6", &actualizarDesde5_6}, {"5.6.1", &actualizarDesde5_6_1}, {"5.6.2", &actualizarDesde5_6_2},
        {"5.7", &actualizarDesde5_7}, {"5.8", &actualizarDesde5_8}, {"5.8.1", &actualizarDesde5_8_1}};
    QList<UpgradeStep> steps;
    for (const char* start : {"2",      "5.1",    "5.1.1",  "5.2",    "5.3",    "5.3.1",   "5.3.2",   "5.3.3",  "5.3.4",
                              "5.4",    "5.4.1",  "5.4.2",  "5.5",    "5.5.1",  "5.5.2",   "5.6",     "5.6.1",  "5.6.2",
                              "5.7",    "5.8",    "5.8.1",  "5.9",    "5.10",   "5.10.1",  "5.11",    "5.11.1", "5.11.2",
                              "5.11.3", "5.12",   "5.13",   "5.13.6", "5.13.8", "5.13.9",  "5.13.12", "5.13.14",
                              "5.13.15"})
        steps << chainStep(QString::fromLatin1(start), built.value(QString::fromLatin1(start), &notAvailable));
    return steps;
}

void alignWithFreshDatabase(db::Database& db) {
    db::createLookupIndexes(db);
    db::createViews(db);
}

}  // namespace morva::updater
