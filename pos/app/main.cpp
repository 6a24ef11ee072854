#include <QApplication>

#include "pos/app/AllModules.h"
#include "pos/core/Clock.h"
#include "pos/core/MessageService.h"
#include "pos/core/Program.h"
#include "pos/core/ProgramFolder.h"
#include "pos/core/QtSpanish.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    morva::core::installQtSpanish(app);
    morva::core::BoxMessages messages;
    morva::core::SystemClock clock;
    morva::core::Program program(morva::core::ProgramFolder::resolve(), messages, clock);
    morva::app::registerAllModules(program.modules());
    return program.run();
}
