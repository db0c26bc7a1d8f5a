/*
 * Drives the headless harness over a small scene built for tests and checks the behaviour that
 * scripts and other tests lean on: clicks that pass through hit testing, stepped game time, pause,
 * back, restart, screenshots and the data directory. The fixture gives each test a new harness on
 * a directory of its own, so a test starts with UILevel closed and the counter at 0. Results are
 * read back from view state, label texts and the log lines written by the scene's listeners.
 */
#include "app/headless/Harness.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <fstream>
#include <ostream>

#include "CaseNames.h"
#include "TempDir.h"
#include "TestScene.h"
#include "engine/core/Time.h"

namespace noughts::app::testing {
namespace {

HarnessSettings TestSettings() {
    HarnessSettings s;
    s.buildScene = BuildTestScene;
    return s;
}

// The harness's defaults on `dir`.
PlayOptions On(const noughts::testing::TempDir& dir) {
    PlayOptions o = Harness::DefaultOptions();
    o.dataDir = dir.path();
    return o;
}

class HarnessTest : public ::testing::Test {
protected:
    noughts::testing::TempDir dir_;  // outlives the harness
    // Must stay declared after dir_: members are built in declaration order and this initializer
    // already reads dir_'s path.
    Harness h{On(dir_), TestSettings()};
};

TEST_F(HarnessTest, ClicksReachButtonsThroughTheHitTest) {
    EXPECT_FALSE(h.IsActive("UILevel"));
    ASSERT_TRUE(h.Click("UIMenu/Levels")) << h.LastError();
    EXPECT_TRUE(h.IsActive("UILevel"));
    EXPECT_TRUE(h.LogContains("Levels pressed"));
    EXPECT_EQ(h.Text("UIMenu/mCount"), "1");
    EXPECT_EQ(h.Text("UILevel/mTitle"), "Levels");
    EXPECT_EQ(h.Text("Levels"), "Levels") << "a button's text is its label's";
}

struct RefusedClick {
    const char* path;
    const char* why;
};

void PrintTo(const RefusedClick& c, std::ostream* os) {
    *os << c.path << ": \"" << c.why << "\"";
}

class RefusedClickTest : public HarnessTest, public ::testing::WithParamInterface<RefusedClick> {};

TEST_P(RefusedClickTest, SaysWhyAPressDidNotReachTheView) {
    EXPECT_FALSE(h.Click(GetParam().path));
    EXPECT_NE(h.LastError().find(GetParam().why), std::string::npos) << h.LastError();
    // Levels and Covered both log a line with "pressed", so its absence shows that neither
    // listener ran, not merely that Click returned false.
    EXPECT_FALSE(h.LogContains("pressed"));
}

// UILevel/mTitle exists but its parent starts inactive, while UIMenu/Missing does not exist at
// all; both are refused with the same reason.
INSTANTIATE_TEST_SUITE_P(Refusals, RefusedClickTest,
                         ::testing::Values(RefusedClick{"UIMenu/Covered",
                                                        "lands on Canvas/UIMenu/Cover"},
                                           RefusedClick{"UIMenu/Disabled", "not interactable"},
                                           RefusedClick{"UILevel/mTitle", "no active view"},
                                           RefusedClick{"UIMenu/Missing", "no active view"}),
                         [](const ::testing::TestParamInfo<RefusedClick>& testCase) {
                             return noughts::testing::CaseName(testCase.param.path);
                         });

// The scene has four cells: two plays fill 0 and 1, two more fill 2 and 3, and the fifth has
// nowhere to go.
TEST_F(HarnessTest, PlayAnyTakesTheFirstEmptyCell) {
    ASSERT_TRUE(h.PlayAny()) << h.LastError();
    ASSERT_TRUE(h.PlayAny()) << h.LastError();
    EXPECT_TRUE(h.LogContains("cell 0"));
    EXPECT_TRUE(h.LogContains("cell 1"));
    EXPECT_TRUE(h.IsActive("Cell1/Opieces"));
    EXPECT_FALSE(h.IsActive("Cell2/Opieces"));
    ASSERT_TRUE(h.PlayAny());
    ASSERT_TRUE(h.PlayAny());
    EXPECT_FALSE(h.PlayAny()) << "a full board";
}

TEST_F(HarnessTest, PauseTellsComponentsAndMovesTheClockOn) {
    auto before = engine::Time::Now();
    h.Pause(90);
    EXPECT_TRUE(h.LogContains("paused True"));
    EXPECT_TRUE(h.LogContains("paused False"));
    // A lower bound only, so time that passes besides the pause cannot fail the test.
    EXPECT_GE(engine::Time::Now() - before, std::chrono::seconds(90));
}

TEST_F(HarnessTest, AdvanceRunsWholeFramesOfGameTime) {
    double t0 = engine::Time::time();
    h.Advance(0.5);
    EXPECT_NEAR(engine::Time::time() - t0, 0.5, 1e-9);
    h.Frames(3);
    // Three frames add 0.05 s, a step of 1/60 s; the half second before them was 30 such frames.
    EXPECT_NEAR(engine::Time::time() - t0, 0.55, 1e-9);
}

TEST_F(HarnessTest, BackGoesToTheScreensWhenTheGameHandlesIt) {
    ASSERT_TRUE(h.Click("Levels"));
    h.Back();
    EXPECT_FALSE(h.IsActive("UILevel"));
    EXPECT_FALSE(h.QuitRequested()) << "the test scene turned quitOnBack off";
}

// The click raises the counter to 1 first, so reading 0 afterwards proves a rebuilt scene, while
// the file written in between proves that the directory was not emptied.
TEST_F(HarnessTest, RestartBuildsTheSceneAgainOnTheSameData) {
    ASSERT_TRUE(h.Click("Levels"));
    std::ofstream(h.DataDir() / "kept.txt") << "x";
    h.Restart();
    EXPECT_FALSE(h.IsActive("UILevel"));
    EXPECT_EQ(h.Text("mCount"), "0");
    EXPECT_TRUE(std::filesystem::exists(h.DataDir() / "kept.txt"));
    EXPECT_TRUE(std::filesystem::exists(h.DataDir() / "noughts.log"));
}

TEST_F(HarnessTest, ScreenshotWritesAPictureOfTheCanvas) {
    auto png = h.DataDir() / "shot.png";
    ASSERT_TRUE(h.Screenshot(png)) << h.LastError();
    SDL_Surface* s = IMG_Load(png.string().c_str());
    // Stops the test on a failed load, because the lines below dereference the surface.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 720);
    EXPECT_EQ(s->h, 1280);
    SDL_FreeSurface(s);
}

// No directory is passed in here, unlike in the fixture. The inner block destroys the harness
// before the last check, and the path is copied out because the harness is gone by then.
TEST(HarnessDataDir, ATemporaryDataDirectoryGoesAwayWithTheHarness) {
    std::filesystem::path dir;
    {
        Harness h(Harness::DefaultOptions(), TestSettings());
        dir = h.DataDir();
        EXPECT_TRUE(std::filesystem::is_directory(dir));
    }
    EXPECT_FALSE(std::filesystem::exists(dir));
}

}  // namespace
}  // namespace noughts::app::testing
