#pragma once

#include "match/DataGameResult.h"
#include "ui/UIDialog.h"

#include <memory>
#include <utility>
#include <vector>

namespace noughts::engine {
class GameObject;
class Image;
class Picture;
class Text;
}  // namespace noughts::engine

namespace noughts::inline ui {

// The result dialog over the match screen: who won in the wording of the mode, the running
// score, the level's wins, and a repeat, the next level or the way back to the menu. Filling it
// is also when an interstitial may show and, after a win against the computer, the rating
// prompt.
class UITipGameScore : public UIDialog {
public:
    engine::GameObject* uiOnePlayer = nullptr;
    engine::GameObject* uiTwoPlayer = nullptr;
    engine::GameObject* uiOnePlayerWin = nullptr;   // carries a sound
    engine::GameObject* uiOnePlayerLose = nullptr;  // carries a sound
    engine::GameObject* uiOnePlayerDraw = nullptr;
    engine::GameObject* uiTowPlayerWinO = nullptr;  // carries a sound
    engine::GameObject* uiTwoPlayerWinX = nullptr;  // carries a sound
    engine::GameObject* uiTwoPlayerDraw = nullptr;
    engine::Text* uiScore = nullptr;
    engine::Text* uiTotalWins = nullptr;
    engine::GameObject* uiWinBtn = nullptr;   // shown when the next level is not offered
    engine::GameObject* uiNextBtn = nullptr;  // offers the next level
    engine::GameObject* uiOnPlayerTotalWin = nullptr;
    // Under the headline after an early draw: why nobody won.
    engine::Text* uiEndWhy = nullptr;
    // "1 hint used", "2 hints used": shown when hints were used in the match.
    engine::Text* uiHintsUsed = nullptr;
    // The card, and its picture at full height and at the height without the wins pill (two
    // players): the card closes up where the pill would be, so no gap is left.
    engine::Image* uiCard = nullptr;
    std::shared_ptr<engine::Picture> cardWithWins;
    std::shared_ptr<engine::Picture> cardWithoutWins;
    float winsPillHeight = 0;
    float hintsUnderPillY = 0;
    float hintsInPillRowY = 0;

    // Called by the controller before the dialog is shown.
    void SetGameResult(const DataGameResult& gameResult);

    // The moves of the match in board coordinates ("1. X e5  2. O d4 ...").
    engine::Text* uiMoveList = nullptr;

    void TryAgain();
    void StartNextGame();
    void BackToMenu();
    // The review of the match just finished, over this dialog (shown again when it closes).
    void Review();

    void OnShow() override;
    // The back action leaves the finished match for the screen it was opened from (the level
    // select or the menu): closing the result alone would leave a board with no move to play.
    void OnClose() override;

private:
    void FitCard(bool winsShown);
    std::vector<std::pair<engine::GameObject*, float>> laidOutAt_;  // each part's full-card y
};

}  // namespace noughts::ui
