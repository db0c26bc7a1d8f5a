#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ScreensFixture.h"
#include "app/headless/ScriptRunner.h"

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

}  // namespace
}  // namespace noughts::testing
