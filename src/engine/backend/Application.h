#pragma once

#include <functional>

namespace noughts::engine {

// Application-wide state shared by the backends and the game.
class Application {
public:
    // Policy for the back key (Escape, Android back): when true, a back press ends the
    // application at the end of its frame. The game turns it off once its own screens handle
    // back (its menu asks before quitting).
    static bool quitOnBack;

    static void Quit();
    static bool quitRequested();

    // Going to the background and back: OnApplicationPause(true/false) to every component of an
    // active object, once per change.
    static void SetPaused(bool paused);
    static bool isPaused();

    // The game asks to be built again from the start, as a new process would build it (a new
    // colour theme is drawn into every picture that way). The backend does it at the end of the
    // frame that asked, through the handler of whoever runs the frames; without a handler the
    // request is dropped (the change shows at the next start).
    static void RequestRestart();
    static void RestartIfRequested();
    // Kept across Reset: it belongs to the loop, not to the scene it restarts.
    static void SetRestartHandler(std::function<void()> handler);

    // Back to the start-up state (tests, harness restarts).
    static void Reset();
};

}  // namespace noughts::engine
