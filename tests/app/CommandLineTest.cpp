#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "TempDir.h"

namespace noughts::app {
namespace {

namespace fs = std::filesystem;

// Input the game cannot honour ends the run with one line on stderr and a non-zero exit, instead
// of a run that does nothing, runs forever or writes nothing while saying it did.
struct BadRun {
    const char* name;
    std::string arguments;  // after the executable; {dir} is a fresh directory, {file} a file in it
    const char* says;       // a part of what stderr says
    // Refused while the command line is read: exit status 2 and one line.
    bool byTheParser = false;
};

void PrintTo(const BadRun& r, std::ostream* os) {
    *os << r.name;
}

// Runs `command` through the shell with a time limit (a run that would never end fails the
// test instead of hanging it), stderr to `err`; answers the exit code and stderr.
std::pair<int, std::string> RunLimited(const std::string& command, const fs::path& err) {
    int status = std::system(("timeout 60 " + command + " >/dev/null 2>" + err.string()).c_str());
    std::ifstream in(err);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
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
        std::ofstream(dir_ / "gomoku.sgf") << "(;GM[4]FF[4]SZ[15];B[hh];W[hi])";
        std::ofstream(dir_ / "no-fonts.conf")
            << "<?xml version=\"1.0\"?><fontconfig></fontconfig>\n";
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::pair<int, std::string> Run(std::string arguments) {
        for (auto [key, value] : {std::pair{std::string("{dir}"), dir_.string()},
                                  std::pair{std::string("{file}"), (dir_ / "file").string()}}) {
            for (size_t at; (at = arguments.find(key)) != std::string::npos;) {
                arguments.replace(at, key.size(), value);
            }
        }
        return RunLimited(arguments, dir_ / "stderr.txt");
    }
    fs::path dir_;
};

TEST_P(CommandLineTest, EndsWithAnErrorLineAndANonZeroExit) {
    auto [rc, err] = Run(GetParam().arguments);
    EXPECT_NE(rc, 0) << err;
    EXPECT_NE(rc, 124) << "the run did not end by itself";
    EXPECT_NE(err.find(GetParam().says), std::string::npos) << err;
    if (GetParam().byTheParser) {
        EXPECT_EQ(rc, 2) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

const std::string kExe = NOUGHTS_EXE;
const std::string kPlay = kExe + " play --headless --fast --data-dir {dir}/data";

INSTANTIATE_TEST_SUITE_P(
    Inputs, CommandLineTest,
    ::testing::Values(
        BadRun{"ScriptIsADirectory", kPlay + " --script {dir}", "is not a readable file"},
        BadRun{"NegativeFrames", kPlay + " --frames -5",
               "--frames: wants a whole number from 0 to 2147483647, not '-5'", true},
        BadRun{"FramesBeyondTheirType", kPlay + " --frames 99999999999", "--frames", true},
        BadRun{"UnplayableLevel", kPlay + " --level 3,5,1,2", "cannot be played"},
        BadRun{"GradeBeyondMaster", kPlay + " --level 9,5,5,2", "cannot be played"},
        BadRun{"DataDirIsAFile", kExe + " play --headless --fast --data-dir {file} --frames 1",
               "--data-dir"},
        BadRun{"NegativeSeed", kPlay + " --seed -1",
               "--seed: wants a whole number from 0 to 18446744073709551615", true},
        BadRun{"SeedBeyond64Bits", kPlay + " --seed 18446744073709551616 --frames 1",
               "not '18446744073709551616'", true},
        BadRun{"EmptyDataDir", kExe + " play --headless --fast --data-dir '' --frames 1",
               "--data-dir", true},
        BadRun{"EmptyScript", kPlay + " --script ''", "--script", true},
        BadRun{"EmptyScreenshot", kPlay + " --frames 1 --screenshot ''", "--screenshot", true},
        BadRun{"EmptyLevel", kPlay + " --frames 1 --level ''", "--level", true},
        BadRun{"EmptyPromoUrl", kPlay + " --frames 1 --promo-url ''", "--promo-url", true},
        BadRun{"FtpPromoUrl", kPlay + " --frames 1 --promo-url ftp://127.0.0.1/", "--promo-url",
               true},
        BadRun{"PromoUrlWithABrokenHost", kPlay + " --frames 1 --promo-url 'http://[::1/'",
               "--promo-url", true},
        BadRun{"HugeWindow",
               kExe + " play --data-dir {dir}/data --window-size 99999999999x5 --frames 1",
               "--window-size", true},
        BadRun{"UnknownOption", kPlay + " --frames 1 --colour red", "--colour", true},
        BadRun{"HugeHeadlessPicture", kPlay + " --window-size 10000x640 --frames 1",
               "larger than 8192 on a side"},
        BadRun{"ScreenshotToAFullDevice", kPlay + " --frames 1 --screenshot /dev/full",
               "cannot write /dev/full"},
        BadRun{"EndlessWait", kPlay + " --script {dir}/long-wait.txt", "a script may ask for"},
        BadRun{"ClockOverflowingPause", kPlay + " --script {dir}/long-pause.txt",
               "a script may ask for"},
        BadRun{"EndlessFrames", kPlay + " --script {dir}/many-frames.txt", "a script may ask for"},
        BadRun{"ReviewOfNoRecord", kExe + " review {file}", "not an SGF record"},
        BadRun{"ReviewOfAMissingFile", kExe + " review {dir}/none.sgf", "cannot open"},
        BadRun{"ReviewOfADirectory", kExe + " review {dir}", "noughts review: "},
        // A record to open on the review screen is read before the game starts.
        BadRun{"PlayReviewOfNoRecord", kPlay + " --review {file}", "--review", true},
        BadRun{"PlayReviewOfAMissingFile", kPlay + " --review {dir}/none.sgf", "cannot open", true},
        BadRun{"PlayReviewOfABoardNotPlayed", kPlay + " --review {dir}/gomoku.sgf",
               "which the game does not play", true},
        BadRun{"PlayReviewAndALevel", kPlay + " --review {dir}/gomoku.sgf --level 3,3,1,1",
               "--review", true},
        BadRun{"ArenaOfNoGames", kExe + " arena --size 3 --link 3 --o easy --x easy --games 0",
               "--games: wants a whole number from 1 to 2147483647", true},
        BadRun{"NoFontAnywhere", "env FONTCONFIG_FILE={dir}/no-fonts.conf " + kPlay + " --frames 1",
               "no usable font"},
        BadRun{"DeadDisplay",
               "env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=:97 " + kExe +
                   " play --data-dir {dir}/data",
               "no display"},
        // Without a subcommand the game plays: here, as play does, it finds no display.
        BadRun{"NoSubcommandPlays",
               "env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY -u DISPLAY XDG_DATA_HOME={dir} " + kExe,
               "no display to open a window on"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace noughts::app

namespace noughts::app {
namespace {

// What --version prints goes into bug reports: the version and the revision it was built from.
TEST(VersionTest, NamesTheVersionAndTheSourceRevision) {
    const std::string command = std::string(NOUGHTS_EXE) + " --version";
    FILE* out = ::popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::array<char, 256> line{};
    const bool read = std::fgets(line.data(), line.size(), out) != nullptr;
    const int status = ::pclose(out);
    ASSERT_TRUE(read);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string text(line.data());
    EXPECT_EQ(text.rfind("noughts " NOUGHTS_VERSION " (source revision ", 0), 0u) << text;
    EXPECT_EQ(text.find("revision )"), std::string::npos) << text;
}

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

namespace noughts::app {
namespace {

// A run that could not save what it changed ends with a status of its own and says how many
// changes it lost, headless and in the window alike.
class LostChangesTest : public ::testing::TestWithParam<const char*> {
protected:
    noughts::testing::TempDir dir_;
};

TEST_P(LostChangesTest, ADiskFullMidRunEndsWithTheLostChangesStatus) {
    // Six two-player matches: the store commits after every one of them.
    std::ofstream script(dir_ / "matches.txt");
    script << "wait 0.5\n";
    for (int match = 0; match < 6; ++match) {
        for (int move = 0; move < 9; ++move) {
            script << "play-any\n";
        }
        script << "wait 1.5\nkey N\nwait 0.5\n";
    }
    script.close();
    // No file may grow past 32 KiB: the store opens (its shared-memory index is exactly that
    // large) and its first commits fit, then its journal runs into the limit as a full disk
    // would. The shell ignores the signal the limit raises, and the game inherits that.
    const std::string command =
        "env SDL_VIDEODRIVER=offscreen SDL_VIDEO_EGL_DRIVER=no-egl-for-tests sh -c \"trap '' "
        "XFSZ; ulimit -f 64; exec " +
        std::string(NOUGHTS_EXE) + " play " + GetParam() + " --fast --level 3,3,1,1 --data-dir " +
        (dir_ / "data").string() + " --script " + (dir_ / "matches.txt").string() + "\"";
    auto [rc, err] = RunLimited(command, dir_ / "stderr.txt");
    if (err.find("no display") != std::string::npos) {
        GTEST_SKIP() << err;
    }
    EXPECT_EQ(rc, 3) << err;
    EXPECT_NE(err.find("Prefs: cannot save"), std::string::npos)
        << "the store should have opened and failed later, mid-run: " << err;
    EXPECT_NE(err.find("settings changes could not be saved and are lost"), std::string::npos)
        << err;
}

INSTANTIATE_TEST_SUITE_P(Runs, LostChangesTest, ::testing::Values("--headless", ""),
                         [](const auto& testCase) {
                             return std::string(*testCase.param != '\0' ? "Headless" : "Window");
                         });

}  // namespace
}  // namespace noughts::app
