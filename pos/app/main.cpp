#include <QApplication>

#include "schema/Clock.h"
#include "pos/core/MessageService.h"
#include "pos/core/Program.h"
#include "pos/sales/SalesScreens.h"
#include "schema/ProgramFolderPath.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    morva::core::BoxMessages messages;
    morva::core::SystemClock clock;
    morva::core::Program program(morva::core::resolveProgramFolder(), messages, clock);
    morva::sales::registerSalesScreens(program.screens());
    return program.run();
}
