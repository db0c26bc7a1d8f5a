#include "ai/master/MasterSearch.h"

#include <algorithm>

#include "ai/master/MasterOpenings.h"
#include "ai/master/MasterScore.h"

namespace noughts::ai::master {

namespace {

constexpr size_t kTableSize = size_t{1} << 18;
constexpr uint8_t kExact = 1;
constexpr uint8_t kLower = 2;
constexpr uint8_t kUpper = 3;
// Moves tried below the root on boards larger than 7x7: the threat order puts every forcing
// reply well inside this. The smaller boards try every move.
constexpr int kInnerWidth = 12;
constexpr int kSmallBoard = 7;
// In a lost position on the small boards, the depth that judges each reply of the opponent.
// Weighing every reply (rather than the five most natural ones) cut the games lost to the hard
// engine on 7x7 with a run of 4 from 12 in 160 to 0 or 1; a deeper judgement changed nothing.
constexpr int kReplyDepth = 2;
// How much more a reply that wins at once weighs than one the search has to find (weighing two
// threats at once as well lost more games).
constexpr int kPlainWin = 10;
// Plies searched past the horizon while the opponent threatens.
constexpr int kThreatPlies = 4;

}  // namespace

MasterSearch::MasterSearch(const MasterRules& rules)
    : rules_(rules), table_(kTableSize), fourPlies_(rules.link == 5 ? 6 : 4) {}

bool MasterSearch::OutOfTime() {
    if (maxNodes_ != 0 && nodes_ >= maxNodes_) {
        return true;
    }
    if ((nodes_ & 255) != 0) {
        return false;
    }
    return (stop_ != nullptr && stop_->load(std::memory_order_relaxed)) ||
           std::chrono::steady_clock::now() >= deadline_;
}

int MasterSearch::Candidates(const MasterBoard& board, int* out, int ttMove, int width) const {
    const int side = board.ToMove();
    int value[MasterBoard::kMaxCells];
    int count = 0;
    const int reach = board.Size() <= 5 ? board.Size() : 2;
    for (int cell = 0; cell < board.Cells(); ++cell) {
        if (board.At(cell) != kEmpty || (board.Stones() > 0 && !board.Near(cell, reach))) {
            continue;
        }
        value[cell] = cell == ttMove ? 1 << 30 : board.CellValue(cell, side);
        out[count++] = cell;
    }
    std::stable_sort(out, out + count, [&](int a, int b) { return value[a] > value[b]; });
    return std::min(count, width);
}

bool MasterSearch::WinsByFours(MasterBoard& board, int plies) {
    if (stopped_) {
        return false;
    }
    ++nodes_;
    if (OutOfTime()) {
        stopped_ = true;
        return false;
    }
    const int side = board.ToMove();
    int cells[MasterBoard::kMaxCells];
    if (board.WinningCells(side, cells, 1) == 1) {
        return true;
    }
    int threats[2];
    const int opponentThreats = board.WinningCells(Other(side), threats, 2);
    if (opponentThreats == 2 || plies == 0) {
        return false;
    }
    int count = 0;
    if (opponentThreats == 1) {
        cells[count++] = threats[0];
    } else {
        count = board.FourMakers(side, cells, MasterBoard::kMaxCells);
    }
    for (int i = 0; i < count; ++i) {
        board.Play(cells[i], side);
        int replies[2];
        const int made = board.WinningCells(side, replies, 2);
        bool wins = made == 2;
        if (made == 1 && !board.WinsAt(replies[0], Other(side))) {
            board.Play(replies[0], Other(side));
            wins = WinsByFours(board, plies - 1);
            board.Undo();
        }
        board.Undo();
        if (wins) {
            return true;
        }
    }
    return false;
}

bool MasterSearch::OpponentThreatens(MasterBoard& board) {
    const int side = board.ToMove();
    board.SetToMove(Other(side));
    const bool threat = WinsByFours(board, fourPlies_);
    board.SetToMove(side);
    return threat;
}

int MasterSearch::Search(MasterBoard& board, int depth, int alpha, int beta, int ply) {
    if (stopped_) {
        return 0;
    }
    ++nodes_;
    if (OutOfTime()) {
        stopped_ = true;
        return 0;
    }
    const int side = board.ToMove();
    const int stones = board.Stones();
    int cells[MasterBoard::kMaxCells];
    if (board.WinningCells(side, cells, 1) == 1) {
        return WinAt(stones + 1);
    }
    int threats[2];
    const int opponentThreats = board.WinningCells(Other(side), threats, 2);
    if (opponentThreats == 2) {
        return LossAt(stones + 2);
    }
    beta = std::min(beta, WinAt(stones + 3));
    if (alpha >= beta) {
        return beta;
    }
    const bool forced = opponentThreats == 1;
    if (depth <= 0 && !forced) {
        if (WinsByFours(board, fourPlies_)) {
            // The fewest fours that win, so the value says how soon the win comes.
            int fours = 1;
            while (fours < fourPlies_ && !WinsByFours(board, fours)) {
                ++fours;
            }
            return WinAt(stones + 2 * fours + 1);
        }
        // A threat of the opponent (a win by fours if we passed, an open three among them) is
        // answered before the position counts as quiet, a few plies beyond the horizon.
        if (depth <= -kThreatPlies || !OpponentThreatens(board)) {
            return board.Evaluate(side);
        }
    }

    const uint64_t key = board.Key();
    Entry& entry = table_[key & (kTableSize - 1)];
    int ttMove = -1;
    if (entry.key == key && entry.bound != 0) {
        ttMove = entry.move;
        if (entry.depth >= depth) {
            const int v = entry.value;
            if (entry.bound == kExact || (entry.bound == kLower && v >= beta) ||
                (entry.bound == kUpper && v <= alpha)) {
                return v;
            }
        }
    }

    int count = 0;
    if (forced) {
        cells[count++] = threats[0];
    } else {
        count = Candidates(board, cells, ttMove,
                           board.Size() <= kSmallBoard ? MasterBoard::kMaxCells : kInnerWidth);
    }
    // A forced block costs no depth: it is the only move.
    const int next = forced ? depth : depth - 1;
    const int alphaIn = alpha;
    int best = -kInfinity;
    int bestMove = cells[0];
    for (int i = 0; i < count; ++i) {
        board.Play(cells[i], side);
        int v = 0;
        if (board.Empties() > 0 && !(rules_.earlyDraw && board.IsEarlyDraw())) {
            if (i == 0) {
                v = -Search(board, next, -beta, -alpha, ply + 1);
            } else {
                v = -Search(board, next, -alpha - 1, -alpha, ply + 1);
                if (v > alpha && v < beta) {
                    v = -Search(board, next, -beta, -alpha, ply + 1);
                }
            }
        }
        board.Undo();
        if (stopped_) {
            return 0;
        }
        if (v > best) {
            best = v;
            bestMove = cells[i];
        }
        alpha = std::max(alpha, v);
        if (alpha >= beta) {
            break;
        }
    }
    Entry& slot = table_[key & (kTableSize - 1)];
    slot.key = key;
    slot.value = best;
    slot.depth = static_cast<int16_t>(depth);
    slot.bound = best <= alphaIn ? kUpper : best >= beta ? kLower : kExact;
    slot.move = static_cast<int8_t>(bestMove);
    return best;
}

int MasterSearch::LatestLosses(MasterBoard& board, int* moves, int count, int depth) {
    const int side = board.ToMove();
    int value[MasterBoard::kMaxCells];
    int latest = -kInfinity;
    for (int i = 0; i < count; ++i) {
        board.Play(moves[i], side);
        const bool over = board.Empties() == 0 || (rules_.earlyDraw && board.IsEarlyDraw());
        value[i] = over ? 0 : -Search(board, depth - 1, -kInfinity, kInfinity, 1);
        board.Undo();
        if (stopped_) {
            // Out of time: every move stays in the running, as the search left them.
            stopped_ = false;
            return count;
        }
        latest = std::max(latest, value[i]);
    }
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        if (value[i] == latest) {
            std::swap(moves[kept], moves[i]);
            std::swap(value[kept], value[i]);
            ++kept;
        }
    }
    return kept;
}

