#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "ai/master/MasterHint.h"
#include "engine/core/Routine.h"
#include "engine/ui/Color.h"
#include "match/DataGameResult.h"
#include "match/DataPlayer.h"
#include "match/HintWorker.h"
#include "match/MatchSession.h"
#include "ui/UIDialog.h"

namespace noughts::engine {
class Button;
class GameObject;
class GridLayoutGroup;
class Text;
class Tween;
}  // namespace noughts::engine

namespace noughts::inline match {
class DataLevel;
}  // namespace noughts::match

namespace noughts::inline ui {

class UICell;

// The match screen: shows a series of matches on the level in play, run by its match session
// (participants, referee, turn states, undo rules, score). Once per frame it advances the
// session, takes human moves from cell clicks, times the computer's move and the result, keeps
// the session in the store after every move, and at the end draws the winning line and hands
// the result to the controller. A repeat keeps the score; the next level starts a fresh series.
class UIGame : public UIDialog {
public:
    using State = MatchState;

    // Seconds between the start of the computer's turn and its move, and between the end of a
    // match and the result dialog.
    static constexpr double kTurnDelay = 0.5;

    // Views, set by the view builder.
    engine::GameObject* mCanvas = nullptr;
    engine::GameObject* mCellsList = nullptr;
    engine::GridLayoutGroup* mGrid = nullptr;
    // The turn marker: played in reverse it moves to O's side, played forward to X's side.
    engine::Tween* mCurrentTip = nullptr;
    engine::Text* mScoreTxt = nullptr;
    engine::GameObject* uiGoal3 = nullptr;
    engine::GameObject* uiGoal4 = nullptr;
    engine::GameObject* uiGoal5 = nullptr;
    engine::GameObject* mLineArea = nullptr;
    // Header and status texts: what is played, who plays which side, whose turn it is.
    engine::Text* mTitleTxt = nullptr;
    engine::Text* mInfoTxt = nullptr;
    engine::Text* mNameOTxt = nullptr;
    engine::Text* mNameXTxt = nullptr;
    engine::Text* mTurnTxt = nullptr;
    // Under the status line: why a match ended drawn with cells still empty.
    engine::Text* mEndWhyTxt = nullptr;
    // Takes back moves in a free match; absent in campaign matches.
    engine::Button* mUndoBtn = nullptr;
    // Proposes the master engine's cell for the side to move, with the reason on mHintTxt.
    engine::Button* mHintBtn = nullptr;
    engine::Text* mHintTxt = nullptr;
    // Colours of the status line for O, X and neither.
    engine::Color colorO = engine::Color::Hex(0x3b7dd8);
    engine::Color colorX = engine::Color::Hex(0xe0564b);
    engine::Color colorNeutral = engine::Color::Hex(0x2f4858);

    std::vector<UICell*> mListCells;  // position = cell index
    std::vector<engine::GameObject*> mLine;
    // The series on show: participants, referee, turn state, score.
    MatchSession session;

    // Dialog hooks. The opening already holds the new series' board; the match starts once the
    // screen is fully shown.
    void OnOpening() override;
    void OnShow() override;
    void DoClose() override;
    void Update() override;

    // A new series on the level in play: score 0 : 0, a fresh grid, new participants. (The
    // framework's Init hook keeps its base behaviour on this screen; this is the screen's own.)
    void InitGame();
    void StartGame();
    // The next showing continues `record`'s match (one MatchSession::WhyNotResumable accepts),
    // exactly as it was kept, instead of starting a new one; the level in play is its level.
    void ResumeOnShow(MatchRecord record);
    void TryAgain();
    void StartNextGame();
    void Options();
    // Takes back the latest move in a two-player match, or the player's latest move with the
    // computer's reply (or its pending reply) in a free match against the computer. Not in a
    // campaign match, not once the match is over, not while the screen closes.
    void Undo();
    bool CanUndo() const;
    // Marks the cell the master engine would play for the player to move and says why; plays
    // nothing. Only on a player's turn of a match in play.
    void ShowHint();
    bool CanHint() const;
    // Shows the hint once its search (off the frame) has found it.
    void UpdateHint();
    // Hints shown in the match in play (the result dialog tells them).
    int32_t HintsUsed() const { return session.HintsUsed(); }

    void OnCellClick(UICell* cell);
    void OnPlayerPlaying(DataPlayer* player, int32_t cell);
    void OnAIPlaying(DataPlayer* ai);
    void OnRoundFinish();
    void GameEnd();
    void ChangeState(State s, double delay);

    // Board view.
    void CreateCells();
    void SetGoalIcon(int32_t goal);
    void PrintDebugScore();
    // The header for the level in play and the status line for the current turn or result.
    void ShowMatchInfo();
    void ShowTurnInfo();

private:
    std::pair<int32_t, int32_t> shownScore_{-1, -1};
    engine::RoutineId pendingChange_ = 0;    // a delayed state change still to come
    int32_t markedCell_ = -1;                // the cell that carries the latest move's mark
    bool opening_ = false;                   // shown, but the match starts after the opening
    bool inSeries_ = false;                  // a series is on show (its score is shown)
    std::optional<MatchRecord> resumeFrom_;  // the match the next showing resumes
    int32_t hintedCell_ = -1;
    HintWorker hintSearch_;
    double hintAskedAt_ = 0;
    // On a fixed step, the game time at which the frame waits for a hint still searched.
    static constexpr double kHintWait = 0.3;
    // The line under the status while the hint is searched.
    static constexpr const char* kHintComing = "thinking…";
    UICell* hovered_ = nullptr;
    std::pair<State, int32_t> hoverTurn_{State::ide, -1};  // the turn the hover was found for

    // The level in play, which the screen is shown for.
    static const DataLevel& PresentLevel();
    // The human participant to move now, or null (the computer's turn, a match not in play).
    DataPlayer* HumanToMove() const;
    void ClearHint();
    void UpdateHover();

    // The session into the store: after every move, hint and take-back; at the end, the
    // finished match into the history.
    void KeepSession();
    // The board view redrawn from the session (a resumed match).
    void ShowSessionBoard();

    void MarkLastMove(int32_t cell);
    void ShowEndReason();
    void ClearBoardMarks();

    engine::Routine DelayChangeState(State s, double delay);
    void DrawWinLine();
    void RemoveLine();
    void DestroyCells();
};

}  // namespace noughts::ui
