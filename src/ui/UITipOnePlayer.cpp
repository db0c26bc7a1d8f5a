#include "ui/UITipOnePlayer.h"

#include <cassert>

#include "data/DataSetup.h"
#include "engine/services/Log.h"
#include "ui/Navigation.h"
#include "ui/SetupChoice.h"

namespace noughts::inline ui {

void UITipOnePlayer::Start() {
    mDropdowmSizeOptions = &mDropdowmSize->options;
    mDropdowmAlignOptions = &mDropdowmAlign->options;
    mDropDownDifficultyOptions = &mDropDownDifficulty->options;
    mDropdowmSize->onValueChanged.AddListener([this](int index) { ClickDropdowmSize(index); });
    ClickDropdowmSize(mDropdowmSize->value());
    // Picking a new size runs ClickDropdowmSize, so the run lengths fit it before one is picked.
    mDropdowmSize->SetValue(3);
    mDropdowmAlign->SetValue(1);
    mDropDownDifficulty->SetValue(1);
    // The last setup's choices, where the lists still offer them.
    const DataSetupSave& last = DataSetup::Instance()->Get();
    if (SetupChoice::PickSide(*mDropdowmSize, last.oneSide)) {
        SetupChoice::PickNumber(*mDropdowmAlign, last.oneLink);
    }
    SetupChoice::PickGrade(*mDropDownDifficulty, last.oneGrade);
    // From here on every choice is remembered as it is made.
    for (engine::Dropdown* list : {mDropdowmSize, mDropdowmAlign, mDropDownDifficulty}) {
        list->onValueChanged.AddListener([this](int) { Remember(); });
    }
}

void UITipOnePlayer::Remember() const {
    DataSetup::Instance()->SetOnePlayer(
        SetupChoice::SideOf(SetupChoice::PickedText(*mDropdowmSize)),
        SetupChoice::PickedNumber(*mDropdowmAlign),
        SetupChoice::GradeOf(SetupChoice::PickedText(*mDropDownDifficulty)));
}

void UITipOnePlayer::ClickDropdowmSize(int index) {
    (void)index;  // the picked option is read from the list itself
    SetupChoice::OnSizeChanged(*mDropdowmSize, *mDropdowmAlign, *mDropdowmAlignOptions, mItemBG,
                               mLinkIcons);
}

DataLevel UITipOnePlayer::CreatLevel() const {
    const int side = SetupChoice::SideOf(SetupChoice::PickedText(*mDropdowmSize));
    const int link = SetupChoice::PickedNumber(*mDropdowmAlign);
    const int grade = SetupChoice::GradeOf(SetupChoice::PickedText(*mDropDownDifficulty));
    assert(link >= 3 && "every size the dialog offers has run lengths");
    return DataLevel(side, link, grade);
}

void UITipOnePlayer::Play() {
    const DataLevel level = CreatLevel();
    engine::Log::Info(engine::Str("RowNum: ", level.RowNum, ".....LinkNum: ", level.LinkNum,
                                  ".....Grade: ", level.Grade, ".....GameMode: ", level.GameMode));
    // The level is built from the choices as they stand once the dialog has closed.
    Close(true, false, [this] {
        Navigation::Current()->StartFightGame(std::make_shared<DataLevel>(CreatLevel()));
    });
}

}  // namespace noughts::ui
