#pragma once

#include "engine/core/Component.h"
#include "engine/core/Key.h"

namespace noughts::engine {

class Graphic;
class RectTransform;

// What a pointer press can reach: Button, Toggle, Dropdown. The event system hands a press to
// the nearest Selectable above the topmost raycast target under the pointer. The focus system
// (Focus) moves keyboard focus over them and submits the focused one.
class Selectable : public Component {
public:
    bool interactable = true;
    // Tinted while pressed and greyed while not interactable; the Graphic on this object when
    // not set.
    Graphic* targetGraphic = nullptr;
    // Reachable by keyboard focus; off for what keys reach another way (a board's cells, which
    // its cursor plays, or a dropdown list's full-screen blocker).
    bool navigable = true;
    // The first key on a scope with nothing focused lands here rather than on the first in
    // reading order.
    bool preferredFocus = false;
    // How far the focus ring stands out of FocusFrame, in its local units (inside when negative).
    float focusRingOutset = 7;
    // The ring's outer corner radius in local units; below zero: a pill round a wide view, a
    // rounded box round anything squarer.
    float focusRingRadius = -1;

    // Interactable here and in every canvas group above, and active.
    bool IsInteractable() const;

    // Pointer went down / up over this selectable (the renderer shows the pressed look between).
    void OnPointerDown() { pressed_ = true; }
    void OnPointerUp() { pressed_ = false; }
    bool pressed() const { return pressed_; }
    // A completed press: down and up over the same selectable.
    virtual void OnPointerClick() = 0;

    // Return or Space while focused; a press by default.
    virtual void OnSubmit() { OnPointerClick(); }
    // Any key while focused, before focus navigation sees it; answers whether it acted.
    virtual bool OnKey(const KeyPress& /*press*/) { return false; }
    // Whether OnKey would take `press` (the first key on a scope only shows the ring where it
    // would act).
    virtual bool WantsKey(const KeyPress& /*press*/) const { return false; }
    // The rectangle the focus ring goes round: this view's own by default.
    virtual const RectTransform& FocusFrame() const;

    void OnDestroy() override;

private:
    bool pressed_ = false;
};

}  // namespace noughts::engine
