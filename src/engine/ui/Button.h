#pragma once

#include <optional>

#include "engine/core/Key.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace noughts::engine {

class Button : public Selectable {
public:
    Event<> onClick;
    // A key that clicks this button while its layer (its FocusScope) is the topmost one and the
    // button is active and interactable, wherever the focus is: e.g.
    //   again->shortcut = KeyPress{Key::N};
    //   undo->shortcut = KeyPress{Key::Z, /*shift=*/false, /*ctrl=*/true};
    // The press is used up, so nothing else acts on it. Two shown buttons of a layer with one
    // shortcut: the first in the layer's order takes it.
    std::optional<KeyPress> shortcut;
    // A press: onClick when interactable.
    void OnPointerClick() override;
};

}  // namespace noughts::engine
