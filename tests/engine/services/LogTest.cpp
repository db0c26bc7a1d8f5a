/*
 * Checks how values turn into log text, which sinks a logged line reaches, and how a capped log
 * file rotates. Str and OutsideText are tested as plain functions, while the rest goes through
 * Log, whose switches and file are static and so shared by the whole test program. For that reason
 * a test that silences stderr or names a file changes the setting back before it ends, either in
 * its body or in the fixture's TearDown. LogCapture objects hold lines in memory, and the files
 * are read back from a temporary directory to compare what reached the disk.
 */
#include "engine/services/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"

namespace noughts::engine {
namespace {

// Str must reach the free ToString below through the argument's own namespace, since the engine
// cannot know this enum.
enum class Colour { Blue, Red };
std::string_view ToString(Colour c) {
    return c == Colour::Blue ? "Blue" : "Red";
}

// The other way for a type to name itself: a member ToString instead of a free function.
struct Named {
    std::string ToString() const { return "named"; }
};

TEST(LogTextTest, ValuesPrintAsTheGameWritesThem) {
    EXPECT_EQ(Str("on is ", true, ", off is ", false), "on is True, off is False");
    EXPECT_EQ(Str("state = ", Colour::Red), "state = Red");
    // Signed, unsigned and 64-bit integers come out as plain digits, with no suffix or grouping.
    EXPECT_EQ(Str("cell = ", -1, ", count = ", 81u, ", id = ", 12LL),
              "cell = -1, count = 81, id = 12");
    // The float prints as 1.414, not as the longer digits it would show once widened to double
    // (1.41400003...).
    EXPECT_EQ(Str("v = ", 1.414f, ", w = ", 0.5), "v = 1.414, w = 0.5");
    EXPECT_EQ(Str(std::string("a"), std::string_view("b"), "c", Named{}), "abcnamed");
}

TEST(LogTest, CapturesSeeEveryLineWithItsLevelAndMutingSilencesThem) {
    // Captures still receive lines while stderr is off, so the test output stays quiet.
    Log::SetStderr(false);
    LogCapture outer;
    {
        // Captures nest: while both live, a line goes to both. The inner one ends with two lines,
        // and "third" then reaches the outer one alone.
        LogCapture inner;
        Log::Info("first line");
        Log::Warning("second");
        EXPECT_EQ(inner.Lines().size(), 2u);
    }
    Log::Error("third");
    // SetEnabled(false) stops lines before they reach a capture, unlike SetStderr(false). Both are
    // restored before the assertions, because a failing ASSERT leaves the test at once and would
    // keep later tests muted.
    Log::SetEnabled(false);
    Log::Info("muted");
    Log::SetEnabled(true);
    Log::SetStderr(true);

    ASSERT_EQ(outer.Lines().size(), 3u);
    EXPECT_EQ(outer.Lines()[1].level, LogLevel::Warning);
    EXPECT_EQ(outer.Lines()[2].level, LogLevel::Error);
    EXPECT_TRUE(outer.Contains("first"));
    EXPECT_FALSE(outer.Contains("muted"));
    // Counts lines, not occurrences: "first line" holds two i's but adds one, and "third" adds the
    // other. "second" is not counted although its level is Warning, so the search covers the bare
    // text without a "warning: " prefix.
    EXPECT_EQ(outer.Count("i"), 2u);
}

// Whatever a line holds, it stays one line of text: a server's name cannot start a line of its
// own or make the file binary.
TEST(LogTest, ControlCharactersAreWrittenAsEscapes) {
    const noughts::testing::TempDir dir;
    const auto path = dir / "escapes.log";
    Log::SetStderr(false);
    Log::SetFile(path);
    LogCapture capture;
    // The length 34 is spelled out because the text holds a NUL, at which a plain C string would
    // end after "b".
    Log::Info(std::string("name = a\r\nerror: forged\tb\0c\x1b[31m\x7f!", 34));
    Log::SetFile("");
    Log::SetStderr(true);
    const std::string expected = "name = a\\r\\nerror: forged\\tb\\0c\\x1b[31m\\x7f!";
    // The capture gets the escaped text too, so the escaping happens before the line is handed to
    // any sink.
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, expected);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), expected + "\n");
}

TEST(LogTextTest, OutsideTextIsCutWithItsSizeOnACharacterBoundary) {
    EXPECT_EQ(OutsideText("short"), "short");
    // The default limit is inclusive: exactly 200 bytes pass unchanged.
    EXPECT_EQ(OutsideText(std::string(200, 'x')), std::string(200, 'x'));
    // 16 << 20 is 16 × 1048576 = 16777216. The note gives the size of the whole text, not of the
    // part cut off.
    EXPECT_EQ(OutsideText(std::string(16 << 20, 'x')),
              std::string(200, 'x') + "… (16777216 bytes)");
    // "é" is two bytes: a cut between them moves back to the character's start.
    EXPECT_EQ(OutsideText("abé", 3), "ab… (4 bytes)");
}

TEST(LogTest, FileSinkAppendsLines) {
    const noughts::testing::TempDir dir;
    const auto path = dir / "noughts-log-test.log";
    Log::SetStderr(false);
    Log::SetFile(path);
    Log::Info("into the file");
    Log::Warning("careful");
    Log::SetFile("/nonexistent-dir/x.log");  // reported on stderr, logging carries on
    Log::Info("after a bad file");
    Log::SetStderr(true);

    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // Only the warning carries its level as a prefix. "after a bad file" is missing because the
    // failed SetFile had already let go of the first file, and the log does not fall back to it.
    EXPECT_EQ(text.str(), "into the file\nwarning: careful\n");
}

