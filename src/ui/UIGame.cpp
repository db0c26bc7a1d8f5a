#include "ui/UIGame.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "data/DataMatches.h"
#include "data/DataSetting.h"
#include "data/DataStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "match/DataAI.h"
#include "match/Define.h"
#include "ui/BoardCursor.h"
#include "ui/Navigation.h"
#include "ui/UICell.h"
#include "ui/UILine.h"
#include "ui/UITipOptions.h"

namespace noughts::inline ui {

using engine::Log;
using engine::Str;

const DataLevel& UIGame::PresentLevel() {
    const std::shared_ptr<DataLevel>& level = Navigation::Current()->GetPresentLevel();
    assert(level != nullptr && "the match screen is shown only after a level has been put in play");
    return *level;
}

void UIGame::ResumeOnShow(MatchRecord record) {
    resumeFrom_ = std::move(record);
}

void UIGame::OnOpening() {
    InitGame();
    if (resumeFrom_) {
        // The resumed board shows while the screen opens; its turn goes on once it is shown.
        if (std::optional<std::string> why = session.Restore(*resumeFrom_)) {
            Log::Error(
                Str("UIGame: the kept match cannot be resumed (", *why, "); a new one starts"));
            resumeFrom_.reset();
        } else {
            ShowSessionBoard();
        }
    }
    SetGoalIcon(PresentLevel().LinkNum);
    opening_ = true;
    if (mCurrentTip != nullptr) {
        mCurrentTip->gameObject()->SetActive(false);
    }
}

void UIGame::OnShow() {
    if (cbDialogShow) {
        cbDialogShow();
    }
    if (resumeFrom_) {
        resumeFrom_.reset();
        opening_ = false;
        if (mCurrentTip != nullptr) {
            mCurrentTip->gameObject()->SetActive(true);
        }
        if (mUndoBtn != nullptr) {
            mUndoBtn->gameObject()->SetActive(PresentLevel().ID == 0);
        }
        if (std::optional<State> due = session.Pending()) {
            ChangeState(*due, kTurnDelay);  // the computer's reply, still to come
        }
        return;
    }
    if (!opening_) {
        InitGame();  // shown without its opening hook: still a fresh series
    }
    StartGame();
}

void UIGame::InitGame() {
    inSeries_ = true;
    CreateCells();
    // The computer thinks off the frame from the start of its turn: the 0.5 s pacing leaves the
    // search done when the move is taken.
    session.thinkAhead = true;
    session.NewSeries(PresentLevel());
    ShowMatchInfo();
}

void UIGame::StartGame() {
    const DataLevel& level = PresentLevel();
    DataStats* stats = DataStats::Instance();
    stats->StartGame(level);
    SetGoalIcon(level.LinkNum);
    opening_ = false;
    ClearBoardMarks();
    if (mCurrentTip != nullptr) {
        mCurrentTip->gameObject()->SetActive(true);
    }
    if (mUndoBtn != nullptr) {
        mUndoBtn->gameObject()->SetActive(level.ID == 0);
    }
    session.StartMatch(stats->playTimes());
    KeepSession();
}

namespace {
// The turn marker is on X's side (`toX`) or O's, or on its way there. A marker that has arrived
// is left alone: playing it again every frame would keep the window from ever resting.
bool TipHeadsFor(const engine::Tween& tip, bool toX) {
    if (tip.enabled()) {
        return tip.forward() == toX;
    }
    return toX ? tip.factor() >= 1 : tip.factor() <= 0;
}
}  // namespace

void UIGame::Update() {
    if (inSeries_ && mScoreTxt != nullptr) {
        // Written when it changes: the per-frame handler allocates nothing in a quiet frame.
        std::pair<int32_t, int32_t> score{session.result.playerOWins, session.result.playerXWins};
        if (score != shownScore_) {
            shownScore_ = score;
            mScoreTxt->text = Str(score.first, " : ", score.second);
        }
    }
    if (uiLastDialog != nullptr && TakeBackKey()) {
        OnClose();
    }
    if (mUndoBtn != nullptr) {
        mUndoBtn->interactable = CanUndo();
    }
    if (mHintBtn != nullptr) {
        mHintBtn->interactable = CanHint();
    }
    UpdateHover();
    UpdateHint();
    switch (session.state()) {
        case State::playerO_turn:
            // Also when the marker is still on its way to X's side (moves made within its
            // travel time): it turns round instead of stopping on the wrong side.
            if (mCurrentTip != nullptr && !TipHeadsFor(*mCurrentTip, false)) {
                mCurrentTip->PlayReverse();
            }
            break;
        case State::playerX_turn:
            if (mCurrentTip != nullptr && !TipHeadsFor(*mCurrentTip, true)) {
                mCurrentTip->PlayForward();
            }
            if (session.playerX != nullptr && session.playerX->isAI) {
                session.ComputerThinks();
                PrintDebugScore();
                ChangeState(State::playerX_AI_turn, kTurnDelay);
            }
            break;
        case State::playerX_AI_turn:
            if (IsClosing()) {
                break;  // the match is closing: no move lands on its way out
            }
            if (!session.ComputerReplyReady()) {
                // Still thought about off the frame: looked at again next frame, which a
                // window at rest would otherwise not draw before its longest rest.
                engine::Scene::RequestFrame();
                break;
            }
            OnAIPlaying(session.playerX.get());
            OnRoundFinish();
            PrintDebugScore();
            break;
        case State::end:
            GameEnd();
            break;
        case State::game_result:
            session.SetState(State::ide);
            if (IsClosing() || !IsShowing()) {
                // Closed in its end delay: the result is recorded, but no dialog is left open
                // over the screen the player went back to.
                Log::Info("UIGame: the match closed before its result showed; no result shown");
                break;
            }
            Navigation::Current()->ShowGameResult(session.result);
            break;
        case State::ide:
        case State::start:
            break;
    }
    ShowTurnInfo();
}

void UIGame::ChangeState(State s, double delay) {
    if (delay != 0) {
        session.Defer(s);
        pendingChange_ = StartCoroutine(DelayChangeState(s, delay));
    } else {
        session.ChangeState(s);
    }
}

engine::Routine UIGame::DelayChangeState(State s, double delay) {
    co_await engine::WaitForSeconds{delay};
    pendingChange_ = 0;
    (void)s;  // the session holds what is due
    session.ArrivePending();
}

DataPlayer* UIGame::HumanToMove() const {
    return session.HumanToMove();
}

void UIGame::OnCellClick(UICell* cell) {
    DataPlayer* mover = HumanToMove();
    if (mover == nullptr) {
        return;
    }
    cell->PlacePiece(mover->piece);
    OnPlayerPlaying(mover, cell->cellIndex);
    OnRoundFinish();
}

void UIGame::OnPlayerPlaying(DataPlayer* player, int32_t cell) {
    session.PlayMove(*player, cell);
    MarkLastMove(cell);
}

void UIGame::OnAIPlaying(DataPlayer* ai) {
    const int32_t cell = session.PlayComputerMove(*ai);
    assert(cell >= 0 && static_cast<size_t>(cell) < mListCells.size() &&
           "the computer answers a cell of the board");
    mListCells[static_cast<size_t>(cell)]->PlacePiece(ai->piece);
    MarkLastMove(cell);
}

void UIGame::OnRoundFinish() {
    session.RoundFinish();
    if (session.state() != State::end) {
        KeepSession();  // the ending move is kept with the result, in GameEnd
    }
}

void UIGame::GameEnd() {
    const DataBoard* board = &session.Board();
    session.RecordEnd();
    KeepSession();
    if (board->winList.size() >= 3) {
        DrawWinLine();
    }
    // The match is over: nobody is to move any more.
    if (mCurrentTip != nullptr) {
        mCurrentTip->gameObject()->SetActive(false);
    }
    if (board->IsEarlyDraw()) {
        ShowEndReason();
    }
    ChangeState(State::game_result, kTurnDelay);
}

void UIGame::KeepSession() {
    if (session.Over()) {
        DataMatches::Instance()->Finish(session.ToRecord());
    } else {
        DataMatches::Instance()->KeepInProgress(session.ToRecord());
    }
}

void UIGame::ShowSessionBoard() {
    const DataBoard& board = session.Board();
    for (UICell* cell : mListCells) {
        cell->SetPiece(board.PieceAt(cell->cellIndex));
    }
    MarkLastMove(board.lastCell);
}

void UIGame::TryAgain() {
    RemoveLine();
    for (UICell* cell : mListCells) {
        cell->SetPiece(0);
    }
    StartGame();
}

void UIGame::StartNextGame() {
    Log::Info(Str("StartNextGame mPresentLevel.ID = ", PresentLevel().ID));
    InitGame();
    StartGame();
}

void UIGame::Options() {
    Navigation::Current()->Screens().uiTipOptions->Show(true, nullptr, nullptr);
}

void UIGame::DoClose() {
    UIDialog::DoClose();
    RemoveLine();
    DestroyCells();
    // The series ends with the screen. Without this the next showing would run the old turn
    // state (and the old participants) during its opening animation, before OnShow starts the
    // new series.
    session.SetState(State::ide);
    session.CancelPending();
    inSeries_ = false;
    resumeFrom_.reset();
    shownScore_ = {-1, -1};
    session.playerO.reset();
    session.playerX.reset();
    if (mScoreTxt != nullptr) {
        mScoreTxt->text = "0 : 0";
    }
    if (mTurnTxt != nullptr) {
        mTurnTxt->text.clear();
    }
    ClearBoardMarks();
    ClearHint();
    pendingChange_ = 0;
    opening_ = false;
}

void UIGame::DestroyCells() {
    hovered_ = nullptr;
    hintedCell_ = -1;
    hoverTurn_ = {State::ide, -1};
    for (UICell* cell : mListCells) {
        cell->DestroyItself();
    }
    mListCells.clear();
}

void UIGame::RemoveLine() {
    for (engine::GameObject* piece : mLine) {
        engine::Scene::Destroy(piece);
    }
    mLine.clear();
}

void UIGame::CreateCells() {
    // The board's own square: the screen's layout scales the area that holds it.
    float w = mGrid->gameObject()->rectTransform().size().x;
    mLineArea->rectTransform().SetSize({w, w});
    mGrid->gameObject()->rectTransform().SetSize({w, w});
    DestroyCells();
    RemoveLine();
    const std::shared_ptr<DataLevel>& level = Navigation::Current()->GetPresentLevel();
    if (level == nullptr) {
        return;
    }
    float side = w / static_cast<float>(level->RowNum);
    mGrid->cellSize = {side, side};
    mGrid->constraintCount = level->RowNum;
    int32_t count = level->RowNum * level->RowNum;
    mListCells.reserve(static_cast<size_t>(count));
    for (int32_t index = 0; index < count; ++index) {
        mListCells.push_back(
            UICell::Create(mCellsList, index, [this](UICell* cell) { OnCellClick(cell); }));
    }
    BoardCursor::Attach(this);
}

void UIGame::SetGoalIcon(int32_t goal) {
    uiGoal3->SetActive(false);
    uiGoal4->SetActive(false);
    uiGoal5->SetActive(false);
    if (goal == 5) {
        uiGoal5->SetActive(true);
    } else if (goal == 4) {
        uiGoal4->SetActive(true);
    } else {
        uiGoal3->SetActive(true);
    }
}

void UIGame::PrintDebugScore() {
    auto* ai = dynamic_cast<DataAI*>(session.playerX.get());
    if (ai == nullptr) {
        return;
    }
    for (size_t i = 0; i < mListCells.size(); ++i) {
        mListCells[i]->SetDebugScoreText(
            std::to_string(ai->DebugGetCellScore(static_cast<int32_t>(i))));
    }
}

void UIGame::ShowMatchInfo() {
    const DataLevel& level = PresentLevel();
    bool twoPlayers = level.GameMode == Define::GameMode::PtoP;
    std::string board = Str(level.RowNum, "X", level.RowNum);
    if (mTitleTxt != nullptr) {
        mTitleTxt->text = level.ID != 0 ? Str("Level ", level.ID)
                          : twoPlayers  ? std::string("Two players")
                                        : std::string("One player");
    }
    if (mInfoTxt != nullptr) {
        mInfoTxt->text = twoPlayers
                             ? board
                             : Str(board, "  \u00b7  ", Define::LevelGrade::ToString(level.Grade));
    }
    if (mNameOTxt != nullptr) {
        mNameOTxt->text = twoPlayers ? "Player O" : "You";
    }
    if (mNameXTxt != nullptr) {
        mNameXTxt->text = twoPlayers ? "Player X" : "Computer";
    }
}

void UIGame::ShowTurnInfo() {
    if (mTurnTxt == nullptr || session.playerX == nullptr) {
        return;
    }
    if (opening_) {
        mTurnTxt->text.clear();  // the match has not started yet
        return;
    }
    bool computer = session.playerX->isAI;
    const DataBoard* board = &session.Board();
    const char* text = "";
    engine::Color color = colorNeutral;
    if (board->isEnd) {
        if (board->winSide == Define::Pieces::O) {
            text = computer ? "You win!" : "O wins!";
            color = colorO;
        } else if (board->winSide == Define::Pieces::X) {
            text = computer ? "The computer wins" : "X wins!";
            color = colorX;
        } else {
            text = "It's a draw";
        }
    } else if (session.state() == State::playerO_turn) {
        text = computer ? "Your turn" : "O to move";
        color = colorO;
    } else {
        text = computer ? "The computer is thinking\u2026" : "X to move";
        color = colorX;
    }
    mTurnTxt->text = text;
    mTurnTxt->color = color;
}

void UIGame::DrawWinLine() {
    // The line is placed at the cells' positions, which the grid gives them when it lays out.
    mGrid->Layout();
    std::vector<int32_t> run = session.Board().winList;
    std::sort(run.begin(), run.end());
    int32_t first = run.front();
    int32_t last = run.back();
    int32_t n = PresentLevel().RowNum;
    float dRow = static_cast<float>(first / n - last / n);
    float dCol = static_cast<float>(first % n - last % n);
    float c = mGrid->cellSize.x;
    float lineLength = std::sqrt((dRow * c) * (dRow * c) + (dCol * c) * (dCol * c));
    float angle = (std::atan2(dCol, dRow) + 1.57f) * 57.29578f;
    bool blue = session.result.winSide == Define::Pieces::O;
    mLine =
        UILine::DrawLine(mLineArea, blue ? "Point_blue" : "Point_red", mGrid->cellSize,
                         blue ? "Line_blue" : "Line_red", lineLength, c / 240.0f, angle,
                         mListCells[static_cast<size_t>(first)]->rectTransform().anchoredPosition,
                         mListCells[static_cast<size_t>(last)]->rectTransform().anchoredPosition);
}

}  // namespace noughts::ui
