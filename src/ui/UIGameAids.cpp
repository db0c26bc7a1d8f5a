// The match screen's aids to the player: the marks on the board (the latest move, an early
// draw's dead cells, the cell under the pointer), the hint, and taking moves back.
#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ai/master/MasterHint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "match/DataBoard.h"
#include "match/DataLevel.h"
#include "ui/Navigation.h"
#include "ui/UICell.h"
#include "ui/UIGame.h"

namespace noughts::inline ui {

using engine::Log;
using engine::Str;

void UIGame::ShowEndReason() {
    const int32_t link = PresentLevel().LinkNum;
    Log::Info(Str("GameEnd early draw: nobody can make ", link, " in a row"));
    // The cells left empty are the ones no run can use any more.
    for (UICell* cell : mListCells) {
        cell->SetDimmed(cell->pieces == 0);
    }
    if (mEndWhyTxt != nullptr) {
        mEndWhyTxt->text = Str("Nobody can make ", link, " in a row any more");
        mEndWhyTxt->gameObject()->SetActive(true);
    }
}

void UIGame::ClearBoardMarks() {
    for (UICell* cell : mListCells) {
        cell->SetDimmed(false);
        cell->SetLastMove(false);
    }
    markedCell_ = -1;
    ClearHint();
    if (mEndWhyTxt != nullptr) {
        mEndWhyTxt->text.clear();
        mEndWhyTxt->gameObject()->SetActive(false);
    }
}

bool UIGame::CanHint() const {
    return HumanToMove() != nullptr && !session.Board().isEnd && !IsClosing() && IsShowing() &&
           !opening_ && Navigation::Current()->GetPresentLevel() != nullptr;
}

void UIGame::ShowHint() {
    if (!CanHint()) {
        Log::Info(Str("Hint: not on this turn, state = ", session.state()));
        return;
    }
    const DataLevel& level = PresentLevel();
    const std::vector<int32_t> cells = session.Board().GetChessBoard();
    ai::HintPosition position;
    position.size = level.RowNum;
    position.link = level.LinkNum;
    position.cells.assign(cells.begin(), cells.end());
    position.toMove = HumanToMove()->piece;
    if (hintSearch_.Running()) {
        return;  // the hint asked for is still being searched
    }
    // Stopped by nodes, not by the clock: a position gets the same hint on every machine (the
    // time is only a guard). Searched off the frame; Update shows it once it is found.
    ClearHint();
    hintSearch_.Start(std::move(position), std::chrono::seconds(5), ai::kHintNodes);
    hintAskedAt_ = engine::Time::time();
    session.CountHint();
    if (mHintTxt != nullptr) {
        mHintTxt->text = kHintComing;
        mHintTxt->gameObject()->SetActive(true);
    }
}

void UIGame::UpdateHint() {
    if (!hintSearch_.Running()) {
        return;
    }
    // Shown once found. On the fixed step of scripts and tests a search still running after
    // kHintWait of game time is waited for, so the hint appears at a set time however fast
    // their frames run; while the frames follow the clock none waits, and the line under the
    // status says the hint is coming.
    std::optional<ai::Hint> hint = hintSearch_.Take();
    if (!hint && engine::Time::Stepped() && engine::Time::time() - hintAskedAt_ >= kHintWait) {
        hint = hintSearch_.Wait();
    }
    if (!hint) {
        engine::Scene::RequestFrame();  // looked at again next frame, even in a window at rest
        return;
    }
    const std::string why = ai::HintText(hint->reason, PresentLevel().LinkNum);
    Log::Info(Str("Hint cell = ", hint->cell, ", ", why));
    if (hint->cell >= 0 && static_cast<size_t>(hint->cell) < mListCells.size()) {
        hintedCell_ = hint->cell;
        mListCells[static_cast<size_t>(hint->cell)]->SetHint(true);
    }
    if (mHintTxt != nullptr) {
        mHintTxt->text = why;
        mHintTxt->gameObject()->SetActive(true);
    }
    KeepSession();
}

void UIGame::ClearHint() {
    hintSearch_.Stop();
    if (hintedCell_ >= 0 && static_cast<size_t>(hintedCell_) < mListCells.size()) {
        mListCells[static_cast<size_t>(hintedCell_)]->SetHint(false);
    }
    hintedCell_ = -1;
    if (mHintTxt != nullptr && mHintTxt->gameObject()->activeSelf()) {
        mHintTxt->text.clear();
        mHintTxt->gameObject()->SetActive(false);
    }
}

void UIGame::UpdateHover() {
    // Looked up again only when the pointer moved or the turn changed: a still frame does none.
    const std::pair<State, int32_t> turn{session.state(), session.Board().stepNum};
    if (!engine::Input::PointerMoved() && turn == hoverTurn_) {
        return;
    }
    hoverTurn_ = turn;
    UICell* target = nullptr;
    const std::optional<engine::Vec2> point = engine::Input::PointerPosition();
    if (point && HumanToMove() != nullptr && !IsClosing() && !opening_ &&
        TopmostBackLayer() == this) {
        if (engine::Selectable* under = engine::EventSystem::Target(*point); under != nullptr) {
            UICell* cell = under->gameObject()->GetComponent<UICell>();
            target = cell != nullptr && cell->pieces == 0 ? cell : nullptr;
        }
    }
    if (target != hovered_) {
        if (hovered_ != nullptr) {
            hovered_->SetHover(false);
        }
        hovered_ = target;
        if (hovered_ != nullptr) {
            hovered_->SetHover(true);
        }
    }
}

void UIGame::MarkLastMove(int32_t cell) {
    ClearHint();  // a move answers the hint
    if (markedCell_ >= 0 && static_cast<size_t>(markedCell_) < mListCells.size()) {
        mListCells[static_cast<size_t>(markedCell_)]->SetLastMove(false);
    }
    markedCell_ = cell;
    if (cell >= 0 && static_cast<size_t>(cell) < mListCells.size()) {
        mListCells[static_cast<size_t>(cell)]->SetLastMove(true);
    }
}

bool UIGame::CanUndo() const {
    return !IsClosing() && IsShowing() && !opening_ && session.CanUndo();
}

void UIGame::Undo() {
    if (!CanUndo()) {
        Log::Info(Str("Undo: nothing to take back, state = ", session.state()));
        return;
    }
    if (pendingChange_ != 0) {
        StopCoroutine(pendingChange_);  // the computer's reply to the move taken back
        pendingChange_ = 0;
    }
    for (int32_t cell : session.Undo()) {
        mListCells[static_cast<size_t>(cell)]->SetPiece(0);
    }
    MarkLastMove(session.Board().lastCell);
    KeepSession();
}

}  // namespace noughts::ui
