#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/Driver.h"
#include "engine/core/Vec2.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace noughts::engine {

class GameObject;
class UiRenderer;

// Runs the scene without a window, for tests, scripts and screenshots.
//
// Does: fixed frames of 1/60 s (layout every frame), pointer presses through the real hit
// test, the back key, key presses through the focus system, pointer motion (hover), going to the
// background for a given time (the wall clock moves on, game time does not), rendering the
// canvases into a 720 x 1280 surface (or one of the size given) with SDL's software renderer and
// saving it as PNG. Device::MoveToBack ends the run, as it ends the desktop window; a press or the
// back key while paused brings the application back, as a player reopening it would. Does not: open
// a window, play sound, deliver text input, drags or multi-touch, or draw frames that nobody asked
// for (only Render and Screenshot draw).
class HeadlessBackend : public Driver {
public:
    // Renders into a picture of `size` pixels (the canvas's own size unless given).
    explicit HeadlessBackend(std::optional<Vec2> size = std::nullopt);
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    // Paced: each frame waits for its moment on the wall clock (60 a second), so downloads and
    // timers behave as in the window. Unpaced (the default) frames run back to back.
    void SetPaced(bool paced);

    // One frame of 1/60 s.
    void Frame() override;

    // Presses and releases at a canvas point in one frame.
    void ClickAt(Vec2 canvasPoint);
    std::optional<std::string> Click(GameObject* view) override;
    void Back() override;
    void PressKey(const KeyPress& press) override;
    std::optional<std::string> Hover(GameObject* view) override;
    void Pause(double seconds) override;

    // Draws the current state (no frame is run) and saves it; answers the error text on failure.
    std::optional<std::string> Screenshot(const std::filesystem::path& png) override;
    void Render();
    SDL_Surface* surface() const { return surface_; }

private:
    // What one frame's input phase delivers.
    struct FrameInput {
        std::optional<Vec2> press;
        bool back = false;
        std::optional<KeyPress> key;
        std::optional<Vec2> pointer;  // the pointer moves here
    };
    void Step(const FrameInput& in);
    bool paced_ = false;
    int64_t pacedFrames_ = 0;
    std::chrono::steady_clock::time_point pacedStart_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<UiRenderer> ui_;
};

}  // namespace noughts::engine
