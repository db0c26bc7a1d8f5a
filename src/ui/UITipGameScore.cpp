#include "ui/UITipGameScore.h"

#include "ads/AdSdk.h"
#include "data/DataSetting.h"
#include "data/DataLevels.h"
#include "data/RateController.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/Text.h"
#include "match/Define.h"
#include "ui/GameContrl.h"
#include "ui/UIGame.h"
#include "ui/UIMenu.h"

namespace noughts {

namespace {

void SetSoundEnabled(engine::GameObject* panel, bool on) {
    for (engine::AudioSource* sound : panel->GetComponents<engine::AudioSource>()) {
        sound->SetEnabled(on);
    }
}

}  // namespace

void UITipGameScore::SetGameResult(const DataGameResult& gameResult) {
    GameContrl* ctrl = GameContrl::gGameCtrl;
    const DataLevel& level = *ctrl->GetPresentLevel();

    for (engine::GameObject* panel :
         {uiOnePlayer, uiTwoPlayer, uiOnePlayerWin, uiOnePlayerLose, uiOnePlayerDraw,
          uiTowPlayerWinO, uiTwoPlayerWinX, uiTwoPlayerDraw, uiOnPlayerTotalWin}) {
        panel->SetActive(false);
    }
    const bool sound = DataSetting::Instance()->GetGameSound();
    for (engine::GameObject* panel :
         {uiOnePlayerWin, uiOnePlayerLose, uiTowPlayerWinO, uiTwoPlayerWinX}) {
        SetSoundEnabled(panel, sound);
    }

    engine::Log::Info(engine::Str("gameResult.winSide = ", gameResult.winSide));
    if (level.GameMode == Define::GameMode::PtoAI) {
        uiOnePlayer->SetActive(true);
        uiOnPlayerTotalWin->SetActive(true);
        if (gameResult.winSide == Define::Pieces::O) {
            uiOnePlayerWin->SetActive(true);
            if (RateController::Instance()->IsShowRate()) {
                ctrl->ShowTipRate();
            }
        } else if (gameResult.winSide == Define::Pieces::X) {
            uiOnePlayerLose->SetActive(true);
        } else {
            uiOnePlayerDraw->SetActive(true);
        }
    } else {
        uiTwoPlayer->SetActive(true);
        if (gameResult.winSide == Define::Pieces::O) {
            uiTowPlayerWinO->SetActive(true);
        } else if (gameResult.winSide == Define::Pieces::X) {
            uiTwoPlayerWinX->SetActive(true);
        } else {
            uiTwoPlayerDraw->SetActive(true);
        }
    }

    uiScore->text = engine::Str(gameResult.playerOWins, " : ", gameResult.playerXWins);
    uiTotalWins->text = engine::Str(level.WinTimes, " Wins");

    AdSdk::Instance()->ShowInterstitial();

    const bool nextOffered = level.ID != 0 && level.WinTimes >= level.unlockWinTimes &&
                             DataLevels::Instance()->CanStart(level.ID + 1);
    uiNextBtn->SetActive(nextOffered);
    uiWinBtn->SetActive(!nextOffered);
}

void UITipGameScore::TryAgain() {
    Close(true, false);
    GameContrl::gGameCtrl->TryAgain();
}

void UITipGameScore::StartNextGame() {
    Close(true, false);
    engine::Log::Info(
        engine::Str("presentLevel id = ", GameContrl::gGameCtrl->GetPresentLevel()->ID));
    GameContrl::gGameCtrl->StartNextGame();
}

void UITipGameScore::BackToMenu() {
    Close(true, false, [] {
        GameContrl* ctrl = GameContrl::gGameCtrl;
        ctrl->uiGame->Close(true, false);
        ctrl->uiMenu->Show(true);
    });
}

void UITipGameScore::OnShow() {
    UIDialog::OnShow();
}

void UITipGameScore::OnClose() {
    Close(true, false);
    GameContrl::gGameCtrl->uiGame->OnClose();
}

}  // namespace noughts
