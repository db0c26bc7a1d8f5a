#include "ui/UITipGameScore.h"

#include "ads/AdSdk.h"
#include "data/DataSetting.h"
#include "data/DataLevels.h"
#include "data/RateController.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Picture.h"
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

    if (uiEndWhy != nullptr) {
        const bool early =
            ctrl->uiGame != nullptr && ctrl->uiGame->session.Board().IsEarlyDraw();
        uiEndWhy->gameObject()->SetActive(early);
        if (early) {
            uiEndWhy->text = engine::Str("Nobody can make ", level.LinkNum, " in a row any more");
        }
    }
    // The hints take the wins pill's row in a two-player match, or lie under the pill.
    const int32_t hints = ctrl->uiGame != nullptr ? ctrl->uiGame->HintsUsed() : 0;
    const bool onePlayer = level.GameMode == Define::GameMode::PtoAI;
    FitCard(onePlayer || hints > 0);
    if (uiHintsUsed != nullptr) {
        uiHintsUsed->gameObject()->SetActive(hints > 0);
        if (hints > 0) {
            uiHintsUsed->text =
                hints == 1 ? std::string("1 hint used") : engine::Str(hints, " hints used");
            uiHintsUsed->rectTransform().anchoredPosition.y =
                onePlayer ? hintsUnderPillY : hintsInPillRowY;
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

void UITipGameScore::FitCard(bool winsShown) {
    if (uiCard == nullptr || winsPillHeight <= 0) {
        return;
    }
    engine::GameObject* card = uiCard->gameObject();
    if (laidOutAt_.empty()) {
        for (engine::GameObject* part : card->children()) {
            laidOutAt_.emplace_back(part, part->rectTransform().anchoredPosition.y);
        }
    }
    // Without the pill the card loses its height: the parts above it move down by half of it,
    // the buttons below it up by the other half, and the card stays centred.
    const float half = winsShown ? 0 : winsPillHeight / 2;
    for (auto& [part, y] : laidOutAt_) {
        const bool below = part == uiWinBtn || part == uiNextBtn;
        part->rectTransform().anchoredPosition.y = below ? y + half : y - half;
    }
    const std::shared_ptr<engine::Picture>& picture = winsShown ? cardWithWins : cardWithoutWins;
    if (picture != nullptr) {
        card->rectTransform().sizeDelta.y = static_cast<float>(picture->height());
        uiCard->SetSprite(picture);
    }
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
