/*
 * Starts the updater either as a wizard or without a window, depending on whether there are
 * arguments. Both ways take their folders, steps and final alignment from runOptions, so they
 * perform the same upgrade and differ in how they talk to the user. The Qt application object is
 * created first in each, before the options are resolved.
 */
#include <QApplication>
#include <QDir>
#include <cstdio>

#include "schema/Clock.h"
#include "schema/ProgramFolderPath.h"
#include "updater/UpdateDriver.h"
#include "updater/app/ConsoleUi.h"
#include "updater/steps/UpgradeSteps.h"
#include "updater/wizard/Form1.h"
#include "updater/wizard/WizardMessages.h"

namespace {

const QString kApplicationName = QStringLiteral("Morva_Lorimet_5_Actualizador");

// The package folder is looked up under the current directory, not beside the executable, so the
// directory the program is started from matters.
morva::updater::UpdateDriver::Options runOptions() {
    return {morva::core::resolveProgramFolder(), QDir::current().filePath(QStringLiteral("Archivos")),
            morva::updater::upgradeSteps(), &morva::updater::alignWithFreshDatabase};
}

// The wizard, started without arguments.
int runWizard(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(kApplicationName);
    morva::updater::BoxWizardMessages messages;
    morva::core::SystemClock clock;
    // Declared after the messages and the clock it is given, so it is destroyed before them, and
    // outside the try so that it lives through the event loop.
    std::unique_ptr<morva::updater::TForm1> form;
    try {
        form = std::make_unique<morva::updater::TForm1>(runOptions(), clock, messages);
    } catch (const std::exception& error) {
        // The technical cause goes to standard error, while the user sees a general message.
        std::fprintf(stderr, "%s\n", error.what());
        messages.show(QStringLiteral("No ha sido posible accesar la base de datos por favor contacta a soporte!"));
        return 1;
    }
    form->show();
    form->showStartMessage();
    return app.exec();
}

// --principal | --cliente: the whole run without a window. Exit status:
// 0 finished, 1 stopped, 2 company list at fault, 3 usage.
int runWindowless(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(kApplicationName);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    // The whole argument list is compared, so "--principal" followed by anything else counts as
    // wrong usage.
    const bool mainMachine = arguments == QStringList{QStringLiteral("--principal")};
    if (!mainMachine && arguments != QStringList{QStringLiteral("--cliente")}) {
        std::fprintf(stderr, "Uso: Morva_Lorimet_5_Actualizador [--principal | --cliente]\n");
        return 3;
    }
    morva::updater::ConsoleUi ui;
    morva::core::SystemClock clock;
    morva::updater::UpdateDriver driver(ui, clock, runOptions());
    switch (driver.run(mainMachine)) {
    case morva::updater::UpdateDriver::Result::Finished:
        return 0;
    case morva::updater::UpdateDriver::Result::Stopped:
        return 1;
    case morva::updater::UpdateDriver::Result::CompanyListFault:
        return 2;
    }
    // Every listed result returns above; this covers a value outside them and counts as stopped.
    return 1;
}

}  // namespace

// Runs from the folder that holds the package folder "Archivos".
int main(int argc, char** argv) { return argc > 1 ? runWindowless(argc, argv) : runWizard(argc, argv); }
