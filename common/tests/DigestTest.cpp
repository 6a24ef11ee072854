/*
 * Compares MD5, SHA-1 and SHA-256 results with known values, in upper-case hex by default and in
 * lower case on request.
 */
#include <gtest/gtest.h>

#include "common/Digest.h"

namespace morva::crypto {
namespace {

struct DigestCase {
    DigestAlgorithm algorithm;
    const char* text;
    const char* hex;
};

TEST(DigestTest, KnownDigestsInUpperCaseHex) {
    const DigestCase cases[] = {
        {DigestAlgorithm::Md5, "abc", "900150983CD24FB0D6963F7D28E17F72"},
        {DigestAlgorithm::Sha1, "abc", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
        {DigestAlgorithm::Sha256, "abc", "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
        {DigestAlgorithm::Sha1, "", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
        // Two-byte UTF-8 letters are digested as they stand.
        {DigestAlgorithm::Md5, "ñ", "94E9342ECBB1458B6043ECD3BFCBC192"},
    };
    for (const DigestCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(digestHex(c.algorithm, c.text), c.hex);
        // Each byte takes two hex digits, so the raw digest must be half as long as the text: 20
        // bytes against 40 digits for SHA-1. This ties digest and digestHex to the same length.
        EXPECT_EQ(digest(c.algorithm, c.text).size() * 2, std::string(c.hex).size());
    }
}

TEST(DigestTest, LowerCaseHexKeepsLeadingZeros) {
    // The sixth byte of SHA-1("0") is 0x0D: written "0d".
    EXPECT_EQ(digestHex(DigestAlgorithm::Sha1, "0", HexCase::Lower), "b6589fc6ab0dc82cf12099d1c2d40ab994e8410c");
}

}  // namespace
}  // namespace morva::crypto
