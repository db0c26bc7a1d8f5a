#include "ui/UILevel.h"

#include "data/DataLevels.h"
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
    }
}

void UILevel::OnShow() {
    if (cbDialogShow) {
        cbDialogShow();
    }
    for (UILevelBar* bar : mLevelBars) {
        bar->ShowLevelState();
    }
}

void UILevel::DoClose() {
    UIDialog::DoClose();
}

void UILevel::OnBarBtnClick(std::shared_ptr<DataLevel> level) {
    Close(true, false, [level = std::move(level)] { GameContrl::gGameCtrl->StartGame(level); });
}

void UILevel::Options() {
    Close(true, false, [this] { GameContrl::gGameCtrl->uiTipOptions->Show(true, this); });
}

}  // namespace noughts
