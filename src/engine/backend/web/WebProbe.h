#pragma once

namespace noughts::engine {

class SdlBackend;

// What a test driving the page asks the running game, from JavaScript (Module.ccall): where a
// press on a view lands on the page, whether a view is active, a stored value, and whether the
// loop is at rest. PATH is names joined by '/', each the first active descendant of that name
// at any depth, as scripts name views.
//
//   noughts_probe_press_point(PATH)  "x,y" in CSS pixels of the canvas, or why not ("!...")
//   noughts_probe_size(PATH)         "w,h": the view's rectangle in CSS pixels, or "!..."
//   noughts_probe_active(PATH)       1 when an active view is there, else 0
//   noughts_probe_stored(KEY)        the settings store's value (empty when absent)
//   noughts_probe_at_rest()          1 once the game runs and its last frame left nothing to do
class WebProbe {
public:
    // The window the probes measure against; null before the game runs and after it ended.
    static void Attach(SdlBackend* window, const bool* busy);
};

}  // namespace noughts::engine
