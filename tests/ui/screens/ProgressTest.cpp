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

#include "ProgressChild.h"
#include "ScreensFixture.h"
#include "data/DataLevels.h"

extern char** environ;

namespace noughts::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDoneMarker = "three_wins_done";

class Progress : public ScreensTest {
protected:
    void SetUp() override {}  // each test starts its runs itself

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

    // What a player sees on the level select of a run that starts with `options`.
    void ExpectLevelTwoOpenAndThreeWinsOnLevelOne(const app::PlayOptions& options) {
        Start(options);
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
};

TEST_F(Progress, SurvivesARestart) {
    Start(Options());
    WinLevelOneThreeTimes();
    h.reset();
    ExpectLevelTwoOpenAndThreeWinsOnLevelOne(Options());
}

// The parent side: this executable started again as the child (RunProgressChild), which wins
// three times on this test's data directory and is killed once it says so.
TEST_F(Progress, SurvivesAKill) {
    const app::PlayOptions options = Options();
    const std::string exe = fs::read_symlink("/proc/self/exe").string();
    char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
    ::setenv(kProgressChildDirVariable, options.dataDir.c_str(), 1);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, exe.c_str(), nullptr, nullptr, argv, environ);
    ::unsetenv(kProgressChildDirVariable);
    ASSERT_EQ(spawned, 0);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    bool done = false;
    int status = 0;
    while (!done && std::chrono::steady_clock::now() < deadline) {
        done = fs::exists(options.dataDir / kDoneMarker);
        if (!done) {
            ASSERT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the child ended on its own";
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(done) << "the child did not finish its three wins";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    ExpectLevelTwoOpenAndThreeWinsOnLevelOne(options);
}

// The fixture's steps, run outside any test in the child process.
class ProgressChild final : public Progress {
public:
    int Run(const fs::path& dir) {
        Start(On(dir));
        WinLevelOneThreeTimes();
        if (HasFailure()) {
            return 1;
        }
        std::ofstream(dir / kDoneMarker) << "done\n";
        for (;;) {
            ::pause();
        }
    }

private:
    void TestBody() override {}
};

}  // namespace

int RunProgressChild(const char* dataDir) {
    ProgressChild child;
    return child.Run(dataDir);
}

}  // namespace noughts::testing
