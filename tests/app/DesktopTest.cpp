#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <sstream>

#include "TempDir.h"
#include "app/headless/Harness.h"
#include "app/headless/ScriptRunner.h"
#include "app/scene/AppSetup.h"
#include "engine/backend/Application.h"
#include "engine/core/Scene.h"
#include "engine/store/Prefs.h"

namespace noughts::app {
namespace {

// The whole game in the window on SDL's offscreen driver, on the fixed step: presses and keys go
// through SDL's event queue as a player's would. Each test has a data directory of its own.
class DesktopTest : public ::testing::Test {
protected:
    void Open(PlayOptions options = Harness::DefaultOptions()) {
        options.dataDir = dataDir_.path();
        // The offscreen driver loads the system's EGL library, which leaks at exit and fails
        // the leak checker; the window draws with the software renderer and needs no EGL.
        setenv("SDL_VIDEO_EGL_DRIVER", "no-egl-for-tests", 0);
        HarnessSettings settings;
        settings.window = engine::WindowGeometry{450, 800};
        h = std::make_unique<Harness>(options, settings);
        if (h->Window() == nullptr) {
            GTEST_SKIP() << "no window here: " << h->OpenError();
        }
        h->Advance(1.0);
    }
    int64_t Drawn() { return h->Window()->framesDrawn(); }
    // Frames until nothing is scheduled any more (at most two seconds of them).
    void Settle() {
        for (int i = 0; i < 120 && (engine::Scene::NextWake().nextFrame ||
                                    h->Window()->framesDrawn() != lastDrawn_);
             ++i) {
            lastDrawn_ = h->Window()->framesDrawn();
            h->Frames(1);
        }
    }
    noughts::testing::TempDir dataDir_;  // outlives the harness
    std::unique_ptr<Harness> h;

private:
    int64_t lastDrawn_ = -1;
};

struct StillScreen {
    const char* name;
    const char* level;  // a match to start with, or none
    const char* open;   // a view to press first, or none
};

void PrintTo(const StillScreen& s, std::ostream* os) {
    *os << s.name << ": level " << (s.level != nullptr ? s.level : "none") << ", pressed "
        << (s.open != nullptr ? s.open : "nothing");
}

class StillScreenTest : public DesktopTest, public ::testing::WithParamInterface<StillScreen> {};

// A screen where nothing moves draws no frame and schedules none; the animation that opens a
// dialog draws every one of its frames.
TEST_P(StillScreenTest, DrawsNothingOnceSettledAndEveryFrameWhileMoving) {
    PlayOptions o = Harness::DefaultOptions();
    if (GetParam().level != nullptr) {
        o.level = ParseLevelOption(GetParam().level);
    }
    Open(o);
    if (GetParam().open != nullptr) {
        ASSERT_TRUE(h->Click(GetParam().open)) << h->LastError();
        int64_t before = Drawn();
        h->Frames(10);
        EXPECT_EQ(Drawn(), before + 10) << "the opening animation draws every frame";
    }
    h->Advance(2.0);  // the computer's first move, if it has one, is made by now
    Settle();
    int64_t settled = Drawn();
    EXPECT_FALSE(engine::Scene::NextWake().nextFrame);
    h->Frames(120);
    EXPECT_EQ(Drawn(), settled) << "a still screen draws nothing";
}

INSTANTIATE_TEST_SUITE_P(Window, StillScreenTest,
                         ::testing::Values(StillScreen{"Menu", nullptr, nullptr},
                                           StillScreen{"Match", "5,4,1,2", nullptr},
                                           StillScreen{"Dialog", nullptr, "UIMenu/OnePlayer"},
                                           StillScreen{"DialogOverMatch", "5,4,1,2",
                                                       "UIGame/Options"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// While a hint is searched the match screen looks for it every frame; once it is shown, the
// screen is still again.
TEST_F(DesktopTest, AShownHintLeavesTheScreenStill) {
    PlayOptions o = Harness::DefaultOptions();
    o.level = ParseLevelOption("7,4,1,1");
    Open(o);
    ASSERT_TRUE(h->Click("UIGame/Hint")) << h->LastError();
    h->Advance(1.0);  // past the wait of a fixed step: the hint is shown by now
    EXPECT_EQ(h->Text("UIGame/mHintTxt"), "builds toward a line");
    Settle();
    const int64_t settled = Drawn();
    EXPECT_FALSE(engine::Scene::NextWake().nextFrame);
    h->Frames(120);
    EXPECT_EQ(Drawn(), settled) << "a still screen draws nothing";
}

// Leave on the quit prompt, reached with Escape, ends the application with its stores committed,
// and a script that does it ends there with success.
TEST_F(DesktopTest, LeaveOnTheQuitPromptEndsTheApplication) {
    Open();
    std::istringstream script(
        "back\nwait 0.6\nexpect-active UIQuitWindow\nclick UIQuitWindow/uiExitBtn\n"
        "wait 0.6\nexpect-active NothingAfterTheQuit\n");
    std::ostringstream errors;
    EXPECT_EQ(ScriptRunner(*h).Run(script, errors), 0) << errors.str();
    EXPECT_TRUE(h->QuitRequested());
    EXPECT_TRUE(h->LogContains("script: the application quit at line 4"));
    EXPECT_TRUE(engine::Prefs::Default().IsPersistent());
}

// The window's size and place are kept in the settings and come back at the next start; a
// broken stored text is ignored with a warning.
TEST_F(DesktopTest, TheWindowPlaceIsRememberedAndABrokenOneIgnored) {
    Open();
    engine::WindowGeometry g{500, 900, true, 40, 60};
    AppSetup::RememberWindow(g);
    auto back = AppSetup::RememberedWindow();
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 500);
    EXPECT_EQ(back->height, 900);
    EXPECT_EQ(back->x, 40);
    EXPECT_EQ(back->y, 60);
    for (const char* broken : {"500,900", "a,b,c,d", "0,0,-5,900", "1,2,3,4,5"}) {
        engine::Prefs::Default().SetString("window.geometry", broken);
        EXPECT_FALSE(AppSetup::RememberedWindow().has_value()) << broken;
    }
    EXPECT_TRUE(h->LogContains("is not x,y,width,height"));
}

}  // namespace
}  // namespace noughts::app
