#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/scene/GameScene.h"
#include "engine/backend/sdl/SdlBackend.h"

namespace noughts::app {

// Process state of one run of the game, shared by `noughts play` and the test harness.
class AppSetup {
public:
    // Data directory (created), the log file "noughts.log" in it, the random seed and the
    // package id. Answers a warning text when the data directory could not be created (the run
    // goes on without its files).
    static std::optional<std::string> Prepare(const PlayOptions& options);
    // Resets the engine as a new process finds it (engine::ResetEngine: the scene, singletons,
    // the settings store closed, every registry, the device and analytics), gives the device
    // the package id again, reseeds, reads the online parameters, and builds the scene again
    // with `build` (the game's BuildGameScene when empty). The data directory and the log file
    // stay as Prepare set them.
    static void StartScene(const PlayOptions& options,
                           const std::function<void(const PlayOptions&)>& build = {});
    // The seed of this run: --seed, else one from the clock (chosen once).
    static uint64_t Seed(const PlayOptions& options);

    // The window's place and size as the last run left it (the settings key "window.geometry",
    // "x,y,width,height"); nothing when none is stored or the text is not one (logged).
    static std::optional<engine::WindowGeometry> RememberedWindow();
    static void RememberWindow(const engine::WindowGeometry& geometry);
};

}  // namespace noughts::app
