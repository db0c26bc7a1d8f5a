// The window reopens where it closed, on a real X server (Xvfb) with and without a window
// manager (openbox) that frames it. Skipped where either program is missing.
#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/ResetEngine.h"
#include "engine/backend/sdl/SdlBackend.h"

extern char** environ;

namespace noughts::engine {
namespace {

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        std::string dir =
            dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (access((dir + "/" + program).c_str(), X_OK) == 0) {
            return true;
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return false;
}

// A child process started without a shell, ended (and reaped) with the object.
class Child {
public:
    explicit Child(std::vector<std::string> argv, posix_spawn_file_actions_t* actions = nullptr) {
        std::vector<char*> args;
        for (std::string& a : argv) {
            args.push_back(a.data());
        }
        args.push_back(nullptr);
        if (posix_spawnp(&pid_, args[0], actions, nullptr, args.data(), environ) != 0) {
            pid_ = -1;
        }
    }
    ~Child() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    bool Started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

// Xvfb on a display number it picks itself (-displayfd), answered through a pipe.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        // -noreset: the server would otherwise start over when its last client goes (the
        // window between two starts) and refuse the next one for a moment.
        server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0",
                                                 "1280x1024x24", "-nolisten", "tcp", "-noreset"},
                        &actions);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(fds[0]);
        if (!number.empty()) {
            name_ = ":" + number;
        }
    }
    const std::string& name() const { return name_; }

private:
    std::optional<Child> server_;
    std::string name_;
};

struct PlaceCase {
    const char* name;
    bool windowManager;
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowPlaceTest : public ::testing::TestWithParam<PlaceCase> {
protected:
    void SetUp() override {
        if (!OnPath("Xvfb") || (GetParam().windowManager && !OnPath("openbox"))) {
            GTEST_SKIP() << "Xvfb or openbox is not installed";
        }
        display_.emplace();
        if (display_->name().empty()) {
            GTEST_SKIP() << "Xvfb did not start";
        }
        setenv("DISPLAY", display_->name().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        if (GetParam().windowManager) {
            wm_.emplace(std::vector<std::string>{"openbox", "--sm-disable"});
            std::this_thread::sleep_for(std::chrono::seconds(1));  // managing the screen by then
        }
        ResetEngine();
    }
    void TearDown() override {
        ResetEngine();
        wm_.reset();
        display_.reset();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }

    // Opens the window at `at`, lets the window manager frame and place it, and answers the
    // geometry the game would keep when it closes.
    WindowGeometry OpenAndClose(const WindowGeometry& at) {
        SdlBackend window;
        if (auto error = window.Open("place", at)) {
            ADD_FAILURE() << *error;
            return {};
        }
        // At least half a second for the window manager to map, frame and place it, then until
        // the place has held for a while.
        WindowGeometry last = window.Geometry();
        int steady = 0;
        for (int i = 0; i < 400 && (i < 50 || steady < 20); ++i) {
            window.Frame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            WindowGeometry now = window.Geometry();
            steady = now.x == last.x && now.y == last.y ? steady + 1 : 0;
            last = now;
        }
        return last;
    }

    std::optional<VirtualDisplay> display_;
    std::optional<Child> wm_;
};

TEST_P(WindowPlaceTest, TheWindowReopensWhereItClosed) {
    WindowGeometry kept = OpenAndClose({400, 700, true, 301, 120});
    ASSERT_TRUE(kept.placed);
    for (int start = 0; start < 3; ++start) {
        WindowGeometry next = OpenAndClose(kept);
        EXPECT_EQ(next.x, kept.x) << "start " << start;
        EXPECT_EQ(next.y, kept.y) << "start " << start;
        EXPECT_EQ(next.width, kept.width);
        EXPECT_EQ(next.height, kept.height);
        kept = next;
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, WindowPlaceTest,
                         ::testing::Values(PlaceCase{"NoWindowManager", false},
                                           PlaceCase{"Openbox", true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace noughts::engine
