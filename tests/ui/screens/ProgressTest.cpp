#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "ScreensFixture.h"
#include "data/DataLevels.h"

extern char** environ;

namespace noughts::testing {
namespace {

namespace fs = std::filesystem;

// Set for the child process of the kill test: the data directory it plays in.
constexpr const char* kChildDirVariable = "NOUGHTS_SCREENS_CHILD_DATA_DIR";
constexpr const char* kDoneMarker = "three_wins_done";

class Progress : public ScreensTest {
protected:
    void SetUp() override {}

    static app::PlayOptions On(const fs::path& dir) {
        app::PlayOptions options = app::Harness::DefaultOptions();
        options.dataDir = dir;
        return options;
    }

    // Three wins on level 1, each result dismissed, ending on the result that offers level 2.
    void WinLevelOneThreeTimes() {
        StartCampaignLevel(1);
        for (int win = 1; win <= 3; ++win) {
            WinTopRowAsO();
            DismissRatingIfAsked();
            if (win < 3) {
                Press("UITipGameScore/TryAgain");
            }
        }
        ASSERT_TRUE(h->IsActive("UITipGameScore/uiNextBtn"));
    }

    // What a player sees on the level select of a run that starts on `dir`.
    void ExpectLevelTwoOpenAndThreeWinsOnLevelOne(const fs::path& dir) {
        Start(On(dir));
        ASSERT_TRUE(h->IsActive("UIMenu"));
        Press("UIMenu/Levels");
        EXPECT_EQ(TextAt("UILevel/UILevelBar1/mTextWinTimes"), "3 Wins");
        EXPECT_FALSE(h->IsActive("UILevel/UILevelBar1/mLockInfo"));
        EXPECT_FALSE(h->IsActive("UILevel/UILevelBar2/mLockInfo"));
        EXPECT_TRUE(h->IsActive("UILevel/UILevelBar3/mLockInfo"));
        Press("UILevel/UILevelBar2");
        EXPECT_TRUE(h->IsActive("UIGame"));
        EXPECT_EQ(Ctrl().GetPresentLevel()->ID, 2);
    }

    static fs::path FreshDir(const std::string& name) {
        fs::path dir = fs::temp_directory_path() /
                       ("noughts_screens_" + name + "_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        return dir;
    }
};

TEST_F(Progress, SurvivesARestart) {
    const fs::path dir = FreshDir("restart");
    Start(On(dir));
    WinLevelOneThreeTimes();
    h.reset();
    ExpectLevelTwoOpenAndThreeWinsOnLevelOne(dir);
    h.reset();
    fs::remove_all(dir);
}

// The child side of the kill test, run in a process of its own by the test below; skipped in
// every other run.
TEST_F(Progress, ChildWinsLevelOneThreeTimesThenWaitsToBeKilled) {
    const char* dir = std::getenv(kChildDirVariable);
    if (dir == nullptr) {
        GTEST_SKIP() << "runs only as the child of SurvivesAKill";
    }
    Start(On(dir));
    WinLevelOneThreeTimes();
    std::ofstream(fs::path(dir) / kDoneMarker) << "done\n";
    for (;;) {
        ::pause();
    }
}

TEST_F(Progress, SurvivesAKill) {
    if (std::getenv(kChildDirVariable) != nullptr) {
        GTEST_SKIP() << "this is the child";
    }
    const fs::path dir = FreshDir("kill");
    const std::string exe = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=Progress.ChildWinsLevelOneThreeTimesThenWaitsToBeKilled";
    char* argv[] = {const_cast<char*>(exe.c_str()), filter.data(), nullptr};
    ::setenv(kChildDirVariable, dir.c_str(), 1);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, exe.c_str(), nullptr, nullptr, argv, environ);
    ::unsetenv(kChildDirVariable);
    ASSERT_EQ(spawned, 0);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    bool done = false;
    int status = 0;
    while (!done && std::chrono::steady_clock::now() < deadline) {
        done = fs::exists(dir / kDoneMarker);
        if (!done) {
            ASSERT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the child ended on its own";
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(done) << "the child did not finish its three wins";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    ExpectLevelTwoOpenAndThreeWinsOnLevelOne(dir);
    h.reset();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace noughts::testing
