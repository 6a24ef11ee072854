#include "tests/support/FreshProcess.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace morva::test {

void inFreshProcess(const std::function<void()>& check) {
    // A death test of the "threadsafe" style runs its statement in the test
    // program started anew, not in a copy of this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // That process prints no results: its failures go to its error
            // output, which this one shows.
            ::testing::TestPartResultArray failures;
            {
                const ::testing::ScopedFakeTestPartResultReporter reporter(
                    ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
                check();
            }
            for (int i = 0; i < failures.size(); ++i) std::cerr << failures.GetTestPartResult(i) << '\n';
            std::cerr.flush();
            // Ends there without the clean-up of a whole run: the
            // application object of main() is still alive.
            std::_Exit(failures.size() == 0 ? EXIT_SUCCESS : EXIT_FAILURE);
        },
        ::testing::ExitedWithCode(EXIT_SUCCESS), "");
}

}  // namespace morva::test
