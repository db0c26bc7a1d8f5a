#include "ui/UILevel.h"

#include "data/DataLevels.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/ui/Text.h"
#include "ui/GameContrl.h"
#include "ui/UILevelBar.h"
#include "ui/UITipOptions.h"

namespace noughts {

void UILevel::Start() {
    CreatBars();
}

void UILevel::CreatBars() {
    for (const std::shared_ptr<DataLevel>& record : DataLevels::Instance()->GetLevelList()) {
        UILevelBar* bar = UILevelBar::Create(
            mLevelsList, *record,
            [this](std::shared_ptr<DataLevel> level) { OnBarBtnClick(std::move(level)); });
        // A showing without animation reaches OnShow before the first start; the bars then
        // show the stored state from the moment they exist.
        bar->ShowLevelState();
        mLevelBars.push_back(bar);
        if (!DataLevels::Instance()->CanStart(record->ID)) {
            lockedWhenShown_.insert(record->ID);
        }
    }
}

void UILevel::OnOpening() {
    ShowBars();
}

void UILevel::OnShow() {
    if (cbDialogShow) {
        cbDialogShow();
    }
}

void UILevel::ShowBars() {
    int32_t unlocked = 0;
    std::set<int32_t> locked;
    for (UILevelBar* bar : mLevelBars) {
        bar->ShowLevelState();
        const bool open = DataLevels::Instance()->CanStart(bar->mLevelId);
        const bool justOpened = open && lockedWhenShown_.count(bar->mLevelId) != 0;
        bar->ShowJustUnlocked(justOpened);
        if (justOpened) {
            unlocked = bar->mLevelId;
            engine::Log::Info(engine::Str("UILevel: level ", unlocked, " unlocked"));
        }
        if (!open) {
            locked.insert(bar->mLevelId);
        }
    }
    lockedWhenShown_ = std::move(locked);
    if (mUnlockInfo != nullptr) {
        mUnlockInfo->SetActive(unlocked != 0);
    }
    if (mUnlockTxt != nullptr && unlocked != 0) {
        mUnlockTxt->text = engine::Str("Level ", unlocked, " unlocked!");
    }
}

void UILevel::DoClose() {
    UIDialog::DoClose();
}

void UILevel::OnBarBtnClick(std::shared_ptr<DataLevel> level) {
    Close(true, false, [level = std::move(level)] { GameContrl::gGameCtrl->StartGame(level); });
}

void UILevel::Options() {
    // Over the level select, which stays where it is beneath.
    GameContrl::gGameCtrl->uiTipOptions->Show(true);
}

}  // namespace noughts
