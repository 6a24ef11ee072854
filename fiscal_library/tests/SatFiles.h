#pragma once

#include "tests/support/SatFiles.h"

namespace fiscora::test {
using namespace morva::test;
}  // namespace fiscora::test