int MasterSearch::HardestToConvert(MasterBoard& board, const int* moves, int count) {
    const int side = board.ToMove();
    int best = -1;
    int lowest = 0;
    for (int i = 0; i < count; ++i) {
        board.Play(moves[i], side);
        int replies[MasterBoard::kMaxCells];
        const int n = Candidates(board, replies, -1, MasterBoard::kMaxCells);
        // A reply that completes a run is one every opponent sees: it counts the most.
        int punished = 0;
        for (int j = 0; j < n && !stopped_; ++j) {
            if (board.WouldWin(replies[j], Other(side))) {
                punished += kPlainWin;
                continue;
            }
            board.Play(replies[j], Other(side));
            if (board.Empties() > 0 &&
                Search(board, kReplyDepth, -kDecided, -kDecided + 1, 2) <= -kDecided) {
                ++punished;
            }
            board.Undo();
        }
        board.Undo();
        if (stopped_) {
            return best;
        }
        if (best < 0 || punished < lowest) {
            lowest = punished;
            best = moves[i];
        }
    }
    return best;
}

MasterThought MasterSearch::Think(MasterBoard& board, const MasterLimits& limits) {
    const auto start = std::chrono::steady_clock::now();
    // The clock is read every few hundred nodes, the move still has to travel and a loaded
    // machine may not run the search at once: stop a fifth early.
    deadline_ = start + limits.budget - limits.budget / 5;
    maxNodes_ = limits.maxNodes;
    stop_ = limits.stop;
    nodes_ = 0;
    stopped_ = false;

    MasterThought thought;
    const int side = board.ToMove();
    int moves[MasterBoard::kMaxCells];
    if (board.Empties() == 0) {
        return thought;
    }
    if (board.WinningCells(side, moves, 1) == 1) {
        thought.cell = moves[0];
        thought.value = WinAt(board.Stones() + 1);
        thought.solved = true;
        return thought;
    }
    if (board.Stones() == 0) {
        thought.cell = (board.Size() / 2) * board.Size() + board.Size() / 2;
        return thought;
    }
    // Second to move on a board the first mover wins, a long search made offline tells the
    // replies apart far better than this one can.
    if (const int reply = OpeningReply(board); reply >= 0) {
        thought.cell = reply;
        return thought;
    }
    int threats[2];
    int count = 0;
    if (board.WinningCells(Other(side), threats, 1) == 1) {
        moves[count++] = threats[0];
    } else {
        count = Candidates(board, moves, -1, MasterBoard::kMaxCells);
    }
    thought.cell = moves[0];
    if (count == 1) {
        return thought;
    }

    for (int depth = 1; depth <= board.Empties(); ++depth) {
        int alpha = -kInfinity;
        int bestCell = moves[0];
        int bestIndex = 0;
        for (int i = 0; i < count; ++i) {
            board.Play(moves[i], side);
            int v = 0;
            if (board.Empties() > 0 && !(rules_.earlyDraw && board.IsEarlyDraw())) {
                if (i == 0) {
                    v = -Search(board, depth - 1, -kInfinity, -alpha, 1);
                } else {
                    v = -Search(board, depth - 1, -alpha - 1, -alpha, 1);
                    if (v > alpha) {
                        v = -Search(board, depth - 1, -kInfinity, -alpha, 1);
                    }
                }
            }
            board.Undo();
            if (stopped_) {
                break;
            }
            if (v > alpha) {
                alpha = v;
                bestCell = moves[i];
                bestIndex = i;
            }
        }
        if (stopped_) {
            // A move that beat the fully searched first one of an unfinished iteration is the
            // better move, though its value is only a bound.
            if (bestIndex > 0) {
                thought.cell = bestCell;
            }
            break;
        }
        thought.cell = bestCell;
        thought.value = alpha;
        thought.depth = depth;
        std::rotate(moves, moves + bestIndex, moves + bestIndex + 1);
        // A lost position on a small board: the opponent is not perfect, so of the moves whose
        // loss comes latest, the one it is least likely to punish is played. (Weighing every
        // move by its punishing replies alone, however soon the loss, lost twice the games to
        // the engines on 6x6 and 7x7 with a run of 4; searching on for the latest loss without
        // weighing replies lost four times as many.)
        if (alpha <= -kDecided && depth >= 4 && board.Size() <= kSmallBoard) {
            const int latest = LatestLosses(board, moves, count, depth);
            const int hardest = HardestToConvert(board, moves, latest);
            if (hardest >= 0) {
                thought.cell = hardest;
            }
            break;
        }
        // A lost position is searched on: a deeper search finds the loss that comes latest,
        // which the opponent is likeliest to miss.
        const bool decided = alpha >= kDecided;
        // A deeper iteration takes several times the last one: do not start what cannot help.
        const bool spent = std::chrono::steady_clock::now() - start > limits.budget * 6 / 10;
        if (decided || spent || depth == board.Empties()) {
            thought.solved = depth == board.Empties();
            break;
        }
    }
    thought.nodes = nodes_;
    return thought;
}

}  // namespace noughts::ai::master
