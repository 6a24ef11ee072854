#include <QApplication>

#include "pos/core/Clock.h"
#include "pos/core/MessageService.h"
#include "pos/core/Program.h"
#include "pos/core/ProgramFolder.h"
#include "pos/reports/ReportsModule.h"
#include "pos/sales/SalesScreens.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    morva::core::BoxMessages messages;
    morva::core::SystemClock clock;
    morva::core::Program program(morva::core::ProgramFolder::resolve(), messages, clock);
    morva::sales::registerSalesScreens(program.screens());
    morva::reports::registerReportScreens(program.screens());
    return program.run();
}
