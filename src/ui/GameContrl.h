#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "match/DataLevel.h"

namespace noughts {

// The screens are only named here: the board and the ad mediator reach the controller through
// this header and must not see the screens' own headers.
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

// The application controller. It publishes itself as gGameCtrl when it is created and holds the
// level in play, which the board, the match screen and the result dialog read through it at the
// moment they need it.
class GameContrl : public engine::Component {
public:
    static inline GameContrl* gGameCtrl = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // The level in play; null until the first match has been started.
    const std::shared_ptr<DataLevel>& GetPresentLevel() const { return presentLevel; }
    // For the start operations (and for tools that referee a match without screens).
    void SetPresentLevel(std::shared_ptr<DataLevel> level) { presentLevel = std::move(level); }

private:
    std::shared_ptr<DataLevel> presentLevel;
};

}  // namespace noughts
