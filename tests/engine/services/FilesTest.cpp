/*
 * Checks where the data directory lies, how it is created and how its lock keeps other processes
 * out. Calls that can fail return an optional error text, so an empty result means success. The
 * lock tests fork real child processes that report through a pipe, since locking again within one
 * process succeeds and proves nothing about a second one.
 */
#include "engine/services/Files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "TempDir.h"

namespace noughts::engine {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    // The lock belongs to the process and not to the fixture. It is released here, before the
    // member below is destroyed with its directory.
    void TearDown() override { Files::UnlockDataDir(); }
    noughts::testing::TempDir dir_;
    // Initialised from `dir_`, so it must stay declared after it.
    const fs::path root_ = dir_.path();
};

TEST_F(FilesTest, DefaultFollowsXdgDataHome) {
    ::setenv("XDG_DATA_HOME", root_.c_str(), 1);
    EXPECT_EQ(Files::DefaultDataDir(), root_ / "noughts");
    ::setenv("XDG_DATA_HOME", "", 1);
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(Files::DefaultDataDir(), fs::path("/home/player/.local/share/noughts"));
}

TEST_F(FilesTest, OverrideIsCreatedWhenMissing) {
    // Two missing levels, so parents have to be created as well.
    auto dir = root_ / "a" / "b";
    EXPECT_FALSE(Files::SetDataDir(dir).has_value());
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(Files::DataDir(), dir);
}

TEST_F(FilesTest, AFileInThePlaceOfTheDirectoryIsReported) {
    fs::create_directories(root_);
    std::ofstream(root_ / "taken") << "x";
    auto error = Files::SetDataDir(root_ / "taken");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("cannot create the data directory"), std::string::npos);
}

// What a second process gets when it tries to lock the data directory: empty on success.
std::string LockFromAnotherProcess() {
    int fds[2];
    if (pipe(fds) != 0) {
        return "cannot make a pipe";
    }
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        Files::UnlockDataDir();  // the copy inherited from the parent is not this process's own
        // Success becomes an empty text, which reaches the parent as an end of file with no bytes
        // before it.
        std::string answer = Files::LockDataDir().value_or("");
        // _exit leaves at once, without running the test program's exit handlers a second time in
        // the child.
        _exit(write(fds[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size())
                  ? 0
                  : 1);
    }
    // The parent must close its own write end: while any copy is open, read would go on waiting
    // and not report the end.
    close(fds[1]);
    std::string answer;
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) {
        answer.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    waitpid(child, nullptr, 0);
    return answer;
}

TEST_F(FilesTest, DataDirLockKeepsOutASecondProcessUntilReleased) {
    ASSERT_FALSE(Files::SetDataDir(root_).has_value());
    ASSERT_FALSE(Files::LockDataDir().has_value());
    EXPECT_FALSE(Files::LockDataDir().has_value()) << "locking again keeps the lock";
    EXPECT_EQ(LockFromAnotherProcess(), "another game uses the data directory " + root_.string());
    Files::UnlockDataDir();
    EXPECT_EQ(LockFromAnotherProcess(), "");
}

TEST_F(FilesTest, DataDirLockEndsWithTheProcessThatHeldIt) {
    ASSERT_FALSE(Files::SetDataDir(root_).has_value());
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        close(ready[0]);
        // Tells the parent that the attempt is over, so the parent does not try the lock before
        // the child has it.
        char ok = Files::LockDataDir().has_value() ? 'n' : 'y';
        if (write(ready[1], &ok, 1) != 1) {
            _exit(1);
        }
        // Keeps the child alive, and the lock with it, until the parent kills it.
        pause();
        _exit(0);
    }
    close(ready[1]);
    // Waiting after the kill makes sure the process is really gone before the lock is tried again.
    auto endHolder = [holder] {
        kill(holder, SIGKILL);
        waitpid(holder, nullptr, 0);
    };
    char ok = 'n';
    const bool heard = read(ready[0], &ok, 1) == 1;
    close(ready[0]);
    if (!heard || ok != 'y') {
        endHolder();
        FAIL() << "the holding process could not lock the directory";
    }

    // Only stored here and checked after the child has ended: a failing ASSERT returns at once and
    // would leave the child paused.
    std::optional<std::string> whileHeld = Files::LockDataDir();
    endHolder();
    ASSERT_TRUE(whileHeld.has_value());
    EXPECT_NE(whileHeld->find("another game uses the data directory"), std::string::npos);
    EXPECT_FALSE(Files::LockDataDir().has_value()) << "the killed holder's lock is gone";
}

}  // namespace
}  // namespace noughts::engine
