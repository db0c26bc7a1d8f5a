/*
 * Kills a process with SIGKILL while it commits a rising counter, then opens the store again and
 * checks that no value reported as committed is gone. The forked child reports through a pipe; the
 * parent drains the pipe once the child is dead and compares the last report with the stored
 * value. The rounds share one store file, so each child counts on from what the one before it
 * left.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include "TempDir.h"
#include "engine/store/Prefs.h"

namespace noughts::engine {
namespace {

// Runs in the forked child: counts up from the stored value, committing each step and then
// reporting it through the pipe, until it is killed.
[[noreturn]] void CountForever(const std::filesystem::path& path, int reportFd) {
    Prefs prefs(path);
    std::string stored = prefs.GetString("counter");
    int64_t n = stored.empty() ? 0 : std::stoll(stored);
    for (;;) {
        ++n;
        prefs.SetString("counter", std::to_string(n));
        // Reporting must follow the commit: the other way round, a kill between the two would
        // report a value that was never stored. A failed commit is not reported, and the count
        // goes on.
        if (prefs.Commit()) {
            if (write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) {
                _exit(3);
            }
        }
    }
}

// The newest value the child reported before it died, or `previous` when it reported none.
int64_t LastReported(int readFd, int64_t previous) {
    int64_t value = 0;
    int64_t last = previous;
    while (read(readFd, &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
        last = value;
    }
    return last;
}

TEST(PrefsDurabilityTest, EveryCommitReportedBeforeSigkillSurvives) {
    testing::TempDir dir;
    const std::filesystem::path path = dir.path() / Prefs::kFileName;
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delayMs(1, 40);
    int64_t committed = 0;

    for (int round = 0; round < 40; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            CountForever(path, fds[1]);
        }
        // While the parent held a write end of its own, the reads in LastReported would never meet
        // the end of the pipe and would block.
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the counting child ended on its own, round " << round;
        committed = LastReported(fds[0], committed);
        close(fds[0]);

        Prefs reopened(path);
        ASSERT_TRUE(reopened.IsPersistent()) << "round " << round;
        std::string stored = reopened.GetString("counter");
        int64_t value = stored.empty() ? 0 : std::stoll(stored);
        // The store may be ahead of the reports: a child killed after committing 58 but before
        // writing it leaves 57 as the last report and 58 in the file.
        ASSERT_GE(value, committed) << "round " << round;
        committed = value;
    }
    EXPECT_GT(committed, 0) << "no commit was ever reported";
}

}  // namespace
}  // namespace noughts::engine
