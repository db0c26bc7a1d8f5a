#pragma once

#include "engine/core/Component.h"

namespace noughts::engine {

class Graphic;

// What a pointer press can reach: Button, Toggle, Dropdown. The event system hands a press to
// the nearest Selectable above the topmost raycast target under the pointer.
class Selectable : public Component {
public:
    bool interactable = true;
    // Tinted while pressed and greyed while not interactable; the Graphic on this object when
    // not set.
    Graphic* targetGraphic = nullptr;

    // Interactable here and in every canvas group above, and active.
    bool IsInteractable() const;

    // Pointer went down / up over this selectable (the renderer shows the pressed look between).
    void OnPointerDown() { pressed_ = true; }
    void OnPointerUp() { pressed_ = false; }
    bool pressed() const { return pressed_; }
    // A completed press: down and up over the same selectable.
    virtual void OnPointerClick() = 0;

private:
    bool pressed_ = false;
};

}  // namespace noughts::engine
