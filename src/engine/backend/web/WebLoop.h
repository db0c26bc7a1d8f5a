#pragma once

#include <functional>
#include <memory>

namespace noughts::engine {

class SdlBackend;

// The game's loop in the browser, which owns the loop: emscripten_set_main_loop calls one frame
// per display refresh. The first frames wait for the browser's storage (WebStorage); then
// `start` opens the window (the canvas) and builds the scene, and from then on every refresh
// is a frame on the real clock. As on the desktop, a still screen does no work: a refresh with
// no input, no routine due and nothing to draw is skipped. When the application quits the
// settings are committed and written back, and the page hears `noughtsEnded`.
class WebLoop {
public:
    // `start` answers false when the game cannot run (it has said why); the loop ends then.
    // Returns at once; the backend lives on in the loop, past the caller.
    static void Run(std::function<bool(SdlBackend&)> start);
};

}  // namespace noughts::engine
