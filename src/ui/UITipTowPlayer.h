#pragma once

#include <memory>
#include <vector>

#include "engine/ui/Dropdown.h"
#include "match/DataLevel.h"
#include "ui/UIDialog.h"

namespace noughts::inline ui {

// The two-player setup dialog: a board size and a run length that fits it. Play starts an
// ad-hoc match of two players on this device over the menu.
class UITipTowPlayer : public UIDialog {
public:
    engine::Dropdown* mDropdowmSize = nullptr;
    engine::Dropdown* mDropdowmAlign = nullptr;
    std::vector<engine::Dropdown::OptionData>* mDropdowmSizeOptions = nullptr;
    std::vector<engine::Dropdown::OptionData>* mDropdowmAlignOptions = nullptr;
    std::shared_ptr<engine::Picture> mItemBG;
    // The run-length options' own pictures, for 3, 4 and 5 in a row; mItemBG where one is
    // missing.
    std::vector<std::shared_ptr<engine::Picture>> mLinkIcons;

    // First showing: the run lengths follow the size from now on; the fourth size and the
    // second run length are picked. Later showings keep the player's choice.
    void Start() override;

    void ClickDropdowmSize(int index);
    DataLevel CreatLevel() const;
    void Play();

private:
    // Keeps the choices shown for the next showing, also after a restart (DataSetup).
    void Remember() const;
};

}  // namespace noughts::ui
