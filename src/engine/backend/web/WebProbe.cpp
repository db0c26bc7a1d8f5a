/*
 * Exports C functions through which the page can ask the running game about its views, settings
 * and loop. View paths are resolved against the live scene, and positions and sizes are converted
 * from canvas units through the window to CSS pixels. Text answers built here share one buffer, so
 * a caller must copy one before asking for the next; a leading "!" marks a failed view lookup or
 * press.
 */
#include "engine/backend/web/WebProbe.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <variant>

#include "engine/backend/Driver.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/web/WebCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"
#include "engine/store/Prefs.h"

namespace noughts::engine {
namespace {

SdlBackend* gWindow = nullptr;
const bool* gBusy = nullptr;
std::string gAnswer;  // what the last probe returned as text, alive until the next one

// Depth-first search below `from` in child order, skipping inactive children with all that is
// under them. Levels may be left out of a path: "Menu/Play" also finds a Play inside a panel of
// Menu.
GameObject* FirstActive(GameObject* from, std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    // Without a slash, `slash + 1` would wrap to 0 and give the whole path again; an empty rest
    // marks the last name instead.
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* child : from->children()) {
        if (!child->activeInHierarchy()) {
            continue;
        }
        if (child->name() == name) {
            GameObject* found = rest.empty() ? child : FirstActive(child, rest);
            if (found != nullptr) {
                return found;
            }
        }
        if (GameObject* deeper = FirstActive(child, path)) {
            return deeper;
        }
    }
    return nullptr;
}

// Roots are nobody's children, so their own names are matched here before the search goes below
// them.
GameObject* Find(std::string_view path) {
    for (GameObject* root : Scene::Roots()) {
        if (!root->activeInHierarchy()) {
            continue;
        }
        const std::size_t slash = path.find('/');
        if (root->name() == path.substr(0, slash)) {
            if (slash == std::string_view::npos) {
                return root;
            }
            if (GameObject* found = FirstActive(root, path.substr(slash + 1))) {
                return found;
            }
        }
        if (GameObject* found = FirstActive(root, path)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

// Neither pointer is owned. WebLoop attaches nulls before it destroys the window, so later probes
// find no window instead of a dangling one.
void WebProbe::Attach(SdlBackend* window, const bool* busy) {
    gWindow = window;
    gBusy = busy;
}

}  // namespace noughts::engine

using noughts::engine::gAnswer;

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* noughts_probe_press_point(const char* path) {
    using namespace noughts::engine;
    if (gWindow == nullptr) {
        return "!the game is not running";
    }
    std::variant<Vec2, std::string> point = PressPoint(Find(path));
    if (const std::string* why = std::get_if<std::string>(&point)) {
        gAnswer = "!" + *why;
    } else {
        // The window's points are the canvas's device pixels.
        const Vec2 at = gWindow->CanvasToWindow(std::get<Vec2>(point));
        // CSS pixels per window point: a 1200-point window on a canvas 600 CSS pixels wide gives
        // 0.5, so x = 300 becomes 150. The factor from the width serves both axes.
        const float css = static_cast<float>(WebCanvas::CssWidth()) /
                          static_cast<float>(std::max(gWindow->Geometry().width, 1));
        gAnswer = Str(at.x * css, ",", at.y * css);
    }
    return gAnswer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* noughts_probe_size(const char* path) {
    using namespace noughts::engine;
    GameObject* view = Find(path);
    if (gWindow == nullptr || view == nullptr) {
        return "!no such view";
    }
    const RectTransform& rt = view->rectTransform();
    const Affine toCanvas = rt.LocalToCanvas();
    const Vec2 low = gWindow->CanvasToWindow(toCanvas.Apply(rt.rectMin()));
    const Vec2 high = gWindow->CanvasToWindow(toCanvas.Apply(rt.rectMin() + rt.size()));
    const float css = static_cast<float>(WebCanvas::CssWidth()) /
                      static_cast<float>(std::max(gWindow->Geometry().width, 1));
    // The absolute value keeps the size positive when an axis runs the other way in the window
    // than on the canvas.
    gAnswer = Str(std::abs(high.x - low.x) * css, ",", std::abs(high.y - low.y) * css);
    return gAnswer.c_str();
}

EMSCRIPTEN_KEEPALIVE int noughts_probe_active(const char* path) {
    return noughts::engine::Find(path) != nullptr ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* noughts_probe_stored(const char* key) {
    gAnswer = noughts::engine::Prefs::Default().GetString(key);
    return gAnswer.c_str();
}

// Reads the flag the loop sets after each frame; a routine due later still counts as rest. Answers
// 0 when nothing is attached.
EMSCRIPTEN_KEEPALIVE int noughts_probe_at_rest() {
    using namespace noughts::engine;
    return gWindow != nullptr && gBusy != nullptr && !*gBusy ? 1 : 0;
}

}  // extern "C"
