#include "ui/UIMenu.h"

#include "ads/AdSdk.h"
#include "ui/GameContrl.h"
#include "ui/UILevel.h"
#include "ui/UIQuitWindow.h"
#include "ui/UITipOnePlayer.h"
#include "ui/UITipOptions.h"
#include "ui/UITipTowPlayer.h"

namespace noughts {

void UIMenu::Levels() {
    AdSdk::Instance()->OnEvent("menu_level");
    CloseThenShow(GameContrl::gGameCtrl->uiLevel);
}

void UIMenu::OnePlayer() {
    AdSdk::Instance()->OnEvent("menu_oneplayer");
    CloseThenShow(GameContrl::gGameCtrl->uiTipOnePlayer);
}

void UIMenu::TowPlayers() {
    AdSdk::Instance()->OnEvent("menu_twoplayer");
    CloseThenShow(GameContrl::gGameCtrl->uiTipTowPlayer);
}

void UIMenu::Options() {
    CloseThenShow(GameContrl::gGameCtrl->uiTipOptions);
}

void UIMenu::CloseThenShow(UIDialog* next) {
    Close(true, false, [this, next] { next->Show(true, this); });
}

void UIMenu::Update() {
    const GameContrl* ctrl = GameContrl::gGameCtrl;
    // Promotion dialogs do not exist on this platform; the quit prompt is the only one to wait
    // for.
    if (ctrl->uiQuitWindow != nullptr && ctrl->uiQuitWindow->IsShowing()) {
        return;
    }
    if (IsBackKeyDown()) {
        AdSdk::Instance()->ShowQuit();
    }
}

}  // namespace noughts
