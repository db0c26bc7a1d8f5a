/*
 * Runs command-line validators over a table of texts and checks both whether each text is refused
 * and what the option holds afterwards. A row carries a way to build a validator, the text given
 * and the text expected back. The single test body builds the validator, applies it to a copy of
 * the text and compares. An empty answer means accepted and anything else is the refusal shown to
 * the user; since a validator may also rewrite its argument, the two results are checked
 * separately.
 */
#include "app/tools/OptionChecks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace noughts::app {
namespace {

struct ValueCase {
    const char* name;
    // Holds a factory, so the validator is built inside the test body and not while the table is
    // set up.
    std::function<CLI::Validator()> check;
    std::string value;
    const char* reads;  // what the option then reads; nullptr: the value is refused
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ValueCase; failures then show the name and text.
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.name << ": '" << c.value << "'";
}

class OptionChecksTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(OptionChecksTest, AcceptsWhatTheGameCanUseAndRefusesTheRest) {
    const ValueCase& c = GetParam();
    // The validator takes its argument by non-const reference and may rewrite it, while the
    // parameter is const, hence the copy.
    std::string value = c.value;
    const std::string refusal = c.check()(value);
    if (c.reads == nullptr) {
        EXPECT_NE(refusal, "");
        EXPECT_EQ(refusal.find('\n'), std::string::npos) << "one line: " << refusal;
    } else {
        EXPECT_EQ(refusal, "");
        EXPECT_EQ(value, c.reads);
    }
}

// Without bounds the whole range of the type is accepted: 18446744073709551615 passes and one more
// is refused.
auto Seed = [] { return WholeNumberOf<uint64_t>(); };
// Only the lower bound is given; the upper one comes from int, so 2147483647 passes and 2147483648
// does not.
auto Frames = [] { return WholeNumberOf<int>(0); };
// Both ends belong to the range: 9 is accepted, 2 and 10 are refused.
auto Side = [] { return WholeNumber(3, 9); };
auto Signed = [] { return WholeNumberOf<int64_t>(); };

// Accepted numbers come back in plain decimal form: "010" reads as 10, not as octal 8, "-0" as 0
// and "+7" as 7. Window sizes and addresses come back exactly as typed, including the upper-case
// scheme. Row names become test names, so they must be unique and use only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Values, OptionChecksTest,
    ::testing::Values(
        ValueCase{"SeedZero", Seed, "0", "0"},
        ValueCase{"SeedLargest", Seed, "18446744073709551615", "18446744073709551615"},
        ValueCase{"SeedOneBeyond", Seed, "18446744073709551616", nullptr},
        ValueCase{"SeedFarBeyond", Seed, std::string(300, '9'), nullptr},
        ValueCase{"SeedNegative", Seed, "-1", nullptr}, ValueCase{"SeedMinusZero", Seed, "-0", "0"},
        ValueCase{"SeedLeadingZerosAreDecimal", Seed, "010", "10"},
        ValueCase{"SeedLongLeadingZeros", Seed, "000000000000000000000000018446744073709551615",
                  "18446744073709551615"},
        ValueCase{"SeedHex", Seed, "0x10", nullptr},
        ValueCase{"SeedFraction", Seed, "1.5", nullptr}, ValueCase{"SeedEmpty", Seed, "", nullptr},
        ValueCase{"SeedBlank", Seed, " 1", nullptr}, ValueCase{"FramesPlus", Frames, "+7", "7"},
        ValueCase{"FramesLargest", Frames, "2147483647", "2147483647"},
        ValueCase{"FramesBeyond", Frames, "2147483648", nullptr},
        ValueCase{"FramesNegative", Frames, "-5", nullptr},
        ValueCase{"SideInside", Side, "09", "9"}, ValueCase{"SideBelow", Side, "2", nullptr},
        ValueCase{"SideAbove", Side, "10", nullptr},
        ValueCase{"SignedSmallest", Signed, "-9223372036854775808", "-9223372036854775808"},
        ValueCase{"SignedBelowSmallest", Signed, "-9223372036854775809", nullptr},
        ValueCase{"TextGiven", NotEmpty, "data", "data"},
        ValueCase{"TextEmpty", NotEmpty, "", nullptr},
        ValueCase{"WindowSize", WindowSize, "600x1066", "600x1066"},
        ValueCase{"WindowLargest", WindowSize, "16384x16384", "16384x16384"},
        ValueCase{"WindowTooWide", WindowSize, "99999999999x5", nullptr},
        ValueCase{"WindowBeyondTheBound", WindowSize, "16385x600", nullptr},
        ValueCase{"WindowZero", WindowSize, "0x600", nullptr},
        ValueCase{"WindowSigned", WindowSize, "+600x600", nullptr},
        ValueCase{"WindowOneSide", WindowSize, "600", nullptr},
        ValueCase{"WindowTrailing", WindowSize, "600x600x2", nullptr},
        ValueCase{"WindowEmpty", WindowSize, "", nullptr},
        ValueCase{"ServerHttp", ServerAddress, "http://127.0.0.1:8080/", "http://127.0.0.1:8080/"},
        ValueCase{"ServerHttpsName", ServerAddress, "HTTPS://promo.example.org/base?x#y",
                  "HTTPS://promo.example.org/base?x#y"},
        ValueCase{"ServerIpv6", ServerAddress, "http://[::1]:8080/", "http://[::1]:8080/"},
        ValueCase{"ServerNoPath", ServerAddress, "http://localhost", "http://localhost"},
        ValueCase{"ServerLocalFiles", ServerAddress, "file:///srv/promo/", "file:///srv/promo/"},
        ValueCase{"ServerEmpty", ServerAddress, "", nullptr},
        ValueCase{"ServerFtp", ServerAddress, "ftp://promo.example.org/", nullptr},
        ValueCase{"ServerFileWithHost", ServerAddress, "file://host/promo/", nullptr},
        ValueCase{"ServerUnclosedIpv6", ServerAddress, "http://[::1/", nullptr},
        ValueCase{"ServerNoHost", ServerAddress, "http:///promo/", nullptr},
        ValueCase{"ServerSpaceInHost", ServerAddress, "http://pro mo/", nullptr},
        ValueCase{"ServerPortZero", ServerAddress, "http://localhost:0/", nullptr},
        ValueCase{"ServerPortTooLarge", ServerAddress, "http://localhost:65536/", nullptr},
        ValueCase{"ServerPortNotANumber", ServerAddress, "http://localhost:http/", nullptr},
        ValueCase{"ServerEmptyPort", ServerAddress, "http://localhost:/", nullptr}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace noughts::app
