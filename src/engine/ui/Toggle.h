#pragma once

#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace noughts::engine {

// An on/off switch. `checkmark` (if any) is shown exactly while the toggle is on.
class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;
    GameObject* checkmark = nullptr;

    bool isOn() const { return isOn_; }
    // Changes the state; onValueChanged fires only on a change.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    // A press flips the state.
    void OnPointerClick() override;

private:
    void Show();
    bool isOn_ = true;
};

}  // namespace noughts::engine
