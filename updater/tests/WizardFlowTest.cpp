/*
 * Checks the wizard's page logic without a window: WizardFlow gets the installed version, then
 * next, back and leave calls, and answers with pages, button states and messages. The question
 * whether the program is open is passed in as a function, so a test decides it. A run is never
 * carried out; runReachedEnd and runReturned stand for its end.
 */
#include <gtest/gtest.h>

#include "updater/Versions.h"
#include "updater/wizard/WizardFlow.h"

namespace morva::updater::test {
namespace {

const WizardTexts kTexts = WizardTexts::forInstallation("soporte@ejemplo.mx", "/home/caja/Morva_Lorimet_5");
const auto kProgramClosed = [] { return false; };

// A flow walked to `page` on the road of a run.
WizardFlow walkedTo(Page page) {
    WizardFlow flow("5.13.15", kTexts);
    while (flow.page() != page && flow.page() != Page::P4) flow.next(MachineType::Main, kProgramClosed);
    if (page == Page::P0) flow.runReachedEnd(UpdateUi::EndPage::Success);
    if (page == Page::P00) flow.runReachedEnd(UpdateUi::EndPage::Failure);
    return flow;
}

TEST(WizardFlowTest, ButtonsOfEveryPage) {
    // P0 and P00 appear twice because their buttons may depend on how they were reached: P0 after
    // a run has different states from P0 at start.
    const struct {
        const char* name;
        WizardFlow flow;
        ButtonStates buttons;
        bool asks;
    } cases[] = {
        {"P1", walkedTo(Page::P1), {"Cancelar", true, false, true, true}, true},
        {"P2", walkedTo(Page::P2), {"Cancelar", true, true, true, true}, true},
        {"P3", walkedTo(Page::P3), {"Cancelar", true, true, true, true}, true},
        {"P4", walkedTo(Page::P4), {"Cancelar", true, false, true, false}, true},
        {"P0 after a run", walkedTo(Page::P0), {"Cerrar", false, false, false, false}, false},
        {"P00 after a stop", walkedTo(Page::P00), {"Cerrar", true, false, true, false}, true},
        {"P0 at start", WizardFlow(kUpToDateVersion, kTexts), {"Cerrar", true, false, true, false}, false},
        {"P00 at start", WizardFlow("5.15", kTexts), {"Cerrar", true, false, true, false}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.flow.buttons(), c.buttons) << c.name;
        EXPECT_EQ(c.flow.leavingAsks(), c.asks) << c.name;
    }
}

TEST(WizardFlowTest, TheFirstPageFollowsTheInstalledVersion) {
    // 5.14.1 still opens on P1; of these versions only 5.14.2 counts as up to date. The match is
    // exact, so "5.13 " with its space is unknown.
    const struct {
        const char* installed;
        Page page;
        const char* message;
    } cases[] = {{"5.13.15", Page::P1, ""},
                 {"2", Page::P1, ""},
                 {"5.14.1", Page::P1, ""},
                 {"5.14.2", Page::P0, ""},
                 {"", Page::P00, "La actualización a sido detenida, no se reconoce la versión del producto!"},
                 {"5.15", Page::P00, "La actualización a sido detenida, no se reconoce la versión del producto!"},
                 {"5.13 ", Page::P00, "La actualización a sido detenida, no se reconoce la versión del producto!"}};
    for (const auto& c : cases) {
        const WizardFlow flow(c.installed, kTexts);
        EXPECT_EQ(flow.page(), c.page) << c.installed;
        EXPECT_EQ(flow.startMessage(), c.message) << c.installed;
    }
}

TEST(WizardFlowTest, SiguienteAndAnteriorAlongTheRoad) {
    WizardFlow flow("5.13.15", kTexts);
    EXPECT_TRUE(flow.next(std::nullopt, kProgramClosed).message.isEmpty());
    EXPECT_EQ(flow.page(), Page::P2);
    // Without a machine type P2 gives a message and stays where it is.
    EXPECT_EQ(flow.next(std::nullopt, kProgramClosed).message, "Por favor selecciona una opción, gracias!");
    EXPECT_EQ(flow.page(), Page::P2);
    flow.back();
    EXPECT_EQ(flow.page(), Page::P1);
    EXPECT_FALSE(flow.buttons().backEnabled);
    flow.next(std::nullopt, kProgramClosed);
    flow.next(MachineType::Client, kProgramClosed);
    EXPECT_EQ(flow.page(), Page::P3);
    // P3 has no way back: the call is accepted and changes nothing.
    flow.back();
    EXPECT_EQ(flow.page(), Page::P3);

    bool asked = false;
    // The assignment inside the lambda both records the call and returns true, which means the
    // program is open. The flow must then stay on P3 and start nothing.
    const WizardFlow::Reply open = flow.next(std::nullopt, [&] { return asked = true; });
    EXPECT_TRUE(asked);
    EXPECT_FALSE(open.startRun);
    EXPECT_EQ(open.message, kTexts.closeAndBackUp);
    EXPECT_TRUE(open.message.contains("copie y pegue la carpeta /home/caja/Morva_Lorimet_5 en un medio"));
    EXPECT_EQ(flow.page(), Page::P3);

    // The refusal above leaves no trace: the same call starts the run once the program is closed.
    EXPECT_TRUE(flow.next(std::nullopt, kProgramClosed).startRun);
    EXPECT_EQ(flow.page(), Page::P4);
    EXPECT_FALSE(flow.next(std::nullopt, kProgramClosed).startRun) << "one run per program start";
}

TEST(WizardFlowTest, LeavingDuringARunWaitsForItsEnd) {
    WizardFlow flow = walkedTo(Page::P4);
    // The argument is the answer to the leaving question. A Yes during a run is remembered, not
    // acted on, until runReturned reports true.
    EXPECT_EQ(flow.leave(false), WizardFlow::Leave::Stay);
    EXPECT_FALSE(flow.ending());
    EXPECT_EQ(flow.leave(true), WizardFlow::Leave::AfterRun);
    EXPECT_TRUE(flow.ending());
    flow.runReachedEnd(UpdateUi::EndPage::Failure);
    EXPECT_EQ(flow.page(), Page::P00);
    EXPECT_TRUE(flow.runReturned()) << "the program ends once the run returns";

    WizardFlow finished = walkedTo(Page::P0);
    // Nobody asked to leave during this run, so its return does not end the program.
    EXPECT_FALSE(finished.runReturned());
    EXPECT_EQ(finished.leave(true), WizardFlow::Leave::Now);
    EXPECT_EQ(walkedTo(Page::P2).leave(true), WizardFlow::Leave::Now);
}

}  // namespace
}  // namespace morva::updater::test
