/*
 * Pins the order of the versions and the steps each one has to run, from the list that
 * upgradeSteps returns. A version runs a tail of that list, so a step added or moved changes the
 * counts and indexes below.
 */
#include <gtest/gtest.h>

#include "updater/VersionChain.h"
#include "updater/Versions.h"
#include "updater/steps/UpgradeSteps.h"

namespace morva::updater {
namespace {

TEST(VersionChainTest, FiftyVersionsWithZeroBesideOneOneOne) {
    EXPECT_EQ(chainOrder().size(), 50);
    EXPECT_EQ(versionRank("0"), versionRank("5.1.1"));
    // Compared as text, 5.10 would come before 5.9.
    EXPECT_LT(versionRank("5.9"), versionRank("5.10"));
    EXPECT_EQ(versionRank(kUpToDateVersion), -1);
}

TEST(VersionChainTest, EachVersionStartsAtItsFirstStep) {
    const QList<UpgradeStep> steps = upgradeSteps();
    ASSERT_EQ(steps.size(), 36);
    // The count is 36 less the index of the first step: 5.8.3 has no step of its own, starts at
    // index 21 and runs 15.
    const struct {
        const char* version;
        const char* first;
        int count;
    } cases[] = {
        {"2", "ActualizarDesde2", 36},
        {"0", "ActualizarDesde5_1_1", 34},
        {"5.1.1", "ActualizarDesde5_1_1", 34},
        {"5.8.3", "ActualizarDesde5_9", 15},
        {"5.10", "ActualizarDesde5_10", 14},
        {"5.13.4", "ActualizarDesde5_13_6", 6},
        {"5.13.5", "ActualizarDesde5_13_6", 6},
        {"5.13.15", "ActualizarDesde5_13_15", 1},
        {"5.14", "", 0},
        {"5.14.1", "", 0},
    };
    for (const auto& c : cases) {
        const QList<const UpgradeStep*> run = stepsFor(c.version, steps);
        EXPECT_EQ(run.size(), c.count) << c.version;
        if (!run.isEmpty()) {
            EXPECT_EQ(run.first()->routine, c.first) << c.version;
        }
    }
    // Versions are matched exactly: a trailing space, a leading zero or an added .0 gives no
    // steps.
    for (const char* unknown : {"", "5.15", "5.9 ", "5.14.2", "05.9", "5.9.0"})
        EXPECT_TRUE(stepsFor(unknown, steps).isEmpty()) << unknown;
}

TEST(VersionChainTest, EveryStepLeadsToTheNextVersion) {
    const QList<UpgradeStep> steps = upgradeSteps();
    EXPECT_EQ(steps.first().leadsTo, "5.1");
    const struct {
        int index;
        const char* leadsTo;
    } cases[] = {{2, "5.2"}, {21, "5.10"}, {30, "5.13.7"}, {35, "5.14"}};
    for (const auto& c : cases) EXPECT_EQ(steps[c.index].leadsTo, c.leadsTo) << steps[c.index].routine.toStdString();
}

}  // namespace
}  // namespace morva::updater
