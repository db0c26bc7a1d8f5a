/*
 * Wires the screens, the ad mediator and the match code together, then switches between screens.
 * Awake registers callbacks that capture this controller, and OnDestroy takes them back. Each
 * start of a match sets presentLevel and then shows uiGame, handing it the screen the match opens
 * over. The moves use uiGame, uiTipGameScore and uiTipRate without a null check, so a controller
 * made without those screens must not be asked for them.
 */
#include "ui/GameContrl.h"

#include "ads/AdSdk.h"
#include "data/Campaign.h"
#include "data/DataLevels.h"
#include "data/DataSetting.h"
#include "engine/services/Log.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/PictureLoad.h"
#include "match/DataGameResult.h"
#include "match/LevelInPlay.h"
#include "match/MatchRecord.h"
#include "promo/AssetDownloader.h"
#include "ui/SelfAdInterstitial.h"
#include "ui/SelfAdQuitDialog.h"
#include "ui/UIGame.h"
#include "ui/UILevel.h"
#include "ui/UIMenu.h"
#include "ui/UIQuitWindow.h"
#include "ui/UIRecentMatches.h"
#include "ui/UIReview.h"
#include "ui/UISavedGames.h"
#include "ui/UIStatistics.h"
#include "ui/UITipGameScore.h"
#include "ui/UITipOnePlayer.h"
#include "ui/UITipOptions.h"
#include "ui/UITipRate.h"
#include "ui/UITipTowPlayer.h"

