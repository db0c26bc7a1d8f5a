#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/Driver.h"
#include "engine/core/Vec2.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace noughts::engine {

class UiRenderer;
class Picture;

// The window's size and, when `placed`, where it stands on the desktop (screen coordinates of
// the corner of its frame, where a window manager draws one); unplaced windows open centred.
struct WindowGeometry {
    int width = 0, height = 0;
    bool placed = false;
    int x = 0, y = 0;
};

// The desktop window.
//
// Does: a resizable, high-DPI window (portrait 9:16 by default, never smaller than
// kMinWidth x kMinHeight) with the canvas letterboxed in it; the real clock, or a fixed step for
// scripts; mouse and touch presses through the event system (press and release over the same
// button clicks it, the button looks pressed while held); Escape and the Android back key as the
// back key; the other keys of Key (arrows repeating while held) through the focus system; the
// mouse's position over the window (hover), which wakes a resting loop without drawing unless
// what shows changes; focus loss and minimising as going to the background, focus and restore as
// coming back (each once); window close and, under Application::quitOnBack, the back key end the
// loop; Device::MoveToBack ends the application (a desktop program has no background to go to);
// Device::OpenUrl opens http/https links with SDL_OpenURL (no shell); sound through SDL_mixer
// when a device opens (a warning otherwise).
// At rest: a frame is drawn only when what it shows changed (or the window was exposed or
// resized); with nothing scheduled the loop sleeps until the next event or the next routine's
// deadline.
// Scripts drive it as a Driver: presses and keys go through SDL's event queue, screenshots read
// the window's framebuffer as it was presented.
// In the browser (the page's canvas is the window): sized in the canvas's device pixels, so
// drawing is sharp at any pixel ratio; a hidden page pauses as a minimised window does; going
// to the background keeps the game on the page, and the device opens no store pages.
// Does not: drags, scrolling, text input, multi-touch gestures, full-screen
// toggling.
class SdlBackend : public Driver {
public:
    static constexpr int kMinWidth = 360;
    static constexpr int kMinHeight = 640;
    // 9:16, shrunk to fit the display's usable height when it is smaller.
    static constexpr int kDefaultWidth = 600;
    static constexpr int kDefaultHeight = 1066;

    SdlBackend();
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Starts SDL video and opens the window, at `geometry` when given and on a display (else a
    // default size, centred); answers the error text when there is no display.
    std::optional<std::string> Open(const std::string& title,
                                    std::optional<WindowGeometry> geometry = std::nullopt);
    std::optional<std::string> Open(const std::string& title, int width, int height);
    // How the desktop tells the window apart, set before Open: its class (what a menu entry's
    // StartupWMClass names, the app id on Wayland) and its icon. A class already given in the
    // environment (SDL_VIDEO_X11_WMCLASS, SDL_VIDEO_WAYLAND_WMCLASS) wins.
    void SetIdentity(std::string windowClass, std::shared_ptr<Picture> icon);
    // Runs frames until the window closes or the application quits (or `forSeconds` of the real
    // clock have passed), resting when nothing moves.
    void Run(std::optional<double> forSeconds = std::nullopt);
    // One frame of `deltaSeconds` with the events that are waiting.
    void Frame(double deltaSeconds);

    // Driver: frames of a fixed 1/60 s when `fixed` (unpaced), else of the real clock, paced to
    // 60 a second.
    void SetFixedStep(bool fixed) { fixedStep_ = fixed; }
    void Frame() override;
    std::optional<std::string> Click(GameObject* view) override;
    void Back() override;
    void PressKey(const KeyPress& press) override;
    std::optional<std::string> Hover(GameObject* view) override;
    void Pause(double seconds) override;
    std::optional<std::string> Screenshot(const std::filesystem::path& png) override;

    WindowGeometry Geometry() const;
    // Frames drawn into the window so far.
    int64_t framesDrawn() const;
    // The last frame drew, a view is still settling or the window wants a redraw: the next
    // frame has work even when no routine is due (a loop that rests in between asks this).
    bool Busy() const;
    // Where a canvas point is in window coordinates (points, as mouse events give them).
    Vec2 CanvasToWindow(Vec2 canvas) const;

private:
    void Handle(const SDL_Event& e);
    // In the browser: the window takes the canvas's size in device pixels when it changed.
    void FollowCanvas();
    Vec2 WindowToCanvas(float x, float y) const;
    // Output pixels per window point on each axis (more than one on a high-DPI screen).
    Vec2 PixelsPerPoint() const;
    void Push(SDL_Event e) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<UiRenderer> ui_;
    std::string windowClass_;
    std::shared_ptr<Picture> icon_;
    bool vsync_ = false;
    bool videoStarted_ = false;
    bool fixedStep_ = false;
    bool eventsWake_ = true;  // SDL can wait for the window system's next event
    bool redraw_ = true;      // exposed or resized: draw even what has not changed
    bool drew_ = false;       // the last frame drew
    uint64_t lastFrameAt_ = 0;
};

}  // namespace noughts::engine
