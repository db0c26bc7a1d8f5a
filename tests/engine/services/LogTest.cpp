#include "engine/services/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace noughts::engine {
namespace {

enum class Colour { Blue, Red };
std::string_view ToString(Colour c) {
    return c == Colour::Blue ? "Blue" : "Red";
}

struct Named {
    std::string ToString() const { return "named"; }
};

TEST(LogTextTest, ValuesPrintAsTheGameWritesThem) {
    EXPECT_EQ(Str("on is ", true, ", off is ", false), "on is True, off is False");
    EXPECT_EQ(Str("state = ", Colour::Red), "state = Red");
    EXPECT_EQ(Str("cell = ", -1, ", count = ", 81u, ", id = ", 12LL),
              "cell = -1, count = 81, id = 12");
    EXPECT_EQ(Str("v = ", 1.414f, ", w = ", 0.5), "v = 1.414, w = 0.5");
    EXPECT_EQ(Str(std::string("a"), std::string_view("b"), "c", Named{}), "abcnamed");
}

TEST(LogTest, CapturesSeeEveryLineWithItsLevelAndMutingSilencesThem) {
    Log::SetStderr(false);
    LogCapture outer;
    {
        LogCapture inner;
        Log::Info("first line");
        Log::Warning("second");
        EXPECT_EQ(inner.Lines().size(), 2u);
    }
    Log::Error("third");
    Log::SetEnabled(false);
    Log::Info("muted");
    Log::SetEnabled(true);
    Log::SetStderr(true);

    ASSERT_EQ(outer.Lines().size(), 3u);
    EXPECT_EQ(outer.Lines()[1].level, LogLevel::Warning);
    EXPECT_EQ(outer.Lines()[2].level, LogLevel::Error);
    EXPECT_TRUE(outer.Contains("first"));
    EXPECT_FALSE(outer.Contains("muted"));
    EXPECT_EQ(outer.Count("i"), 2u);
}

TEST(LogTest, FileSinkAppendsLines) {
    auto path = std::filesystem::temp_directory_path() / "noughts-log-test.log";
    std::filesystem::remove(path);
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
    EXPECT_EQ(text.str(), "into the file\nwarning: careful\n");
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace noughts::engine
