/*
 * Runs two MD5 functions, Utils::Md5Sum and Md5Hex, over one table of texts and compares both with
 * the same known digest, so they cannot drift apart. The lengths matter as well as the contents:
 * 56 bytes is the shortest text whose padding (one byte plus an eight-byte length) spills into a
 * second 64-byte block, and 128 bytes fills two blocks exactly, leaving the padding a block of its
 * own.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "CaseNames.h"
#include "engine/services/Md5Digest.h"
#include "engine/services/Utils.h"

namespace noughts::engine {
namespace {

struct DigestCase {
    const char* name;
    // A std::string, not a C string, so that the NUL in "a\0b" does not end the text.
    std::string text;
    const char* digest;
};

// GoogleTest finds this by the argument's type and shows the case's name in place of its raw
// bytes.
void PrintTo(const DigestCase& c, std::ostream* os) {
    *os << c.name;
}

class Md5SumTest : public ::testing::TestWithParam<DigestCase> {};

TEST_P(Md5SumTest, GivesThirtyTwoLowercaseHexDigits) {
    EXPECT_EQ(Utils::Md5Sum(GetParam().text), GetParam().digest);
    EXPECT_EQ(Md5Hex(GetParam().text), GetParam().digest);  // the browser build's
}

// The test suite of RFC 1321 (appendix A.5), a byte that is not ASCII, and an embedded NUL,
// which must be hashed as a byte like any other.
INSTANTIATE_TEST_SUITE_P(
    Rfc1321, Md5SumTest,
    ::testing::Values(
        DigestCase{"empty", "", "d41d8cd98f00b204e9800998ecf8427e"},
        DigestCase{"a", "a", "0cc175b9c0f1b6a831c399e269772661"},
        DigestCase{"abc", "abc", "900150983cd24fb0d6963f7d28e17f72"},
        DigestCase{"message_digest", "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        DigestCase{"alphabet", "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        DigestCase{"alphanumerics",
                   "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                   "d174ab98d277d9f5a5611c2c9f419d9f"},
        DigestCase{"eighty_digits",
                   "1234567890123456789012345678901234567890123456789012345678901234567890"
                   "1234567890",
                   "57edf4a22be3c955ac49da2e2107b67a"},
        DigestCase{"utf8", "\xc3\xa9", "66ddcd97cfdeabb2f6fb8a999b4bc76f"},
        DigestCase{"embedded_nul", std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
        DigestCase{"fifty_six_bytes", std::string(56, 'x'), "668a72d5ba17f08e62dabcafad6db14b"},
        DigestCase{"two_blocks", std::string(128, 'x'), "d69cb61a6ee87200676eb0d4b90edbcb"}),
    noughts::testing::ByName{});

}  // namespace
}  // namespace noughts::engine
