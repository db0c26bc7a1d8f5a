#include "ui/UITipTowPlayer.h"

#include <cassert>

#include "ui/GameContrl.h"
#include "ui/SetupChoice.h"

namespace noughts {

void UITipTowPlayer::Start() {
    mDropdowmSizeOptions = &mDropdowmSize->options;
    mDropdowmAlignOptions = &mDropdowmAlign->options;
    mDropdowmSize->onValueChanged.AddListener([this](int index) { ClickDropdowmSize(index); });
    ClickDropdowmSize(mDropdowmSize->value());
    mDropdowmSize->SetValue(3);
    mDropdowmAlign->SetValue(1);
}

void UITipTowPlayer::ClickDropdowmSize(int index) {
    (void)index;  // the picked option is read from the list itself
    SetupChoice::OnSizeChanged(*mDropdowmSize, *mDropdowmAlign, *mDropdowmAlignOptions, mItemBG);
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
        GameContrl::gGameCtrl->StartFightGame(std::make_shared<DataLevel>(CreatLevel()));
    });
}

}  // namespace noughts
