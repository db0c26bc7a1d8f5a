/*
 * Turns pointer positions into calls on selectables and keeps grid layouts current. A press walks
 * the canvases in draw order, keeps the last graphic hit, climbs from it to the nearest enabled
 * selectable and remembers that one until the release. The release clicks only when it resolves to
 * the same selectable. Both ends run the layout pass first, so hits are tested against current
 * rectangles.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Selectable.h"

namespace noughts::engine {
namespace {

// Null between presses. The selectable may be destroyed while the press is held, so Alive looks
// the address up among the live ones before it is used.
Selectable* gDown = nullptr;

void Hit(const GameObject* o, Vec2 p, bool blocks, const GameObject*& best) {
    if (!o->shownSelf()) {
        return;
    }
    // This covers the whole subtree: a nested group that blocks cannot switch it back on.
    if (auto* g = o->GetComponent<CanvasGroup>(); g != nullptr && !g->blocksRaycasts) {
        blocks = false;
    }
    if (blocks) {
        for (const auto& c : o->components()) {
            auto* gr = dynamic_cast<const Graphic*>(c.get());
            if (gr != nullptr && gr->enabled() && gr->raycastTarget &&
                o->rectTransform().ContainsCanvasPoint(p)) {
                best = o;
                break;
            }
        }
    }
    // Children are visited even when the parent misses the point, as they may reach outside its
    // rectangle.
    for (const GameObject* child : o->children()) {
        Hit(child, p, blocks, best);
    }
}

void Lay(GameObject* o) {
    if (!o->shownSelf()) {
        return;
    }
    // The parent's grid runs before its children's, because a nested grid reads the size assigned
    // here.
    if (auto* g = o->GetComponent<GridLayoutGroup>(); g != nullptr && g->enabled()) {
        g->Layout();
    }
    for (GameObject* child : o->children()) {
        Lay(child);
    }
}

bool Alive(const Selectable* s) {
    for (Selectable* live : Scene::FindObjectsOfType<Selectable>()) {
        if (live == s) {
            return true;
        }
    }
    return false;
}

}  // namespace

GameObject* EventSystem::Raycast(Vec2 canvasPoint) {
    const GameObject* best = nullptr;
    for (Canvas* c : Canvas::DrawOrder()) {
        Hit(c->gameObject(), canvasPoint, true, best);
    }
    return const_cast<GameObject*>(best);
}

Selectable* EventSystem::Target(Vec2 canvasPoint) {
    for (GameObject* o = Raycast(canvasPoint); o != nullptr; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s != nullptr && s->enabled()) {
                return s;
            }
        }
    }
    return nullptr;
}

void EventSystem::PointerDown(Vec2 canvasPoint) {
    LayoutPass();
    // A second press without a release in between first releases the earlier selectable.
    if (gDown != nullptr && Alive(gDown)) {
        gDown->OnPointerUp();
    }
    gDown = Target(canvasPoint);
    Focus::PointerPressed(gDown);
    if (gDown != nullptr && gDown->IsInteractable()) {
        gDown->OnPointerDown();
    }
}

Selectable* EventSystem::PointerUp(Vec2 canvasPoint) {
    LayoutPass();
    Selectable* down = gDown != nullptr && Alive(gDown) ? gDown : nullptr;
    // Cleared before the callbacks, which may start a press of their own.
    gDown = nullptr;
    if (down == nullptr) {
        return nullptr;
    }
    down->OnPointerUp();
    Selectable* under = Target(canvasPoint);
    if (under != down) {
        return nullptr;
    }
    down->OnPointerClick();
    return down;
}

Selectable* EventSystem::Click(Vec2 canvasPoint) {
    PointerDown(canvasPoint);
    return PointerUp(canvasPoint);
}

void EventSystem::LayoutPass() {
    for (Canvas* c : Canvas::DrawOrder()) {
        Lay(c->gameObject());
    }
}

void EventSystem::Reset() {
    gDown = nullptr;
}

}  // namespace noughts::engine
