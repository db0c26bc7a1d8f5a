/*
 * Runs batches of frames through the backend's own Frame(), and turns a view into the canvas point
 * to press or hover, or into text saying why that cannot work. Both point functions run a layout
 * pass before measuring, so the centre reflects the current layout.
 */
#include "engine/backend/Driver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace noughts::engine {

void Driver::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        Frame();
    }
}

void Driver::Advance(double seconds) {
    double target = Time::time() + seconds;
    do {
        // The tolerance absorbs rounding in the summed steps: at 1/60 s a frame, half a second
        // takes 30 frames, not a 31st because the sum fell a hair short.
        Frame();
    } while (Time::time() + 1e-7 < target);
}

std::variant<Vec2, std::string> HoverPoint(GameObject* view) {
    if (view == nullptr) {
        return std::string("no such view");
    }
    if (!view->activeInHierarchy()) {
        return Str(view->Path(), " is not active");
    }
    EventSystem::LayoutPass();
    return view->rectTransform().CanvasCentre();
}

std::variant<Vec2, std::string> PressPoint(GameObject* view) {
    if (view == nullptr) {
        return std::string("no such view");
    }
    if (!view->activeInHierarchy()) {
        return Str(view->Path(), " is not active");
    }
    EventSystem::LayoutPass();
    Vec2 point = view->rectTransform().CanvasCentre();
    Selectable* target = EventSystem::Target(point);
    if (target == nullptr) {
        GameObject* hit = EventSystem::Raycast(point);
        return hit != nullptr ? Str("the press at ", view->Path(), " lands on ", hit->Path(),
                                    ", which takes no presses")
                              : Str("nothing takes a press at ", view->Path());
    }
    GameObject* owner = target->gameObject();
    // A hit on an ancestor or descendant counts as reaching the view, so a label inside a button
    // can be pressed by name.
    if (owner != view && !view->IsChildOf(owner) && !owner->IsChildOf(view)) {
        return Str("the press at ", view->Path(), " lands on ", owner->Path());
    }
    if (!target->IsInteractable()) {
        return Str(owner->Path(), " is not interactable");
    }
    return point;
}

}  // namespace noughts::engine
