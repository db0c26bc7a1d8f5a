#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace noughts::app {
namespace {

namespace fs = std::filesystem;

// Input the game cannot honour ends the run with one line on stderr and a non-zero exit, instead
// of a run that does nothing, runs forever or writes nothing while saying it did.
struct BadRun {
    const char* name;
    std::string arguments;  // after the executable; {dir} is a fresh directory, {file} a file in it
    const char* says;       // a part of what stderr says
};

void PrintTo(const BadRun& r, std::ostream* os) {
    *os << r.name;
}

class CommandLineTest : public ::testing::TestWithParam<BadRun> {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("noughts-cli-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "file") << "not a directory";
        std::ofstream(dir_ / "long-wait.txt") << "wait 1e300\n";
        std::ofstream(dir_ / "long-pause.txt") << "pause 9.2e9\n";
        std::ofstream(dir_ / "many-frames.txt") << "frames 1000000004\n";
        std::ofstream(dir_ / "no-fonts.conf")
            << "<?xml version=\"1.0\"?><fontconfig></fontconfig>\n";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the command with a time limit (a run that would never end fails the test instead of
    // hanging it); answers the exit code and stderr.
    std::pair<int, std::string> Run(std::string arguments) {
        for (auto [key, value] : {std::pair{std::string("{dir}"), dir_.string()},
                                  std::pair{std::string("{file}"), (dir_ / "file").string()}}) {
            for (size_t at; (at = arguments.find(key)) != std::string::npos;) {
                arguments.replace(at, key.size(), value);
            }
        }
        const fs::path err = dir_ / "stderr.txt";
        std::string command = "timeout 60 " + arguments + " >/dev/null 2>" + err.string();
        int status = std::system(command.c_str());
        std::ifstream in(err);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
    }
    fs::path dir_;
};

TEST_P(CommandLineTest, EndsWithAnErrorLineAndANonZeroExit) {
    auto [rc, err] = Run(GetParam().arguments);
    EXPECT_NE(rc, 0) << err;
    EXPECT_NE(rc, 124) << "the run did not end by itself";
    EXPECT_NE(err.find(GetParam().says), std::string::npos) << err;
}

const std::string kExe = NOUGHTS_EXE;
const std::string kPlay = kExe + " play --headless --fast --data-dir {dir}/data";

INSTANTIATE_TEST_SUITE_P(
    Inputs, CommandLineTest,
    ::testing::Values(
        BadRun{"ScriptIsADirectory", kPlay + " --script {dir}", "is not a readable file"},
        BadRun{"NegativeFrames", kPlay + " --frames -5", "--frames"},
        BadRun{"UnplayableLevel", kPlay + " --level 3,5,1,2", "cannot be played"},
        BadRun{"GradeBeyondMaster", kPlay + " --level 9,5,5,2", "cannot be played"},
        BadRun{"DataDirIsAFile", kExe + " play --headless --fast --data-dir {file} --frames 1",
               "--data-dir"},
        BadRun{"NegativeSeed", kPlay + " --seed -1", "--seed"},
        BadRun{"HugeHeadlessPicture", kPlay + " --window-size 100000x640 --frames 1",
               "larger than 8192 on a side"},
        BadRun{"ScreenshotToAFullDevice", kPlay + " --frames 1 --screenshot /dev/full",
               "cannot write /dev/full"},
        BadRun{"EndlessWait", kPlay + " --script {dir}/long-wait.txt", "a script may ask for"},
        BadRun{"ClockOverflowingPause", kPlay + " --script {dir}/long-pause.txt",
               "a script may ask for"},
        BadRun{"EndlessFrames", kPlay + " --script {dir}/many-frames.txt", "a script may ask for"},
        BadRun{"ArenaOfNoGames", kExe + " arena --size 3 --link 3 --o easy --x easy --games 0",
               "--games"},
        BadRun{"NoFontAnywhere", "env FONTCONFIG_FILE={dir}/no-fonts.conf " + kPlay + " --frames 1",
               "no usable font"},
        BadRun{"DeadDisplay",
               "env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=:97 " + kExe +
                   " play --data-dir {dir}/data",
               "no display"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace noughts::app

namespace noughts::app {
namespace {

// Two games on one data directory would each write their whole cached records over the other's:
// the second says so and stops before it touches anything.
TEST(DataDirLockTest, ASecondGameOnTheSameDataDirectoryStopsAtOnce) {
    const fs::path dir = fs::temp_directory_path() / ("noughts-lock-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "hold.txt") << "wait 4\n";  // on the clock: the first game runs 4 s
    const std::string exe = NOUGHTS_EXE;
    const std::string play = exe + " play --headless --data-dir " + (dir / "data").string();
    const std::string command = "sh -c '" + play + " --script " + (dir / "hold.txt").string() +
                                " >/dev/null 2>&1 & sleep 1.5; " + play +
                                " --fast --frames 1 >/dev/null 2>" + (dir / "err.txt").string() +
                                "; echo $? >" + (dir / "rc.txt").string() + "; wait'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream rcIn(dir / "rc.txt");
    int rc = -1;
    rcIn >> rc;
    std::ifstream errIn(dir / "err.txt");
    std::string err((std::istreambuf_iterator<char>(errIn)), std::istreambuf_iterator<char>());
    EXPECT_NE(rc, 0) << err;
    EXPECT_NE(err.find("noughts: "), std::string::npos) << err;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace noughts::app
