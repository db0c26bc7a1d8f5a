#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/ui/Color.h"
#include "match/MatchReview.h"
#include "match/Sgf.h"
#include "ui/UIDialog.h"

namespace noughts::engine {
class Button;
class GameObject;
class GridLayoutGroup;
class Image;
class Text;
}  // namespace noughts::engine

namespace noughts::inline match {
class ReviewWorker;
}  // namespace noughts::match

namespace noughts::inline ui {

class UICell;

// The review of a finished match (or of a game record): the board at any move (the buttons,
// Left and Right, Home and End, or a press on the slider), with the last move marked; the master
// engine's judgement of every position, worked out away from the frame with a progress bar and
// drawn as a graph over the moves; the turning point marked on the graph and, at its move, on
// the board with the move that would have held; and the match saved as an SGF record.
class UIReview : public UIDialog {
public:
    engine::GameObject* mCellsList = nullptr;
    engine::GridLayoutGroup* mGrid = nullptr;
    float boardSide = 560;
    engine::Text* mInfoTxt = nullptr;     // board, run, players, result
    engine::Text* mMoveTxt = nullptr;     // "Move 14 of 31: X e5"
    engine::Text* mMovesTxt = nullptr;    // the moves around the one shown
    engine::Text* mSummaryTxt = nullptr;  // the turning point in one line, or the progress
    engine::Text* mExportTxt = nullptr;   // where the record was saved, or why not
    // "Save SGF": a file in games/ on the desktop, a download in the browser.
    engine::GameObject* uiExportBtn = nullptr;
    engine::Image* mGraph = nullptr;
    engine::Vec2 graphSize{600, 150};
    engine::GameObject* mGraphCursor = nullptr;   // the position shown
    engine::GameObject* mGraphTurning = nullptr;  // the turning point; a press goes there
    engine::GameObject* mProgress = nullptr;      // the bar, while judging
    engine::GameObject* mProgressFill = nullptr;
    engine::GameObject* mSlider = nullptr;  // parent of one press area per position
    engine::GameObject* mSliderKnob = nullptr;
    float sliderWidth = 600;
    engine::Color colorO;
    engine::Color colorX;
    engine::Color colorInk;
    engine::Color colorBack;

    UIReview();
    ~UIReview() override;

    // Shows the review of `game` over `last` (shown again when the review closes); `info` is the
    // line under the title. The judging starts at once.
    void Open(const SgfGame& game, std::string info, UIDialog* last);

    void First();
    void Previous();
    void Next();
    void Last();
    // The board after `moves` moves (0: the empty board).
    void GoTo(int32_t moves);
    void GoToTurningPoint();
    // Saves the match as an SGF record in the data directory's games/ folder.
    void Export();

    int32_t Shown() const { return shown_; }
    const MatchReview& Review() const { return review_; }
    bool Judging() const;

    void Update() override;
    void DoClose() override;

private:
    void BuildBoard();
    void BuildSlider();
    void ShowPosition();
    void ShowJudgement();
    std::string MoveWindow() const;

    SgfGame game_;
    std::unique_ptr<ReviewWorker> worker_;
    MatchReview review_;
    int32_t judgedShown_ = -1;
    int32_t shown_ = 0;
    std::vector<UICell*> cells_;
    std::vector<engine::GameObject*> steps_;
};

}  // namespace noughts::ui
