#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "schema/Clock.h"
#include "schema/ProgramFolderPath.h"
#include "updater/UpdateDriver.h"
#include "updater/app/ConsoleUi.h"
#include "updater/steps/UpgradeSteps.h"

// Morva_Lorimet_5_Actualizador --principal | --cliente
// Runs the update from the package folder "Archivos" under the working
// folder. Exit status: 0 finished, 1 stopped, 2 company list at fault, 3 usage.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Morva_Lorimet_5_Actualizador"));
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool mainMachine = arguments == QStringList{QStringLiteral("--principal")};
    if (!mainMachine && arguments != QStringList{QStringLiteral("--cliente")}) {
        std::fprintf(stderr, "Uso: Morva_Lorimet_5_Actualizador --principal | --cliente\n");
        return 3;
    }
    morva::updater::ConsoleUi ui;
    morva::core::SystemClock clock;
    morva::updater::UpdateDriver driver(
        ui, clock,
        {morva::core::resolveProgramFolder(), QDir::current().filePath(QStringLiteral("Archivos")),
         morva::updater::upgradeSteps(), &morva::updater::alignWithFreshDatabase});
    switch (driver.run(mainMachine)) {
    case morva::updater::UpdateDriver::Result::Finished: return 0;
    case morva::updater::UpdateDriver::Result::Stopped: return 1;
    case morva::updater::UpdateDriver::Result::CompanyListFault: return 2;
    }
    return 1;
}
