#pragma once

#include <functional>

namespace morva::test {

// Runs `check` in a new process of this test program started on the current
// test alone, so that nothing an earlier test of the same run loaded or
// opened is there (a library opened on first use, for one). The test fails
// with the failures `check` reports there.
void inFreshProcess(const std::function<void()>& check);

}  // namespace morva::test
