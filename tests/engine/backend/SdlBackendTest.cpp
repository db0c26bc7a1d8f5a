/*
 * Feeds SDL events into a real window backend and checks what the engine makes of them: clicks,
 * pauses, quits, focus, key presses and pointer positions. Events wait in SDL's queue until a
 * frame, or the run loop, takes them, so a test pushes first, then runs a frame, then looks. The
 * scene is one button on a canvas, with a recorder for pauses.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/backend/Application.h"
#include "engine/backend/PauseLog.h"
#include "engine/backend/ResetEngine.h"
#include "engine/backend/sdl/SdlKeys.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Image.h"

namespace noughts::engine {
namespace {

using testing::PauseLog;

// The window on SDL's offscreen driver (the test environment sets it): events are pushed into
// SDL's queue as the window system would deliver them.
class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The offscreen driver loads the system's EGL library, which leaks at exit and fails
        // the leak checker; these tests draw with the software renderer and need no EGL.
        setenv("SDL_VIDEO_EGL_DRIVER", "no-egl-for-tests", 0);
        ResetEngine();
        // A skip here also skips the test body, but TearDown still runs.
        if (auto error = window.Open("test", 360, 640)) {
            GTEST_SKIP() << "no video driver here: " << *error;
        }
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        probe = canvas->AddComponent<PauseLog>();
        GameObject* go = GameObject::Create("Play", canvas);
        // As large as the canvas, whose 720 x 1280 units are twice the 360 x 640 window, so a
        // press anywhere in the window lands on the button.
        go->rectTransform().sizeDelta = {720, 1280};
        go->AddComponent<Image>();
        go->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        window.Frame(0);
    }
    void TearDown() override { ResetEngine(); }
    // SDL copies the event into its queue, so the address of this local parameter need not outlive
    // the call.
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    static SDL_Event Key(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        return e;
    }
    // Takes window pixels counted from the top left, not canvas units.
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    SdlBackend window;
    PauseLog* probe = nullptr;
    int clicks = 0;
};

TEST_F(SdlBackendTest, PressAndReleaseOverAButtonClicksIt) {
    // The centre of the window. Press and release are both queued before the frame, so one frame
    // must handle the pair as a full click.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 180, 320));
    Push(Mouse(SDL_MOUSEBUTTONUP, 180, 320));
    window.Frame(1.0 / 60);
    EXPECT_EQ(clicks, 1);
}

TEST_F(SdlBackendTest, FocusLossPausesOnceAndFocusResumes) {
    // Two events that each mean a pause arrive together, as do two that mean a resume below; the
    // recorder must hear one call for each pair.
    Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(Window(SDL_WINDOWEVENT_MINIMIZED));
    window.Frame(1.0 / 60);
    Push(Window(SDL_WINDOWEVENT_RESTORED));
    Push(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    window.Frame(1.0 / 60);
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));
}

TEST_F(SdlBackendTest, EscapeOrWindowCloseEndsTheLoop) {
    Push(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    window.Run();  // returns once the quit is seen
    EXPECT_TRUE(Application::quitRequested());
    // Drops the quit left by Escape, so the next check sees what the back key does by itself.
    Application::Reset();
    Application::quitOnBack = false;
    Push(Key(SDL_KEYDOWN, SDLK_AC_BACK));
    window.Frame(1.0 / 60);
    EXPECT_FALSE(Application::quitRequested()) << "the game handles back itself";
    // Closing the window still quits while quitOnBack is false; that flag governs the back key
    // alone.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    window.Run();
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(SdlBackendTest, KeysFromTheQueueReachTheFocusAndOnlyArrowsRepeat) {
    // Builds the SDL event from the engine's own key press and sets the repeat flag, which marks a
    // key being held down.
    auto press = [](const KeyPress& p, bool repeat) {
        SDL_Event e{};
        e.key = SdlKeyDown(p);
        e.key.repeat = repeat ? 1 : 0;
        return e;
    };
    // Tab gives the button the focus, which the Return and Space below need to act on it.
    Push(press(KeyPress{Key::Tab}, false));
    window.Frame(1.0 / 60);
    ASSERT_NE(Focus::RingTarget(), nullptr);
    EXPECT_EQ(Focus::RingTarget()->gameObject()->name(), "Play");
    Push(press(KeyPress{Key::Return}, true));
    window.Frame(1.0 / 60);
    EXPECT_EQ(clicks, 0) << "a held Return does not click again and again";
    Push(press(KeyPress{Key::Space}, false));
    window.Frame(1.0 / 60);
    EXPECT_EQ(clicks, 1);

    // Unlike Return, a repeated arrow passes. Both presses fall in one frame and must be kept in
    // the order they were pushed.
    Push(press(KeyPress{Key::Down}, true));
    Push(press(KeyPress{Key::Z, true, true}, false));
    window.Frame(1.0 / 60);
    EXPECT_EQ(Input::KeyPresses(),
              (std::vector<KeyPress>{KeyPress{Key::Down}, KeyPress{Key::Z, true, true}}));
}

TEST_F(SdlBackendTest, PointerMotionIsFollowedWithoutDrawingAStillScreen) {
    window.Frame(1.0 / 60);
    // Counted after a settling frame, so a later increase could come only from the motion.
    int64_t drawn = window.framesDrawn();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 90;  // a quarter across and down the 360 x 640 window
    motion.motion.y = 160;
    Push(motion);
    window.Frame(1.0 / 60);
    ASSERT_TRUE(Input::PointerPosition().has_value());
    // The pointer is given in canvas units with y growing upwards: 90 x 2 is 180 across, and 160 x
    // 2 is 320 from the top, which is 1280 - 320 = 960 from the bottom.
    EXPECT_NEAR(Input::PointerPosition()->x, 180, 2);
    EXPECT_NEAR(Input::PointerPosition()->y, 960, 2);
    EXPECT_TRUE(Input::PointerMoved());
    EXPECT_EQ(window.framesDrawn(), drawn) << "nothing on screen changed";
    // Once the pointer leaves the window it has no position at all, rather than keeping the last
    // one.
    Push(Window(SDL_WINDOWEVENT_LEAVE));
    window.Frame(1.0 / 60);
    EXPECT_FALSE(Input::PointerPosition().has_value());
}

TEST(SdlBackendSizeTest, TheWindowIsNeverSmallerThanItsMinimum) {
    // This test does not use the fixture, so it has to set the driver variable itself before
    // opening a window.
    setenv("SDL_VIDEO_EGL_DRIVER", "no-egl-for-tests", 0);
    SdlBackend window;
    if (auto error = window.Open("small", 200, 300)) {
        GTEST_SKIP() << "no video driver here: " << *error;
    }
    WindowGeometry g = window.Geometry();
    EXPECT_GE(g.width, SdlBackend::kMinWidth);
    EXPECT_GE(g.height, SdlBackend::kMinHeight);
}

}  // namespace
}  // namespace noughts::engine