namespace noughts::inline ui {

void GameContrl::Awake() {
    gGameCtrl = this;
    SetCurrent(this);
    // The callback reads presentLevel at each call, so a later change of level needs no new
    // registration.
    LevelInPlay::Register([this] { return presentLevel; });
    DataGameResult::SetWinRecorder(&Campaign::RecordWin);
    // The check gets the same Bounds that SelfAdInterstitial uses to load the picture, so both
    // steps go by one set of limits.
    AssetDownloader::SetPictureProof([](std::string bytes) {
        return engine::ProvePictureOffLoop(std::move(bytes), AssetDownloader::Bounds());
    });
    AdSdk::Instance()->Init(canvas);
    // Each handler answers whether its dialog was shown; false tells the mediator that nothing
    // opened. The first may be missing from the scene: it is then created on first need and kept
    // in uiAdInterstitial for the next promotion.
    AdSdk::SetPromotionDialogs({[this](const SelfAdUnit& unit, std::function<void()> onClosed) {
                                    if (uiAdInterstitial == nullptr) {
                                        engine::Log::Info("uiInterstitial == null create one!");
                                        uiAdInterstitial =
                                            SelfAdInterstitial::Create(canvas, "UIAdsWindow");
                                    }
                                    if (uiAdInterstitial == nullptr) {
                                        return false;
                                    }
                                    // The unit is set before the dialog is shown, because showing
                                    // it starts the load that reads the unit's picture path.
                                    uiAdInterstitial->SetAd(unit);
                                    uiAdInterstitial->ShowAdInterstitial(std::move(onClosed));
                                    return true;
                                },
                                [this](const SelfAdUnit& unit) {
                                    // Unlike the interstitial, this dialog is not created on
                                    // demand: without one in the scene the answer is false.
                                    if (uiAdQuit == nullptr) {
                                        return false;
                                    }
                                    uiAdQuit->SetAd(unit);
                                    uiAdQuit->ShowQuitDialog();
                                    return true;
                                }});
    AdSdk::SetQuitWindowOpener([this] {
        if (uiQuitWindow == nullptr) {
            return false;
        }
        uiQuitWindow->Show(true, nullptr, nullptr);
        return true;
    });
    // The array holds base pointers, so a screen the scene left out is simply a null entry and is
    // skipped.
    UIDialog* screens[] = {uiMenu, uiLevel,        uiTipOnePlayer, uiTipTowPlayer,
                           uiGame, uiTipGameScore, uiTipOptions,   uiTipRate};
    for (UIDialog* screen : screens) {
        if (screen != nullptr) {
            screen->Close(false, false, nullptr);
        }
    }
    UIDialog* kept[] = {uiReview, uiRecentMatches, uiStatistics, uiSavedGames};
    for (UIDialog* screen : kept) {
        if (screen != nullptr) {
            screen->Close(false, false, nullptr);
        }
    }
}

void GameContrl::Start() {
    DataSetting* setting = DataSetting::Instance();
    // The stored switches are applied before the menu is shown, so it opens with the music and
    // sound the player chose.
    SetGameMusic(setting->GetGameMusic());
    SetGameSound(setting->GetGameSound());
    if (uiMenu != nullptr) {
        uiMenu->Show(true, nullptr, nullptr);
    }
    // Built again for a new theme: the options the player was in, over the menu.
    if (UITipOptions::TakeReopenAfterRestart() && uiTipOptions != nullptr) {
        uiTipOptions->Show(true);
    }
}

void GameContrl::OnApplicationPause(bool paused) {
    if (paused) {
        AdSdk::Instance()->OnPause();
    } else {
        AdSdk::Instance()->OnResume();
    }
}

void GameContrl::OnDestroy() {
    // Only the published controller clears the registrations. If another one has run Awake since,
    // gGameCtrl points to that one, and its callbacks must survive the end of this one.
    if (gGameCtrl == this) {
        gGameCtrl = nullptr;
        SetCurrent(nullptr);
        // The callbacks that captured this controller must not outlive it, or a later call would
        // reach a destroyed object.
        LevelInPlay::Register(nullptr);
        DataGameResult::SetWinRecorder(nullptr);
        AssetDownloader::SetPictureProof(nullptr);
        AdSdk::SetQuitWindowOpener(nullptr);
        AdSdk::SetPromotionDialogs({});
    }
}

void GameContrl::StartGame(std::shared_ptr<DataLevel> level) {
    // The level is set before the screen is shown, because the match screen reads it from here
    // when it needs it.
    presentLevel = std::move(level);
    uiGame->Show(true, uiLevel, nullptr);
}

void GameContrl::StartFightGame(std::shared_ptr<DataLevel> level) {
    presentLevel = std::move(level);
    uiGame->Show(true, uiMenu, nullptr);
}

void GameContrl::StartFightGame(const DataLevel& level) {
    // The level is copied, so the match does not depend on how long the caller's object lives.
    StartFightGame(std::make_shared<DataLevel>(level));
}

void GameContrl::ResumeMatch(const MatchRecord& record) {
    engine::Log::Info(engine::Str("ResumeMatch level = ", record.level.ToString(),
                                  ", moves = ", record.moves.size()));
    // The record is handed over before Show in both branches, so that the match screen already has
    // it when it opens.
    uiGame->ResumeOnShow(record);
    // ID 0 marks a level from outside the catalogue, which is rebuilt from the record. With ID 7,
    // say, the catalogue's shared level 7 is used instead of the record's copy.
    if (record.level.ID != 0) {
        presentLevel = DataLevels::Instance()->GetLevel(record.level.ID);
        uiGame->Show(true, uiLevel, nullptr);
    } else {
        presentLevel = std::make_shared<DataLevel>(record.level);
        uiGame->Show(true, uiMenu, nullptr);
    }
}

void GameContrl::TryAgain() {
    uiGame->TryAgain();
}

void GameContrl::StartNextGame() {
    // Needs a level in play: presentLevel is read here without a null check.
    engine::Log::Info(engine::Str("StartNextGame presentLevel.ID = ", presentLevel->ID));
    presentLevel = DataLevels::Instance()->GetLevel(presentLevel->ID + 1);
    uiGame->StartNextGame();
}

void GameContrl::ShowGameResult(const DataGameResult& result) {
    uiTipGameScore->SetGameResult(result);
    uiTipGameScore->Show(true, nullptr, nullptr);
}

void GameContrl::ShowTipRate() {
    uiTipRate->Show(true, nullptr, nullptr);
}

void GameContrl::SetGameMusic(bool isOn) {
    // A scene without this player ignores the switch; the setting itself is not touched here.
    if (mAudioMusic != nullptr) {
        mAudioMusic->SetEnabled(isOn);
    }
}

void GameContrl::SetGameSound(bool isOn) {
    if (mAudioSound != nullptr) {
        mAudioSound->SetEnabled(isOn);
    }
}

}  // namespace noughts::ui