namespace fs = std::filesystem;

// The log file in a directory of the test's own, capped at ten lines of Line(i).
class LogFileCapTest : public ::testing::Test {
protected:
    // Ten lines of eight bytes each, so the tests can tell by line number where a rotation falls.
    static constexpr std::uintmax_t kCap = 80;

    void SetUp() override {
        Log::SetStderr(false);
        Log::SetFile(Current(), kCap);
    }
    // Runs even after a fatal assertion, and before dir_ is destroyed, so the log is pointed away
    // from the file while its directory object still exists.
    void TearDown() override {
        Log::SetFile({});
        Log::SetStderr(true);
    }

    fs::path Current() const { return dir_ / "noughts.log"; }
    fs::path Older() const { return dir_ / "noughts.log.1"; }

    // Eight bytes in the file with its line end.
    static std::string Line(int i) { return (i < 10 ? "line 0" : "line ") + std::to_string(i); }
    static std::vector<std::string> Lines(int from, int to) {
        std::vector<std::string> out;
        for (int i = from; i < to; ++i) {
            out.push_back(Line(i));
        }
        return out;
    }
    static void Write(int from, int to) {
        for (const std::string& line : Lines(from, to)) {
            Log::Info(line);
        }
    }
    // The lines of `file`; none when it is missing.
    static std::vector<std::string> LinesOf(const fs::path& file) {
        std::ifstream in(file);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) {
            out.push_back(line);
        }
        return out;
    }

    noughts::testing::TempDir dir_;
};

TEST_F(LogFileCapTest, AFullFileBecomesTheOlderOneAndTheNextRotationReplacesIt) {
    Write(0, 15);
    EXPECT_EQ(LinesOf(Older()), Lines(0, 10)) << "a line that fills the file exactly stays in it";
    EXPECT_EQ(LinesOf(Current()), Lines(10, 15));

    Write(15, 25);
    EXPECT_EQ(LinesOf(Older()), Lines(10, 20));
    EXPECT_EQ(LinesOf(Current()), Lines(20, 25));
}

TEST_F(LogFileCapTest, LinesOfAnyLengthAndLevelStayWholeInOrderAndWithinTheCap) {
    std::vector<std::string> written;
    for (int i = 0; i < 60; ++i) {
        // Built by appending: GCC 12 warns wrongly (-Wrestrict) on the same sum of strings.
        std::string text = "n";
        text.append(std::to_string(i));
        // Adds 0 to 22 dots, so rotations fall at uneven places. The longest line is i = 45:
        // "warning: n45" with 22 dots and its line end is 35 bytes, still well under the cap, so
        // no line needs a file of its own here.
        text.append(static_cast<size_t>(i % 23), '.');
        if (i % 3 == 0) {
            Log::Warning(text);
            written.push_back("warning: " + text);
        } else {
            Log::Info(text);
            written.push_back(text);
        }
        ASSERT_LE(fs::file_size(Current()), kCap) << "after line " << i;
        if (fs::exists(Older())) {
            ASSERT_LE(fs::file_size(Older()), kCap) << "after line " << i;
        }
    }
    // Older first, then current, which gives the order of writing.
    std::vector<std::string> kept = LinesOf(Older());
    for (const std::string& line : LinesOf(Current())) {
        kept.push_back(line);
    }
    // Guards the comparison below, which would hold trivially if nothing had been kept.
    ASSERT_GT(kept.size(), 2u);
    EXPECT_EQ(kept, std::vector<std::string>(
                        written.end() - static_cast<std::ptrdiff_t>(kept.size()), written.end()))
        << "the two files hold the last lines written";
}

// The game opens the same file at every start: what is already in it counts.
TEST_F(LogFileCapTest, AnExistingFileCountsAgainstTheCap) {
    Write(0, 6);
    Log::SetFile(Current(), kCap);
    Write(6, 12);
    EXPECT_EQ(LinesOf(Older()), Lines(0, 10));
    EXPECT_EQ(LinesOf(Current()), Lines(10, 12));
}

TEST_F(LogFileCapTest, ALineLongerThanTheCapIsWrittenWholeInAFileOfItsOwn) {
    Write(0, 3);
    const std::string longLine(kCap + 20, 'x');
    Log::Info(longLine);
    Write(3, 4);
    EXPECT_EQ(LinesOf(Older()), std::vector<std::string>{longLine});
    EXPECT_EQ(LinesOf(Current()), Lines(3, 4));
}

TEST_F(LogFileCapTest, ARenameThatFailsLosesNoLineAndIsReportedOncePerCap) {
    fs::create_directories(Older() / "in-the-way");  // no file can be renamed onto a directory
    ::testing::internal::CaptureStderr();
    Write(0, 25);
    const std::string errors = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(LinesOf(Current()), Lines(0, 25));
    size_t reports = 0;
    for (size_t at = errors.find("cannot move the log file"); at != std::string::npos;
         at = errors.find("cannot move the log file", at + 1)) {
        ++reports;
    }
    EXPECT_EQ(reports, 2u) << "tried again a cap's worth later, not at every line:\n" << errors;
}

}  // namespace
}  // namespace noughts::engine
