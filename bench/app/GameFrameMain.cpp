// The game's first finished frame in a process of its own: a fresh data directory, settings
// store, the whole scene built with every picture drawn, one frame run and drawn on the headless
// backend. Pictures are drawn once per process, so only a fresh process shows their cost.
#include "app/headless/Harness.h"
#include "engine/services/Log.h"

int main() {
    noughts::engine::Log::SetEnabled(false);
    noughts::app::Harness harness;
    harness.Frames(1);
    harness.Backend().Render();
    return 0;
}
