/*
 * Runs a table of texts through ShownText, which keeps well-formed UTF-8, puts U+FFFD (EF BF BD)
 * in place of the rest, and cuts to a number of characters.
 */
#include "engine/services/ShownText.h"

#include <gtest/gtest.h>

#include <string>

namespace noughts::engine {
namespace {

struct ShownCase {
    const char* what;
    std::string text;
    // The ellipsis counts towards the limit: eight letters with a limit of 5 give four letters and
    // the ellipsis.
    size_t maxChars;
    std::string shown;
};

// Malformed input gives one mark per byte, so the three-byte surrogate gives three, while a
// well-formed but unwanted character gives one in all, as the two-byte C2 85 does. Literals are
// split after \xBD where a "b" follows, which would otherwise be read as another hex digit.
const ShownCase kCases[] = {
    {"plain ASCII as it is", "noughts-2026.sgf", 40, "noughts-2026.sgf"},
    {"accents and signs as they are", "partie \xC3\xA9t\xC3\xA9 \xE2\x98\x85.sgf", 40,
     "partie \xC3\xA9t\xC3\xA9 \xE2\x98\x85.sgf"},
    {"a newline and an escape", "a\nb\x1B[2Jc", 40,
     "a\xEF\xBF\xBD"
     "b\xEF\xBF\xBD[2Jc"},
    {"a stray continuation byte", "a\x80z", 40, "a\xEF\xBF\xBDz"},
    {"a cut sequence at the end", "ab\xE2\x98", 40, "ab\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"an overlong slash", "..\xC0\xAF", 40, "..\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"a surrogate", "\xED\xA0\x80", 40, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"a C1 control and a line separator", "a\xC2\x85z\xE2\x80\xA8", 40,
     "a\xEF\xBF\xBDz\xEF\xBF\xBD"},
    {"cut to its length with an ellipsis", "abcdefgh", 5, "abcd\xE2\x80\xA6"},
    {"exactly its length is not cut", "abcde", 5, "abcde"},
    {"characters counted, not bytes", "\xC3\xA9\xC3\xA9\xC3\xA9", 3, "\xC3\xA9\xC3\xA9\xC3\xA9"},
    {"nothing at all", "abc", 0, ""},
};

TEST(ShownTextTest, KeepsWellFormedTextAndReplacesTheRest) {
    for (const ShownCase& c : kCases) {
        EXPECT_EQ(ShownText(c.text, c.maxChars), c.shown) << c.what;
    }
}

}  // namespace
}  // namespace noughts::engine
