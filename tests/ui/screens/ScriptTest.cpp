#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ScreensFixture.h"
#include "app/headless/ScriptRunner.h"
#include "engine/backend/ResetEngine.h"

namespace noughts::testing {
namespace {

namespace fs = std::filesystem;

// The example script that walks every screen by its view names keeps working, and its
// screenshots are written.
TEST_F(ScreensTest, TheScreensScriptRunsCleanAndTakesItsScreenshots) {
    const fs::path script = fs::path(NOUGHTS_SOURCE_DIR) / "scripts" / "screens.txt";
    std::ifstream in(script);
    ASSERT_TRUE(in) << script;

    const fs::path shots = h->DataDir() / "shots";
    fs::create_directories(shots);
    const fs::path before = fs::current_path();
    fs::current_path(shots);
    std::ostringstream errors;
    const int rc = app::ScriptRunner(*h).Run(in, errors);
    fs::current_path(before);

    EXPECT_EQ(rc, 0) << errors.str();
    for (const char* png : {"menu.png", "levels.png", "oneplayer.png", "options.png", "quit.png"}) {
        EXPECT_GT(fs::file_size(shots / png), 0u) << png;
    }
}

// Half a match, the game quit, started again on the same data: the second script resumes it.
TEST_F(ScreensTest, TheResumeScriptsGoOnAfterAQuit) {
    const app::PlayOptions options = Options();
    const fs::path shots = h->DataDir() / "shots";
    fs::create_directories(shots);
    for (const char* name : {"half.txt", "go-on.txt"}) {
        SCOPED_TRACE(name);
        h.reset();
        engine::ResetEngine();
        app::PlayOptions seeded = options;
        seeded.seed = 3;
        Start(seeded);
        std::ifstream in(fs::path(NOUGHTS_SOURCE_DIR) / "scripts" / "resume" / name);
        ASSERT_TRUE(in);
        const fs::path before = fs::current_path();
        fs::current_path(shots);
        std::ostringstream errors;
        const int rc = app::ScriptRunner(*h).Run(in, errors);
        fs::current_path(before);
        EXPECT_EQ(rc, 0) << errors.str();
    }
    EXPECT_GT(fs::file_size(shots / "resume-board.png"), 0u);
}

// The kept matches' screens, each script on a fresh start at a two-player 3x3 match: the review
// of a finished match with its turning point, the recent list opening a review, the statistics,
// a record saved and opened again from the saved games.
class HistoryScriptTest : public ScreensTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        app::PlayOptions options = Options();
        options.level = app::LevelOption{3, 3, 1, 1};
        Start(options);
    }
};

TEST_P(HistoryScriptTest, RunsCleanAndTakesItsScreenshots) {
    std::ifstream in(fs::path(NOUGHTS_SOURCE_DIR) / "scripts" / GetParam());
    ASSERT_TRUE(in) << GetParam();
    const fs::path shots = h->DataDir() / "shots";
    fs::create_directories(shots);
    std::ostringstream errors;
    EXPECT_EQ(app::ScriptRunner(*h, shots).Run(in, errors), 0) << errors.str();
    EXPECT_FALSE(fs::is_empty(shots));
}

INSTANTIATE_TEST_SUITE_P(Screens, HistoryScriptTest,
                         ::testing::Values("review.txt", "recent.txt", "statistics.txt",
                                           "saved-games.txt"),
                         [](const auto& testCase) {
                             std::string name;
                             for (const char* c = testCase.param; *c != '\0' && name.size() < 6;
                                  ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) {
                                     name += *c;
                                 }
                             }
                             return name;
                         });

}  // namespace
}  // namespace noughts::testing
