#pragma once

#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace noughts::engine {

class Button : public Selectable {
public:
    Event<> onClick;
    // A press: onClick when interactable.
    void OnPointerClick() override;
};

}  // namespace noughts::engine
