/*
 * Checks the pipe-separated text built value by value: blank values add nothing, and inner pipes
 * and white space shrink to one space.
 */
#include <gtest/gtest.h>

#include "pos/invoicing/OriginalString.h"

namespace morva::invoicing {
namespace {

TEST(OriginalString, AppendsCleanedValuesAndSkipsBlankOnes) {
    OriginalString s;
    s.AgregarACadenaOriginal("3.3");
    s.AgregarACadenaOriginal("");
    s.AgregarACadenaOriginal("125");
    EXPECT_EQ(s.text(), "||3.3|125|");
    s.AgregarACadenaOriginal(" \t\r\n ");
    s.AgregarACadenaOriginal("Caja | grande\r\n  de   cartón ñ");
    EXPECT_EQ(s.closed(), "||3.3|125|Caja grande de cartón ñ||");
}

TEST(OriginalString, StampStringOfTfd11) {
    // The fourth argument comes out ahead of the third: SPR190613I52 stands before SELLO== in the
    // result.
    EXPECT_EQ(stampString11("UUID-1", "2026-12-16T10:00:00", "SELLO==", "SPR190613I52", "30001000000400002495"),
              "||1.1|UUID-1|2026-12-16T10:00:00|SPR190613I52|SELLO==|30001000000400002495||");
}

}  // namespace
}  // namespace morva::invoicing
