/*
 * Shows the result of a match and leads on from it: another try, the next level, the menu or the
 * review. SetGameResult sets up the whole card from the present level, the result passed in and
 * the session still held by the game screen, so that session must still be the finished match. The
 * same panels serve each result, which is why they are all reset before the fitting ones are
 * switched on. The ways out close this dialog, and the menu and the review are opened from the
 * callback given to Close.
 */
#include "ui/UITipGameScore.h"

#include "ads/AdSdk.h"
#include "data/DataLevels.h"
#include "data/DataSetting.h"
#include "data/RateController.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "match/Define.h"
#include "match/MoveList.h"
#include "match/RecordGame.h"
#include "ui/Navigation.h"
#include "ui/UIGame.h"
#include "ui/UIMenu.h"
#include "ui/UIRecentMatches.h"
#include "ui/UIReview.h"

namespace noughts::inline ui {

namespace {

// The moves as the result shows them: each move kept on one line, the last kShownMoves of a
// long match after an ellipsis (the review lists them all).
constexpr size_t kShownMoves = 36;
constexpr size_t kMovesPerLine = 6;
std::string ResultMoveList(const std::vector<int32_t>& moves, int32_t rowNum, int32_t opener) {
    // Moves keep their numbers from the match: of 40 moves the list starts at index 4, shown as
    // move 5. Lines break after multiples of six, so the first line then holds only moves 5 and 6,
    // and a shortened list takes up to seven lines. The no-break spaces hold a move's number, side
    // and cell together.
    std::string text = moves.size() > kShownMoves ? "\u2026  " : "";
    for (size_t i = moves.size() > kShownMoves ? moves.size() - kShownMoves : 0; i < moves.size();
         ++i) {
        text +=
            engine::Str(i + 1, ".\u00a0", SideOfMove(i, opener) == Define::Pieces::O ? "O" : "X",
                        "\u00a0", CellName(moves[i], rowNum));
        // Lines of kMovesPerLine, broken here rather than where a screen's font size would.
        if (i + 1 < moves.size()) {
            text += (i + 1) % kMovesPerLine == 0 ? "\n" : "  ";
        }
    }
    return text;
}

void SetSoundEnabled(engine::GameObject* panel, bool on) {
    for (engine::AudioSource* sound : panel->GetComponents<engine::AudioSource>()) {
        sound->SetEnabled(on);
    }
}

}  // namespace

void UITipGameScore::SetGameResult(const DataGameResult& gameResult) {
    Navigation* ctrl = Navigation::Current();
    const DataLevel& level = *ctrl->GetPresentLevel();

    // The panels keep their state from the previous result, so without this an earlier win could
    // stay visible beside a new draw.
    for (engine::GameObject* panel :
         {uiOnePlayer, uiTwoPlayer, uiOnePlayerWin, uiOnePlayerLose, uiOnePlayerDraw,
          uiTowPlayerWinO, uiTwoPlayerWinX, uiTwoPlayerDraw, uiOnPlayerTotalWin}) {
        panel->SetActive(false);
    }
    const bool sound = DataSetting::Instance()->GetGameSound();
    // The sound setting is applied before one of these panels is activated below, so it is already
    // in force when the result appears.
    for (engine::GameObject* panel :
         {uiOnePlayerWin, uiOnePlayerLose, uiTowPlayerWinO, uiTwoPlayerWinX}) {
        SetSoundEnabled(panel, sound);
    }

    engine::Log::Info(engine::Str("gameResult.winSide = ", gameResult.winSide));
    if (level.GameMode == Define::GameMode::PtoAI) {
        uiOnePlayer->SetActive(true);
        uiOnPlayerTotalWin->SetActive(true);
        // Against the computer the player's side is O, so a win for X is the player's loss. Any
        // winSide other than O or X counts as a draw, and the rating prompt is considered only
        // after a player's win.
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
        const bool early = ctrl->Screens().uiGame != nullptr &&
                           ctrl->Screens().uiGame->session.Board().IsEarlyDraw();
        uiEndWhy->gameObject()->SetActive(early);
        if (early) {
            uiEndWhy->text = engine::Str("Nobody can make ", level.LinkNum, " in a row any more");
        }
    }
    // The hints take the wins pill's row in a two-player match, or lie under the pill.
    const int32_t hints =
        ctrl->Screens().uiGame != nullptr ? ctrl->Screens().uiGame->HintsUsed() : 0;
    const bool onePlayer = level.GameMode == Define::GameMode::PtoAI;
    // The row is kept when either the pill or the hints need it; only a two-player match without
    // hints gets the shorter card.
    FitCard(onePlayer || hints > 0);
    if (uiHintsUsed != nullptr) {
        uiHintsUsed->gameObject()->SetActive(hints > 0);
        if (hints > 0) {
            uiHintsUsed->text =
                hints == 1 ? std::string("1 hint used") : engine::Str(hints, " hints used");
            // Set after FitCard, which puts the card's children back at heights worked out from
            // their first layout and would undo this if the label is one of them.
            uiHintsUsed->rectTransform().anchoredPosition.y =
                onePlayer ? hintsUnderPillY : hintsInPillRowY;
        }
    }

    if (uiMoveList != nullptr && ctrl->Screens().uiGame != nullptr) {
        const MatchSession& session = ctrl->Screens().uiGame->session;
        uiMoveList->text = ResultMoveList(session.Board().Moves(), level.RowNum, session.Opener());
    }

    uiScore->text = engine::Str(gameResult.playerOWins, " : ", gameResult.playerXWins);
    uiTotalWins->text = engine::Str(level.WinTimes, " Wins");

    AdSdk::Instance()->ShowInterstitial();

    // The next level is offered when this level's ID is not 0, its wins have reached the required
    // number and the following level can be started. With 3 wins required, 2 wins leave uiWinBtn
    // showing. Exactly one of the two buttons is active.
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
    // The heights are recorded once, before anything has been moved, and later calls work from
    // them. Moving the parts from their current heights instead would make them drift with each
    // result.
    if (laidOutAt_.empty()) {
        for (engine::GameObject* part : card->children()) {
            laidOutAt_.emplace_back(part, part->rectTransform().anchoredPosition.y);
        }
    }
    // Without the pill the card loses its height: the parts above it move down by half of it,
    // the buttons below it up by the other half, and the card stays centred.
    const float half = winsShown ? 0 : winsPillHeight / 2;
    // With a winsPillHeight of 60 and no pill, a part laid out at 100 goes to 70 and a button at
    // -200 goes to -170. With the pill, half is 0 and both return to their first places.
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
    Navigation::Current()->TryAgain();
}

void UITipGameScore::StartNextGame() {
    Close(true, false);
    engine::Log::Info(
        engine::Str("presentLevel id = ", Navigation::Current()->GetPresentLevel()->ID));
    Navigation::Current()->StartNextGame();
}

void UITipGameScore::BackToMenu() {
    // The game screen is closed and the menu shown from the callback, so this dialog's own closing
    // comes first.
    Close(true, false, [] {
        Navigation* ctrl = Navigation::Current();
        ctrl->Screens().uiGame->Close(true, false);
        ctrl->Screens().uiMenu->Show(true);
    });
}

void UITipGameScore::Review() {
    Navigation* ctrl = Navigation::Current();
    if (ctrl->Screens().uiGame == nullptr || ctrl->Screens().uiReview == nullptr) {
        return;
    }
    const MatchRecord record = ctrl->Screens().uiGame->session.ToRecord();
    auto game = GameOfRecord(record);
    // A record that cannot be turned into a game is only logged, and the result stays open because
    // Close has not been called yet.
    if (const auto* why = std::get_if<std::string>(&game)) {
        engine::Log::Error(engine::Str("UITipGameScore: the match cannot be reviewed: ", *why));
        return;
    }
    const std::string info =
        engine::Str(UIRecentMatches::MatchLine(record), " \u00b7 ", ResultWord(record));
    // The lambda takes the game out of the variant as its own copy, since the local one ends with
    // this method. Passing this lets the review show the result again when it closes.
    Close(true, false, [this, game = std::get<SgfGame>(game), info] {
        Navigation::Current()->Screens().uiReview->Open(game, info, this);
    });
}

void UITipGameScore::OnShow() {
    UIDialog::OnShow();
}

// Closing the result also passes the close on to the game screen behind it.
void UITipGameScore::OnClose() {
    Close(true, false);
    Navigation::Current()->Screens().uiGame->OnClose();
}

}  // namespace noughts::ui
