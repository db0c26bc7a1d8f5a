#pragma once

#include <memory>
#include <vector>

#include "engine/ui/Dropdown.h"
#include "match/DataLevel.h"
#include "ui/UIDialog.h"

namespace noughts {

// The two-player setup dialog: a board size and a run length that fits it. Play starts an
// ad-hoc match of two players on this device over the menu.
class UITipTowPlayer : public UIDialog {
public:
    engine::Dropdown* mDropdowmSize = nullptr;
    engine::Dropdown* mDropdowmAlign = nullptr;
    std::vector<engine::Dropdown::OptionData>* mDropdowmSizeOptions = nullptr;
    std::vector<engine::Dropdown::OptionData>* mDropdowmAlignOptions = nullptr;
    std::shared_ptr<engine::Picture> mItemBG;

    // First showing: the run lengths follow the size from now on; the fourth size and the
    // second run length are picked. Later showings keep the player's choice.
    void Start() override;

    void ClickDropdowmSize(int index);
    DataLevel CreatLevel() const;
    void Play();
};

}  // namespace noughts
