#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ai/master/MasterHint.h"
#include "match/DataBoard.h"

namespace noughts::inline match {

// Who a position belongs to, as far as the master engine's search proves it.
enum class Standing { held, oWins, xWins };

struct ReviewedMove {
    int32_t number = 0;  // from 1
    int32_t side = 0;    // Define::Pieces of the mover
    int32_t cell = 0;
    std::string name;  // "e5"
    // The position after the move.
    Standing standing = Standing::held;
    // The same from O's side, for the graph: +1 O has won, -1 X has, 0 even.
    float graph = 0;
    // The master engine's cell for the mover before the move, and why.
    int32_t bestCell = -1;
    ai::HintReason bestReason = ai::HintReason::BuildsLine;
};

// The move after which a held (or won) position was lost, or a won one was no longer won.
struct TurningPoint {
    int32_t move = 0;  // its number, from 1
    bool missedWin = false;
    int32_t holdingCell = -1;
    ai::HintReason reason = ai::HintReason::BuildsLine;
};

struct MatchReview {
    int32_t size = 3;
    int32_t link = 3;
    std::vector<ReviewedMove> moves;
    // The position before the first move, for the graph's start.
    float startGraph = 0;
    std::optional<TurningPoint> turning;
    // One line for the player: "Move 14 let X make four in a row; e5 would have blocked it".
    std::string summary;
};

// The node budget of one position's judgement: a match is dozens of positions, so far less
// than one hint's (ai::kHintNodes), about 40 ms each in an optimised build.
inline constexpr uint64_t kReviewNodes = 150000;

// Judges a match position by position with the master engine's hint search, stopped by a node
// budget so that the same match gets the same review on every machine. One Step judges one
// position, so a screen can run it off the frame and show how far it got.
class MatchReviewer {
public:
    // `moves` from the empty board, the first by `opener`; they must be legal (ReadSgf and the
    // session check them).
    MatchReviewer(int32_t size, int32_t link, int32_t opener, std::vector<int32_t> moves,
                  uint64_t maxNodes = kReviewNodes);

    // Judges the next position; false once every one is judged. A `stop` set by another thread
    // while it judges ends the search early: that position is then left unjudged (false).
    bool Step(const std::atomic<bool>* stop = nullptr);
    // The search of position `index` (0 the empty board), for a search made elsewhere (the
    // browser's worker) with Search; nothing when the position needs none (the end of a
    // finished match, which the referee has judged).
    std::optional<ai::HintPosition> SearchAt(int32_t index) const;
    // Takes the judgement of the next position from a search made elsewhere; only for a
    // position that SearchAt says needs one.
    void Take(const ai::Judgement& judgement);
    // The search Step makes of a position: the hint's search, stopped by `maxNodes`.
    static ai::Judgement Search(const ai::HintPosition& position, uint64_t maxNodes,
                                const std::atomic<bool>* stop = nullptr);
    uint64_t MaxNodes() const { return maxNodes_; }
    bool Done() const { return judged_ == positions_; }
    // Positions judged of those there are.
    int32_t Judged() const { return judged_; }
    int32_t Positions() const { return positions_; }
    // The review; complete once Done.
    MatchReview Result() const;

private:
    struct PositionJudgement {
        Standing standing = Standing::held;
        float graph = 0;
        ai::Hint hint;
    };
    PositionJudgement JudgePosition(int32_t index, const std::atomic<bool>* stop) const;
    PositionJudgement FromSearch(int32_t index, const ai::Judgement& j) const;

    int32_t size_;
    int32_t link_;
    int32_t opener_;
    std::vector<int32_t> moves_;
    uint64_t maxNodes_;
    DataBoard final_;
    int32_t positions_ = 0;
    int32_t judged_ = 0;
    std::vector<PositionJudgement> judgements_;
};

// The whole review at once (the command line's).
MatchReview ReviewMatch(int32_t size, int32_t link, int32_t opener,
                        const std::vector<int32_t>& moves, uint64_t maxNodes = kReviewNodes);

std::string_view ToString(Standing standing);

}  // namespace noughts::match
