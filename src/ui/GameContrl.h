#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "match/DataLevel.h"

namespace noughts::engine {
class AudioSource;
class GameObject;
}  // namespace noughts::engine

namespace noughts {

// The screens are only named here: whoever reaches the controller through this header does not
// see the screens' own headers.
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
class DataGameResult;
struct MatchRecord;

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

// The application controller and its one switchboard. It publishes itself as gGameCtrl when it
// is created, registers the level in play with the referee's face (LevelInPlay) and the quit
// window with the ad mediator, starts the mediator and closes every screen; once the scene has
// started it applies the stored music and sound switches and opens the menu. It holds the level
// in play, which the board, the match screen and the result dialog read at the moment they need
// it, and offers the moves between screens.
class GameContrl : public engine::Component, public GameContrlSetup {
public:
    using Setup = GameContrlSetup;

    static inline GameContrl* gGameCtrl = nullptr;
    // The players, screens and canvas are the fields of GameContrlSetup, set once with the scene.

    GameContrl() = default;
    explicit GameContrl(const Setup& setup) : GameContrlSetup(setup) {}

    // Publishes the controller, starts the ad mediator and closes the eight game screens.
    void Awake() override;
    // Applies the stored music and sound switches and opens the menu.
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // A campaign level from the level select: the match opens over the level select.
    void StartGame(std::shared_ptr<DataLevel> level);
    // An ad-hoc setting from a setup dialog: the match opens over the menu.
    void StartFightGame(std::shared_ptr<DataLevel> level);
    void StartFightGame(const DataLevel& level);
    // The kept match in play, continued exactly as it was: a campaign match over the level
    // select on the catalogue's own level, any other over the menu.
    void ResumeMatch(const MatchRecord& record);
    void TryAgain();
    // The level after the one in play (level 1 after the last), with a fresh score.
    void StartNextGame();
    // Fills the result dialog, then shows it.
    void ShowGameResult(const DataGameResult& result);
    void ShowTipRate();

    // The level in play; null until the first match has been started.
    const std::shared_ptr<DataLevel>& GetPresentLevel() const { return presentLevel; }
    // For the start operations (and for tools that referee a match without screens).
    void SetPresentLevel(std::shared_ptr<DataLevel> level) { presentLevel = std::move(level); }

    void SetGameMusic(bool isOn);
    void SetGameSound(bool isOn);

private:
    std::shared_ptr<DataLevel> presentLevel;
};

}  // namespace noughts
