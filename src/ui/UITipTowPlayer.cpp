#include "ui/UITipTowPlayer.h"

#include <cassert>

#include "data/DataSetup.h"
#include "ui/Navigation.h"
#include "ui/SetupChoice.h"

namespace noughts::inline ui {

void UITipTowPlayer::Start() {
    mDropdowmSizeOptions = &mDropdowmSize->options;
    mDropdowmAlignOptions = &mDropdowmAlign->options;
    mDropdowmSize->onValueChanged.AddListener([this](int index) { ClickDropdowmSize(index); });
    ClickDropdowmSize(mDropdowmSize->value());
    mDropdowmSize->SetValue(3);
    mDropdowmAlign->SetValue(1);
    // The last setup's choices, where the lists still offer them.
    const DataSetupSave& last = DataSetup::Instance()->Get();
    if (SetupChoice::PickSide(*mDropdowmSize, last.twoSide)) {
        SetupChoice::PickNumber(*mDropdowmAlign, last.twoLink);
    }
    // From here on every choice is remembered as it is made.
    for (engine::Dropdown* list : {mDropdowmSize, mDropdowmAlign}) {
        list->onValueChanged.AddListener([this](int) { Remember(); });
    }
}

void UITipTowPlayer::Remember() const {
    DataSetup::Instance()->SetTwoPlayers(
        SetupChoice::SideOf(SetupChoice::PickedText(*mDropdowmSize)),
        SetupChoice::PickedNumber(*mDropdowmAlign));
}

void UITipTowPlayer::ClickDropdowmSize(int index) {
    (void)index;  // the picked option is read from the list itself
    SetupChoice::OnSizeChanged(*mDropdowmSize, *mDropdowmAlign, *mDropdowmAlignOptions, mItemBG,
                               mLinkIcons);
}

DataLevel UITipTowPlayer::CreatLevel() const {
    const int side = SetupChoice::SideOf(SetupChoice::PickedText(*mDropdowmSize));
    const int link = SetupChoice::PickedNumber(*mDropdowmAlign);
    assert(link >= 3 && "every size the dialog offers has run lengths");
    return DataLevel(side, link);
}

void UITipTowPlayer::Play() {
    // The level is built from the choices as they stand once the dialog has closed.
    Close(true, false, [this] {
        Navigation::Current()->StartFightGame(std::make_shared<DataLevel>(CreatLevel()));
    });
}

}  // namespace noughts::ui
