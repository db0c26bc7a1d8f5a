/*
 * Judges each position of a match and turns the judgements into a list of moves, a graph, a
 * turning point and one line of text. The constructor replays the moves on final_, which supplies
 * the verdict on a finished match; the other positions are searched. Positions are judged strictly
 * in order, by Step here or by SearchAt, Search and Take when the search is made elsewhere, and
 * judged_ is the index of the next one. Result can be asked for at any time and covers what has
 * been judged so far.
 */
#include "match/MatchReview.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/services/Log.h"
#include "match/DataLevel.h"
#include "match/Define.h"
#include "match/MoveList.h"

namespace noughts::inline match {

using engine::Str;

namespace {

constexpr int32_t O = Define::Pieces::O;
constexpr int32_t X = Define::Pieces::X;

// Only a guard: the node budget stops the search long before on any machine.
constexpr std::chrono::seconds kGuard{60};

Standing Winner(int32_t side) {
    return side == O ? Standing::oWins : Standing::xWins;
}

// How `standing` is for `side`: 1 won, 0 held, -1 lost.
int For(Standing standing, int32_t side) {
    if (standing == Standing::held) {
        return 0;
    }
    return standing == Winner(side) ? 1 : -1;
}

// Lengths other than 3 and 4 read as five, which fits the range of 3 to 5 that IsPlayable allows.
std::string_view RunWord(int32_t link) {
    switch (link) {
        case 3:
            return "three";
        case 4:
            return "four";
        default:
            return "five";
    }
}

std::string SideName(int32_t side) {
    return side == O ? "O" : "X";
}

}  // namespace

std::string_view ToString(Standing standing) {
    switch (standing) {
        case Standing::held:
            return "held";
        case Standing::oWins:
            return "O wins";
        case Standing::xWins:
            return "X wins";
    }
    return "held";
}

MatchReviewer::MatchReviewer(int32_t size, int32_t link, int32_t opener, std::vector<int32_t> moves,
                             uint64_t maxNodes)
    : size_(size), link_(link), opener_(opener), moves_(std::move(moves)), maxNodes_(maxNodes) {
    final_.StartGame(DataLevel(size, link));
    for (size_t i = 0; i < moves_.size() && !final_.isEnd; ++i) {
        final_.PlayStep(SideOfMove(i, opener_), moves_[i]);
    }
    // Every position before a move, and the last one.
    positions_ = static_cast<int32_t>(moves_.size()) + 1;
    // A match of 5 moves has 6 positions: judgements_[i] is the one before moves_[i], and
    // judgements_[i + 1] the one after it.
    judgements_.reserve(static_cast<size_t>(positions_));
}

// Rebuilds the board from the first `index` moves. With O opening, index 3 places O, X and O and
// leaves X to move.
std::optional<ai::HintPosition> MatchReviewer::SearchAt(int32_t index) const {
    // With legal moves only the last position can be a finished one, so the others always get a
    // search.
    if (index == static_cast<int32_t>(moves_.size()) && final_.isEnd) {
        return std::nullopt;
    }
    ai::HintPosition position;
    position.size = size_;
    position.link = link_;
    position.cells.assign(static_cast<size_t>(size_ * size_), 0);
    for (int32_t i = 0; i < index; ++i) {
        position.cells[static_cast<size_t>(moves_[static_cast<size_t>(i)])] =
            SideOfMove(static_cast<size_t>(i), opener_);
    }
    position.toMove = SideOfMove(static_cast<size_t>(index), opener_);
    return position;
}

ai::Judgement MatchReviewer::Search(const ai::HintPosition& position, uint64_t maxNodes,
                                    const std::atomic<bool>* stop) {
    return ai::JudgeFor(position, kGuard, maxNodes, stop);
}

MatchReviewer::PositionJudgement MatchReviewer::JudgePosition(int32_t index,
                                                              const std::atomic<bool>* stop) const {
    const std::optional<ai::HintPosition> position = SearchAt(index);
    if (!position) {
        // The hint keeps its default here, as nobody is to move after the end.
        PositionJudgement judged;
        judged.standing = final_.winSide == 0 ? Standing::held : Winner(final_.winSide);
        judged.graph = final_.winSide == O ? 1.0f : final_.winSide == X ? -1.0f : 0.0f;
        return judged;
    }
    return FromSearch(index, Search(*position, maxNodes_, stop));
}

// The search values a position for the side to move, while standing and graph name the sides
// themselves. The sign turns the value round when X is to move, so a decided win for X gives xWins
// and -1.
MatchReviewer::PositionJudgement MatchReviewer::FromSearch(int32_t index,
                                                           const ai::Judgement& j) const {
    PositionJudgement judged;
    const int32_t toMove = SideOfMove(static_cast<size_t>(index), opener_);
    judged.hint = j.hint;
    const float sign = toMove == O ? 1.0f : -1.0f;
    if (j.value >= ai::kJudgedDecided) {
        judged.standing = Winner(toMove);
        judged.graph = sign;
    } else if (j.value <= -ai::kJudgedDecided) {
        judged.standing = Winner(toMove == O ? X : O);
        judged.graph = -sign;
    } else {
        // Undecided values stay inside the decided ends of the graph.
        const float v = static_cast<float>(j.value);
        // The curve flattens as v grows and stays within 0.8 of zero. A value of 400 gives 0.8 *
        // 400 / 800 = 0.4 with O to move and -0.4 with X to move.
        judged.graph = sign * 0.8f * v / (std::abs(v) + 400.0f);
    }
    return judged;
}

// The judgement is filed under judged_, so answers must be handed in in the order of the
// positions. One that comes after the last position is ignored.
void MatchReviewer::Take(const ai::Judgement& judgement) {
    if (Done()) {
        return;
    }
    judgements_.push_back(FromSearch(judged_, judgement));
    ++judged_;
}

bool MatchReviewer::Step(const std::atomic<bool>* stop) {
    if (Done()) {
        return false;
    }
    PositionJudgement judged = JudgePosition(judged_, stop);
    // Neither judgements_ nor judged_ has changed yet, so a later Step judges the same position
    // again. As false is also returned here, Done is what tells a stopped review from a complete
    // one.
    if (stop != nullptr && stop->load()) {
        return false;  // cut short: not the budget's answer
    }
    judgements_.push_back(std::move(judged));
    ++judged_;
    return !Done();
}

MatchReview MatchReviewer::Result() const {
    MatchReview review;
    review.size = size_;
    review.link = link_;
    if (!judgements_.empty()) {
        review.startGraph = judgements_.front().graph;
    }
    // A move needs the judgement before it and the one after it: with 3 positions judged, moves 1
    // and 2 are listed.
    for (size_t i = 0; i < moves_.size() && i + 1 < judgements_.size(); ++i) {
        ReviewedMove m;
        m.number = static_cast<int32_t>(i + 1);
        m.side = SideOfMove(i, opener_);
        m.cell = moves_[i];
        m.name = CellName(m.cell, size_);
        m.standing = judgements_[i + 1].standing;
        m.graph = judgements_[i + 1].graph;
        // The advice comes from the position before the move, where the mover was the side to
        // move; the position after it would give the opponent's best cell.
        m.bestCell = judgements_[i].hint.cell;
        m.bestReason = judgements_[i].hint.reason;
        review.moves.push_back(std::move(m));
        // Only the first turning point is kept, but the later moves still have to be listed.
        if (review.turning) {
            continue;
        }
        const int before = For(judgements_[i].standing, SideOfMove(i, opener_));
        const int after = For(judgements_[i + 1].standing, SideOfMove(i, opener_));
        // Seen from the mover, 0 to -1 and 1 to -1 are losses and 1 to 0 is a missed win. A
        // position already lost at -1 cannot turn again.
        if ((before >= 0 && after < 0) || (before > 0 && after == 0)) {
            TurningPoint t;
            t.move = static_cast<int32_t>(i + 1);
            t.missedWin = after == 0;
            t.holdingCell = judgements_[i].hint.cell;
            t.reason = judgements_[i].hint.reason;
            review.turning = t;
        }
    }
    // The moves and any turning point found so far are returned already; only the text waits for
    // the last position.
    if (!Done()) {
        review.summary = "Judging the moves\u2026";
        return review;
    }
    if (const std::optional<TurningPoint>& t = review.turning) {
        const int32_t mover = SideOfMove(static_cast<size_t>(t->move - 1), opener_);
        const int32_t other = mover == O ? X : O;
        // Move numbers start at 1, so the number is also the index of the position after the move:
        // for move 14, judgements_[14] holds the opponent's best reply.
        const size_t after = static_cast<size_t>(t->move);
        // A plain blunder: the opponent completes its run with the very next move.
        const bool blunder = !t->missedWin && after < judgements_.size() &&
                             judgements_[after].hint.reason == ai::HintReason::WinsNow;
        std::string what =
            t->missedWin ? Str("Move ", t->move, " missed ", SideName(mover), "'s win")
            : blunder    ? Str("Move ", t->move, " let ", SideName(other), " make ", RunWord(link_),
                               " in a row")
                         : Str("Move ", t->move, " lost the match for ", SideName(mover));
        const std::string cell = CellName(t->holdingCell, size_);
        std::string holding;
        if (t->reason == ai::HintReason::WinsNow) {
            holding = Str(cell, " would have won");
        } else if (t->reason == ai::HintReason::BlocksRun) {
            holding = Str(cell, " would have blocked it");
        } else {
            holding = Str(cell, " would have held: ", ai::HintText(t->reason, link_));
        }
        review.summary = Str(what, "; ", holding);
    } else if (final_.isEnd && final_.winSide != 0) {
        review.summary = Str(SideName(final_.winSide), " was winning from the first move");
    } else if (final_.isEnd) {
        review.summary = "No turning point: the match was held to the end";
    } else {
        // Every position is judged, but the moves stop before the end of the match.
        review.summary = "No turning point so far";
    }
    return review;
}

MatchReview ReviewMatch(int32_t size, int32_t link, int32_t opener,
                        const std::vector<int32_t>& moves, uint64_t maxNodes) {
    MatchReviewer reviewer(size, link, opener, moves, maxNodes);
    // Without a stop flag Step returns false only when every position is judged, so the result is
    // complete.
    while (reviewer.Step()) {
    }
    return reviewer.Result();
}

}  // namespace noughts::match
