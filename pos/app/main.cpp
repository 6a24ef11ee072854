#include <QDir>
#include <QLockFile>

#include "pos/app/AllModules.h"
#include "pos/app/GuardedApplication.h"
#include "pos/core/MessageService.h"
#include "pos/core/Program.h"
#include "pos/core/ProgramFolder.h"
#include "pos/core/QtSpanish.h"
#include "schema/Clock.h"
#include "schema/ProgramFolderPath.h"

int main(int argc, char** argv) {
    morva::app::GuardedApplication app(argc, argv);
    // The name the updater looks for among the server's connections.
    QApplication::setApplicationName(QStringLiteral("Morva_Lorimet_5"));
    morva::core::speakSpanish(app);
    const QString folder = morva::core::resolveProgramFolder();
    // Held while the program runs, so the updater does not run under it; a
    // first start leaves the folder empty for its own set-up.
    QLockFile running(QDir(folder).filePath(morva::core::kProgramLockFile));
    if (!morva::core::ProgramFolder(folder).isFirstStart()) running.tryLock(0);
    morva::core::BoxMessages messages;
    app.setErrorReport([&messages](const QString& text) { messages.show(text, morva::core::MessageKind::Error); });
    morva::core::SystemClock clock;
    morva::core::Program program(folder, messages, clock);
    morva::app::registerAllModules(program.modules());
    return program.run();
}
