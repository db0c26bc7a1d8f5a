#pragma once

namespace noughts::engine {
class AudioSource;
class GameObject;
}  // namespace noughts::engine

namespace noughts::inline match {
class DataGameResult;
struct MatchRecord;
}  // namespace noughts::match

namespace noughts::inline ui {

// The screens are only named here: a screen that reaches another through this set includes that
// screen's header itself.
class UIMenu;
class UILevel;
class UITipOnePlayer;
class UITipTowPlayer;
class UIGame;
class UITipGameScore;
class UITipOptions;
class UITipRate;
class UIQuitWindow;
class SelfAdInterstitial;
class SelfAdQuitDialog;
class UIReview;
class UIRecentMatches;
class UIStatistics;
class UISavedGames;

// What the scene hands the controller: its players, screens and canvas. Any may be absent (tools
// that referee a match without screens create a bare controller).
struct GameContrlSetup {
    engine::AudioSource* mAudioMusic = nullptr;
    engine::AudioSource* mAudioSound = nullptr;
    UIMenu* uiMenu = nullptr;
    UILevel* uiLevel = nullptr;
    UITipOnePlayer* uiTipOnePlayer = nullptr;
    UITipTowPlayer* uiTipTowPlayer = nullptr;
    UIGame* uiGame = nullptr;
    UITipGameScore* uiTipGameScore = nullptr;
    UITipOptions* uiTipOptions = nullptr;
    UITipRate* uiTipRate = nullptr;
    UIQuitWindow* uiQuitWindow = nullptr;
    SelfAdInterstitial* uiAdInterstitial = nullptr;
    SelfAdQuitDialog* uiAdQuit = nullptr;
    UIReview* uiReview = nullptr;
    UIRecentMatches* uiRecentMatches = nullptr;
    UIStatistics* uiStatistics = nullptr;
    UISavedGames* uiSavedGames = nullptr;
    engine::GameObject* canvas = nullptr;
};

}  // namespace noughts::ui
