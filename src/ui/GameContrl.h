#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "match/DataLevel.h"
#include "ui/Navigation.h"
#include "ui/ScreenSet.h"

namespace noughts::inline ui {

// The application controller and its one switchboard. It publishes itself as gGameCtrl when it
// is created, registers the level in play with the referee's face (LevelInPlay) and the quit
// window with the ad mediator, starts the mediator and closes every screen; once the scene has
// started it applies the stored music and sound switches and opens the menu. It holds the level
// in play, which the board, the match screen and the result dialog read at the moment they need
// it, and offers the moves between screens.
class GameContrl : public engine::Component, public GameContrlSetup, public Navigation {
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
    void StartGame(std::shared_ptr<DataLevel> level) override;
    // An ad-hoc setting from a setup dialog: the match opens over the menu.
    void StartFightGame(std::shared_ptr<DataLevel> level) override;
    void StartFightGame(const DataLevel& level);
    // The kept match in play, continued exactly as it was: a campaign match over the level
    // select on the catalogue's own level, any other over the menu.
    void ResumeMatch(const MatchRecord& record) override;
    void TryAgain() override;
    // The level after the one in play (level 1 after the last), with a fresh score.
    void StartNextGame() override;
    // Fills the result dialog, then shows it.
    void ShowGameResult(const DataGameResult& result) override;
    void ShowTipRate() override;

    // The level in play; null until the first match has been started.
    const std::shared_ptr<DataLevel>& GetPresentLevel() const override { return presentLevel; }
    const GameContrlSetup& Screens() const override { return *this; }
    // For the start operations (and for tools that referee a match without screens).
    void SetPresentLevel(std::shared_ptr<DataLevel> level) { presentLevel = std::move(level); }

    void SetGameMusic(bool isOn) override;
    void SetGameSound(bool isOn) override;

private:
    std::shared_ptr<DataLevel> presentLevel;
};

}  // namespace noughts::ui
