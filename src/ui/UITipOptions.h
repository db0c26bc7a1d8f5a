#pragma once

#include "ui/UIDialog.h"

namespace noughts::engine {
class Toggle;
}

namespace noughts {

// The options dialog: music and sound on or off, stored at once and followed at once by the
// players.
class UITipOptions : public UIDialog {
public:
    engine::Toggle* ToggleMusic = nullptr;  // may be absent
    engine::Toggle* ToggleSound = nullptr;  // may be absent

    // First showing: each toggle present follows the stored switch and reports its changes.
    void Start() override;

    void ClickToggleMusic(bool isOn);
    void ClickToggleSound(bool isOn);
};

}  // namespace noughts
