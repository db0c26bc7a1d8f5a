#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/scene/GameScene.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/services/Log.h"

namespace noughts::engine {
class GameObject;
}

namespace noughts::app {

struct HarnessSettings {
    bool logToStderr = false;  // the log still goes to the capture and the data directory
    bool paced = false;        // frames follow the wall clock (play --headless without --fast)
    // Builds the scene at start and on Restart; the game's BuildGameScene when empty. The
    // harness's own tests run it on small scenes of their own.
    std::function<void(const PlayOptions&)> buildScene;
    // Runs in the real window of this size and place instead of headless (on a fixed step unless
    // `paced`): every frame drawn as a player's window draws it, screenshots read the window.
    std::optional<engine::WindowGeometry> window;
    // Headless: the size of the picture the canvas renders into (720 x 1280 unless given).
    std::optional<engine::Vec2> headlessSize;
    // Claims the data directory for this process first; when another process holds it, the
    // application does not start (LockError says why).
    bool lockDataDir = false;
};

// The whole application on the headless backend (or in the window), driven the way a player
// would: press views by path, press back, let time pass, read texts and log lines.
//
// By default it runs in a fresh temporary data directory (removed afterwards) with seed 1 and
// the fixed 1/60 s step; pass PlayOptions to choose the data directory, seed or level.
//
// A PATH is names joined by '/', each the first descendant of that name at any depth below the
// previous one ("UIMenu/Levels"). Where several views fit a path, the look-ups that need an
// active view take the first active one.
class Harness {
public:
    explicit Harness(PlayOptions options = DefaultOptions(),
                     HarnessSettings settings = HarnessSettings{});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    static PlayOptions DefaultOptions();

    // Presses the centre of the active view at `path` through the hit test; one frame. False
    // (LastError says why) when there is no such active view or the press does not reach it.
    bool Click(std::string_view path);
    // Presses the first empty cell view ("Cell<i>" under "UIGame") that takes presses.
    bool PlayAny();
    void Back();
    // One frame in which `press` went down, through the backend's own input path.
    void PressKey(const engine::KeyPress& press);
    // Moves the pointer over the centre of the active view at `path`; one frame. False
    // (LastError says why) when there is no such active view.
    bool Hover(std::string_view path);
    void Advance(double seconds);
    void Frames(int n);
    // Background for `seconds` (the wall clock moves on, no frames run).
    void Pause(double seconds);

    bool IsActive(std::string_view path) const;
    // The whole text of the Text view at `path` (the first active one, else the first).
    std::optional<std::string> Text(std::string_view path) const;
    bool LogContains(std::string_view text) const;
    bool Screenshot(const std::filesystem::path& png);

    // The application starts again on the same data directory: the engine is reset as a new
    // process finds it (the settings store closed, to be opened again from its file) and the
    // scene is built anew.
    void Restart();

    engine::GameObject* Find(std::string_view path) const;
    engine::GameObject* FindActive(std::string_view path) const;
    const std::string& LastError() const { return lastError_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }
    const engine::LogCapture& Log() const { return log_; }
    // The headless backend; only when the harness runs headless.
    engine::HeadlessBackend& Backend() { return *backend_; }
    engine::Driver& Driver() { return *driver_; }
    // The window, when the harness runs in one and it opened.
    engine::SdlBackend* Window() { return window_.get(); }
    // Why the window did not open (empty when it did, or when headless).
    const std::string& OpenError() const { return openError_; }
    // Why the data directory could not be claimed (empty when it was, or was not asked for).
    const std::string& LockError() const { return lockError_; }
    bool QuitRequested() const;

private:
    PlayOptions options_;
    HarnessSettings settings_;
    std::filesystem::path dataDir_;
    bool ownsDataDir_ = false;
    engine::LogCapture log_;
    std::unique_ptr<engine::HeadlessBackend> backend_;
    std::unique_ptr<engine::SdlBackend> window_;
    engine::Driver* driver_ = nullptr;
    std::string openError_;
    std::string lockError_;
    std::string lastError_;
};

}  // namespace noughts::app
