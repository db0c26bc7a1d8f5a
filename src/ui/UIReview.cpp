/*
 * Steps through a game on a board while a worker judges its positions. Open stores the game,
 * creates the worker, builds the board and slider and then polls the worker from a coroutine. Two
 * values drive the display: shown_, the number of moves on the board, which GoTo changes, and
 * review_, the judgement so far, which ShowJudgement takes from the worker. ShowPosition draws
 * from both, so it runs after either changes. DoClose drops the worker, which also ends the
 * polling.
 */
#include "ui/UIReview.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "data/DataMatches.h"
#include "data/GameFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/Define.h"
#include "match/MoveList.h"
#include "match/ReviewWorker.h"
#include "ui/ReviewGraph.h"
#include "ui/UICell.h"

#ifdef __EMSCRIPTEN__
#include "engine/backend/web/WebFiles.h"
#endif

namespace noughts::inline ui {

using engine::Log;
using engine::Str;

namespace {

// How often the screen looks at the judging: often enough for the bar to move smoothly, seldom
// enough that a window waiting on the search stays at rest between looks.
constexpr double kPollSeconds = 1.0 / 30;
// Moves either side of the one shown in the move line.
constexpr int32_t kMovesAround = 2;

const char* SideName(int32_t side) {
    return side == Define::Pieces::O ? "O" : "X";
}

}  // namespace

// Defined here, where ReviewWorker is a complete type, as deleting worker_ through its unique_ptr
// requires.
UIReview::UIReview() = default;
UIReview::~UIReview() = default;

void UIReview::Open(const SgfGame& game, std::string info, UIDialog* last) {
    game_ = game;
    worker_ = std::make_unique<ReviewWorker>(game_.size, game_.link, game_.opener, game_.moves);
    Log::Info(Str("Review: ", game_.size, "x", game_.size, ", ", game_.link, " in a row, ",
                  game_.moves.size(), " moves"));
    judgedShown_ = -1;
    shown_ = static_cast<int32_t>(game_.moves.size());
    if (mInfoTxt != nullptr) {
        mInfoTxt->text = std::move(info);
    }
    if (mExportTxt != nullptr) {
        mExportTxt->text.clear();
    }
    BuildBoard();
    BuildSlider();
    // ShowJudgement goes first: ShowPosition reads review_, which until then still holds the
    // judgement of a game opened before.
    ShowJudgement();
    ShowPosition();
    Show(true, last, nullptr);
    // The screen is passed as an argument, not captured: a coroutine keeps its parameters in its
    // own frame, while captures would die with this temporary lambda.
    StartCoroutine([](UIReview* self) -> engine::Routine {
        while (self->worker_ != nullptr && self->judgedShown_ < self->worker_->Positions()) {
            co_await engine::WaitForSeconds{kPollSeconds};
            // The screen may have closed during the wait, which resets worker_.
            if (self->worker_ == nullptr) {
                break;
            }
            self->worker_->Poll();
            // Redrawn only when the judged count has changed. The board follows because a new
            // judgement can bring a turning point to mark.
            if (self->worker_->Judged() != self->judgedShown_) {
                self->ShowJudgement();
                self->ShowPosition();
            }
        }
    }(this));
}

bool UIReview::Judging() const {
    return worker_ != nullptr && !worker_->Done();
}

void UIReview::BuildBoard() {
    for (UICell* cell : cells_) {
        cell->DestroyItself();
    }
    // Cleared before the early return, so that no pointer to a destroyed cell stays behind.
    cells_.clear();
    if (mCellsList == nullptr || mGrid == nullptr) {
        return;
    }
    const float side = boardSide / static_cast<float>(game_.size);
    mGrid->cellSize = {side, side};
    mGrid->constraintCount = game_.size;
    // Created in index order, so cells_[n] is the cell that a move with the value n names.
    for (int32_t index = 0; index < game_.size * game_.size; ++index) {
        // The cells only show the position: a press on one plays nothing.
        cells_.push_back(UICell::Create(mCellsList, index, [](UICell*) {}));
    }
}

void UIReview::BuildSlider() {
    for (engine::GameObject* step : steps_) {
        engine::Scene::Destroy(step);
    }
    steps_.clear();
    if (mSlider == nullptr) {
        return;
    }
    // One more than the moves, because the empty board before the first move is a position too.
    const auto positions = static_cast<int32_t>(game_.moves.size()) + 1;
    const float height = mSlider->rectTransform().sizeDelta.y;
    // One press area per position, each reaching halfway to its neighbours.
    for (int32_t p = 0; p < positions; ++p) {
        const float x = ReviewGraph::X(p, positions, sliderWidth);
        // If X put three positions at 10, 50 and 90 on a slider 100 wide, their areas would be 0
        // to 30, 30 to 70 and 70 to 100. A game without moves gets one area across the whole
        // width.
        const float left = p == 0 ? 0 : (x + ReviewGraph::X(p - 1, positions, sliderWidth)) / 2;
        const float right = p + 1 == positions
                                ? sliderWidth
                                : (x + ReviewGraph::X(p + 1, positions, sliderWidth)) / 2;
        engine::GameObject* step = engine::GameObject::Create(Str("Step", p), mSlider);
        // The area's middle, measured from the slider's centre: 0 to 30 on a width of 100 sits at
        // 15 - 50 = -35.
        step->rectTransform().anchoredPosition = {(left + right) / 2 - sliderWidth / 2, 0};
        step->rectTransform().sizeDelta = {right - left, height};
        auto* area = step->AddComponent<engine::Image>();
        area->color = engine::Color::Clear();
        auto* button = step->AddComponent<engine::Button>();
        button->targetGraphic = area;
        button->navigable = false;  // the arrows and Home/End step from the keyboard
        button->onClick.AddListener([this, p] { GoTo(p); });
        steps_.push_back(step);
    }
    if (mSliderKnob != nullptr) {
        // The new steps were added after the knob, so it is moved back to the last place among the
        // children.
        mSliderKnob->SetSiblingIndex(static_cast<int>(mSlider->children().size()) - 1);
    }
}

void UIReview::First() {
    GoTo(0);
}

void UIReview::Previous() {
    // At the start this asks for -1, which GoTo clamps to 0 and then ignores as no change.
    GoTo(shown_ - 1);
}

void UIReview::Next() {
    GoTo(shown_ + 1);
}

void UIReview::Last() {
    GoTo(static_cast<int32_t>(game_.moves.size()));
}

void UIReview::GoTo(int32_t moves) {
    const int32_t clamped = std::clamp(moves, 0, static_cast<int32_t>(game_.moves.size()));
    if (clamped == shown_) {
        return;
    }
    shown_ = clamped;
    ShowPosition();
}

void UIReview::GoToTurningPoint() {
    if (review_.turning) {
        // The turning point's move counts from 1, so this shows the board with that move just
        // played.
        GoTo(review_.turning->move);
    }
}

void UIReview::ShowPosition() {
    const std::optional<TurningPoint>& turning = review_.turning;
    const bool atTurning = turning && shown_ == turning->move;
    // The board is emptied and replayed from the first move, so stepping back needs no undo.
    for (UICell* cell : cells_) {
        cell->SetPiece(0);
        cell->SetLastMove(false);
        cell->SetHint(false);
    }
    for (int32_t i = 0; i < shown_; ++i) {
        const auto cell = static_cast<size_t>(game_.moves[static_cast<size_t>(i)]);
        // A cell outside the board is skipped, as is every move when no board was built; a
        // negative one becomes a huge size_t and fails the test too.
        if (cell < cells_.size()) {
            cells_[cell]->SetPiece(SideOfMove(static_cast<size_t>(i), game_.opener));
        }
    }
    if (shown_ > 0) {
        const auto last = static_cast<size_t>(game_.moves[static_cast<size_t>(shown_ - 1)]);
        if (last < cells_.size()) {
            cells_[last]->SetLastMove(true);
        }
    }
    // At the turning point, and just before it, the board shows the move that would have held.
    const bool beforeTurning = turning && shown_ + 1 == turning->move;
    // For a turning point at move 12 the hint shows after 11 and after 12 moves. A negative
    // holdingCell gives no hint.
    if ((atTurning || beforeTurning) && turning->holdingCell >= 0 &&
        static_cast<size_t>(turning->holdingCell) < cells_.size()) {
        cells_[static_cast<size_t>(turning->holdingCell)]->SetHint(true);
    }

    const auto count = static_cast<int32_t>(game_.moves.size());
    if (mMoveTxt != nullptr) {
        if (shown_ == 0) {
            mMoveTxt->text = Str("Start: ", SideName(game_.opener), " to move \u00b7 ", count,
                                 count == 1 ? " move" : " moves");
        } else {
            const size_t i = static_cast<size_t>(shown_ - 1);
            mMoveTxt->text =
                Str("Move ", shown_, " of ", count, ": ", SideName(SideOfMove(i, game_.opener)),
                    " ", CellName(game_.moves[i], game_.size));
            if (atTurning) {
                mMoveTxt->text +=
                    Str(" \u00b7 the turning point (", CellName(turning->holdingCell, game_.size),
                        turning->missedWin ? " would have won)" : " would have held)");
            }
        }
    }
    if (mMovesTxt != nullptr) {
        mMovesTxt->text = MoveWindow();
    }
    const int32_t positions = count + 1;
    if (mGraphCursor != nullptr) {
        mGraphCursor->rectTransform().anchoredPosition.x =
            ReviewGraph::X(shown_, positions, graphSize.x) - graphSize.x / 2;
    }
    if (mSliderKnob != nullptr) {
        mSliderKnob->rectTransform().anchoredPosition.x =
            ReviewGraph::X(shown_, positions, sliderWidth) - sliderWidth / 2;
    }
}

std::string UIReview::MoveWindow() const {
    const auto count = static_cast<int32_t>(game_.moves.size());
    if (count == 0) {
        return "No moves";
    }
    // Before the first move the window is that of move 1, and no move gets the brackets.
    const int32_t current = std::max(shown_, 1);
    // With 20 moves and move 10 shown, this lists 8 to 12 with an ellipsis at each end. At move 1
    // it lists 1 to 5, and at move 20 only 18 to 20, since the window is not refilled from the
    // left.
    const int32_t from = std::max(1, current - kMovesAround);
    const int32_t to = std::min(count, from + 2 * kMovesAround);
    std::string text = from > 1 ? "\u2026 " : "";
    for (int32_t n = from; n <= to; ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        const std::string move = Str(n, ". ", SideName(SideOfMove(i, game_.opener)), " ",
                                     CellName(game_.moves[i], game_.size));
        text += n == shown_ ? Str("[", move, "]") : move;
        text += n < to ? "  " : "";
    }
    if (to < count) {
        text += " \u2026";
    }
    return text;
}

void UIReview::ShowJudgement() {
    if (worker_ == nullptr) {
        return;
    }
    const int32_t judged = worker_->Judged();
    const int32_t positions = worker_->Positions();
    review_ = worker_->Result();
    judgedShown_ = judged;
    if (mGraph != nullptr) {
        mGraph->SetSprite(ReviewGraph::Draw(
            review_, judged, positions, static_cast<int>(graphSize.x),
            static_cast<int>(graphSize.y), {colorO, colorX, colorInk, colorBack}));
    }
    const bool done = judged == positions;
    if (mProgress != nullptr) {
        mProgress->SetActive(!done);
        if (mProgressFill != nullptr) {
            const float full = mProgress->rectTransform().sizeDelta.x;
            const float width = full * static_cast<float>(judged) / static_cast<float>(positions);
            mProgressFill->rectTransform().sizeDelta.x = width;
            // Keeps the fill's left edge on the bar's: with a full width of 200 and 5 of 20
            // judged, the width is 50 and the centre (50 - 200) / 2 = -75, so the fill starts at
            // -100.
            mProgressFill->rectTransform().anchoredPosition.x = (width - full) / 2;
        }
    }
    if (mSummaryTxt != nullptr) {
        // Broken where the sentence turns, so that every screen size shows the same two lines.
        std::string summary = review_.summary;
        if (const size_t turn = summary.find("; "); turn != std::string::npos) {
            summary.replace(turn, 2, ";\n");
        }
        // The worker's summary is held back until every position is judged; before that the count
        // stands in its place.
        mSummaryTxt->text = done ? summary : Str("Judging the moves: ", judged, " of ", positions);
    }
    if (done) {
        Log::Info(Str("Review: ", review_.summary));
    }
    const std::optional<TurningPoint>& turning = review_.turning;
    if (mGraphTurning != nullptr) {
        mGraphTurning->SetActive(turning.has_value());
        if (turning) {
            const float value = review_.moves[static_cast<size_t>(turning->move - 1)].graph;
            // A graph value of 0 sits on the middle line, and 1 or -1 stops kPad short of the
            // edge.
            mGraphTurning->rectTransform().anchoredPosition = {
                ReviewGraph::X(turning->move, positions, graphSize.x) - graphSize.x / 2,
                value * (graphSize.y / 2 - ReviewGraph::kPad)};
        }
    }
}

void UIReview::Export() {
#ifdef __EMSCRIPTEN__
    // The page has no folder the player can reach: the record becomes a download.
    const std::string name = GameFiles::FileName(DataMatches::UtcNow());
    engine::WebFiles::Download(name, WriteSgf(game_), "application/x-go-sgf");
    Log::Info(Str("Review: the match is offered as the download ", name));
    if (mExportTxt != nullptr) {
        mExportTxt->text = Str("Downloaded as ", name);
    }
#else
    // Gives the written path or, as a string, the reason it failed; the player's line and the log
    // tell either outcome.
    auto saved = GameFiles::Export(game_, DataMatches::UtcNow());
    std::string line;
    if (const auto* file = std::get_if<std::filesystem::path>(&saved)) {
        line = Str("Saved as ", file->string());
        Log::Info(Str("Review: the match is saved as ", file->string()));
    } else {
        line = Str("Not saved: ", std::get<std::string>(saved));
        Log::Error(Str("Review: the match could not be saved: ", std::get<std::string>(saved)));
    }
    if (mExportTxt != nullptr) {
        mExportTxt->text = line;
    }
#endif
}

void UIReview::Update() {
    UIDialog::Update();
}

void UIReview::DoClose() {
    // Also the signal to the coroutine in Open, which ends when it finds no worker; Judging turns
    // false with it.
    worker_.reset();  // stops the search within a few hundred nodes
    UIDialog::DoClose();
}

}  // namespace noughts::ui
