#pragma once

#include <memory>

#include "match/DataLevel.h"
#include "ui/ScreenSet.h"

namespace noughts::inline ui {

// What a screen asks of the application controller: the level in play, the starts of a match,
// the switches, and the other screens. The screens see this face alone, never the controller,
// which implements it and publishes itself when it is created.
class Navigation {
public:
    // The controller of the scene; null before one is created.
    static Navigation* Current() { return current_; }

    virtual const std::shared_ptr<DataLevel>& GetPresentLevel() const = 0;
    virtual void StartGame(std::shared_ptr<DataLevel> level) = 0;
    virtual void StartFightGame(std::shared_ptr<DataLevel> level) = 0;
    virtual void ResumeMatch(const MatchRecord& record) = 0;
    virtual void TryAgain() = 0;
    virtual void StartNextGame() = 0;
    virtual void ShowGameResult(const DataGameResult& result) = 0;
    virtual void ShowTipRate() = 0;
    virtual void SetGameMusic(bool isOn) = 0;
    virtual void SetGameSound(bool isOn) = 0;
    // The screens and players the scene built; any may be absent.
    virtual const GameContrlSetup& Screens() const = 0;

protected:
    Navigation() = default;
    ~Navigation() = default;
    static void SetCurrent(Navigation* controller) { current_ = controller; }

private:
    static inline Navigation* current_ = nullptr;
};

}  // namespace noughts::ui
