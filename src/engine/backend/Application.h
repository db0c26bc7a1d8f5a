#pragma once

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

    // Back to the start-up state (tests, harness restarts).
    static void Reset();
};

}  // namespace noughts::engine
