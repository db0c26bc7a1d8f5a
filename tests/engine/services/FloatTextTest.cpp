/*
 * Compares two implementations of number text, the default one and the one in printf_form, on the
 * same values. Fixed tables pin the exact text and what parsing accepts, and a long run of
 * generated values checks that writing and reading back loses nothing. Both forms must agree, so a
 * change to one has to be matched in the other.
 */
#include "engine/services/FloatText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace noughts::engine {
namespace {

struct DoubleCase {
    double value;
    const char* text;
};

// What std::to_chars writes; the printf form must write the same.
const DoubleCase kDoubles[] = {
    {0.5, "0.5"},
    {0.1, "0.1"},
    {1.0 / 3, "0.3333333333333333"},
    {100, "100"},
    {1e6, "1e+06"},
    {123456, "123456"},
    {1e20, "1e+20"},
    {-2.25, "-2.25"},
    {0.0001, "1e-04"},
    {0.001, "0.001"},  // as long as 1e-03: fixed
    {1.5e-7, "1.5e-07"},
    {0.0, "0"},
    {-0.0, "-0"},
    {5e-324, "5e-324"},
    {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
    {std::numeric_limits<double>::infinity(), "inf"},
    {-std::numeric_limits<double>::infinity(), "-inf"},
};

// The shorter notation wins, and fixed wins a tie: 1e6 is "1e+06" with 5 characters against 7,
// while 123456 stays fixed. Negative zero equals zero as a number, so only its text shows that the
// sign is kept.
TEST(FloatTextTest, ShortestTextMatchesToCharsInBothForms) {
    for (const DoubleCase& c : kDoubles) {
        EXPECT_EQ(ShortestText(c.value), c.text) << c.text;
        EXPECT_EQ(printf_form::ShortestText(c.value), c.text) << c.text;
    }
    // A float needs just enough digits to name that float. Widened to double first, 1.414f would
    // need many more.
    EXPECT_EQ(ShortestText(1.414f), "1.414");
    EXPECT_EQ(printf_form::ShortestText(1.414f), "1.414");
    EXPECT_EQ(printf_form::ShortestText(0.1f), "0.1");
    EXPECT_EQ(printf_form::ShortestText(16777216.0f), ShortestText(16777216.0f));
}

TEST(FloatTextTest, EveryShortestTextReadsBackAsTheSameValue) {
    double x = 0.000123;
    // The values grow from 0.000123 to past 1e270 and stay finite, so both notations and many
    // digit counts are met. Equality is exact on purpose: one wrong last digit reads back as a
    // neighbouring double.
    for (int i = 0; i < 2000; ++i, x = x * 1.37 + 0.011) {
        const std::string text = printf_form::ShortestText(x);
        ASSERT_EQ(printf_form::ParseDouble(text), x) << text;
        EXPECT_EQ(text, ShortestText(x));
    }
}

TEST(FloatTextTest, ParseDoubleTakesWholeDecimalTextsOnly) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // The whole text must be a decimal number. C's strtod would take the leading space, the plus
    // sign and the hexadecimal form, which are refused here. A value too large for a double gives
    // no value rather than infinity.
    const Case cases[] = {
        {"0.25", 0.25},          {"3", 3.0},           {"-1.5e2", -150.0},   {"", std::nullopt},
        {" 1", std::nullopt},    {"+1", std::nullopt}, {"1x", std::nullopt}, {"0x10", std::nullopt},
        {"1e999", std::nullopt}, {".", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseDouble(c.text), c.value) << '"' << c.text << '"';
        EXPECT_EQ(printf_form::ParseDouble(c.text), c.value) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace noughts::engine
