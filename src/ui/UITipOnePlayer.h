#pragma once

#include <memory>
#include <vector>

#include "engine/ui/Dropdown.h"
#include "match/DataLevel.h"
#include "ui/UIDialog.h"

namespace noughts::inline ui {

// The one-player setup dialog: a board size, a run length that fits it and a computer grade.
// Play starts an ad-hoc match against the computer over the menu.
class UITipOnePlayer : public UIDialog {
public:
    engine::Dropdown* mDropdowmSize = nullptr;
    engine::Dropdown* mDropdowmAlign = nullptr;
    engine::Dropdown* mDropDownDifficulty = nullptr;
    // The lists' own options.
    std::vector<engine::Dropdown::OptionData>* mDropdowmSizeOptions = nullptr;
    std::vector<engine::Dropdown::OptionData>* mDropdowmAlignOptions = nullptr;
    std::vector<engine::Dropdown::OptionData>* mDropDownDifficultyOptions = nullptr;
    // Background of every run-length option the dialog builds.
    std::shared_ptr<engine::Picture> mItemBG;
    // The run-length options' own pictures, for 3, 4 and 5 in a row; mItemBG where one is
    // missing.
    std::vector<std::shared_ptr<engine::Picture>> mLinkIcons;

    // First showing: the run lengths follow the size from now on; the fourth size, the second
    // run length and the second grade are picked. Later showings keep the player's choice.
    void Start() override;

    // The size choice changed: the run lengths are rebuilt for the new side.
    void ClickDropdowmSize(int index);
    DataLevel CreatLevel() const;
    void Play();

private:
    // Keeps the choices shown for the next showing, also after a restart (DataSetup).
    void Remember() const;
};

}  // namespace noughts::ui
