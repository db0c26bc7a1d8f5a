#pragma once

#include <functional>
#include <memory>

namespace noughts::engine {

class SdlBackend;

// The game's loop in the browser, which owns the loop. A frame runs at a display refresh only
// when one was asked for: while the last frame drew, a view settles or a routine wants the
// next frame. At rest the page asks for nothing: input on the page, a resize, the page shown
// or hidden, the browser's storage or fetch finishing, or the next routine's deadline (at most
// half a second away, as on the desktop) wake it, so a still screen costs nothing. A hidden page
// pauses as a minimised window does and sleeps until it is shown. The first frame waits for the
// browser's storage (WebStorage); then `start` opens the window (the canvas) and builds the
// scene. A tab that handed the store to another stops for good. When the application quits
// the settings are committed and written back, and the page hears `noughtsEnded`.
class WebLoop {
public:
    // `start` answers false when the game cannot run (it has said why); the loop ends then.
    // Returns at once; the backend lives on in the loop, past the caller.
    static void Run(std::function<bool(SdlBackend&)> start);
};

}  // namespace noughts::engine
