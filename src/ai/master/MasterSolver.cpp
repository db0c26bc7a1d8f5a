/*
 * Solves small boards exactly by searching every line to a win, a full board or an early draw.
 * BestMove tries the root moves and hands each resulting position to Search, a negamax with
 * alpha-beta cuts that takes its ordered moves from Moves. Scores depend on how many stones lie on
 * the board when the game is decided, not on the distance from the root, so table entries stay
 * usable from one call to the next.
 */
#include "ai/master/MasterSolver.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "ai/master/MasterScore.h"

namespace noughts::ai::master {

namespace {

// A power of two, so that masking a key with the size minus one gives a valid index.
constexpr size_t kSolverTableSize = size_t{1} << 17;

}  // namespace

bool MasterSolver::Covers(const MasterRules& rules) {
    return (rules.size == 3 && rules.link == 3) || (rules.size == 4 && rules.link <= 4);
}

MasterSolver::MasterSolver(const MasterRules& rules) : rules_(rules), table_(kSolverTableSize) {}

// The reference belongs to the calling thread's map: it must not be passed to another thread or
// outlive this one.
MasterSolver& MasterSolver::Shared(const MasterRules& rules) {
    // One per thread: the match's worker, the hint's and a review's may solve at once, and a
    // solver's table is not to be shared.
    thread_local std::map<std::tuple<int, int, bool, bool>, std::unique_ptr<MasterSolver>> solvers;
    auto& solver = solvers[{rules.size, rules.link, rules.exactLink, rules.earlyDraw}];
    if (!solver) {
        solver = std::make_unique<MasterSolver>(rules);
    }
    return *solver;
}

// Only draws need detecting here, because a side that can complete a run returns before it plays a
// move.
bool MasterSolver::Ended(const MasterBoard& board, int& value) const {
    if (board.Empties() == 0 || (rules_.earlyDraw && board.IsEarlyDraw())) {
        value = 0;
        return true;
    }
    return false;
}

int MasterSolver::Moves(const MasterBoard& board, int* out) const {
    const int side = board.ToMove();
    int threats[2];
    // With two or more threats no block helps, so every empty cell is listed and the loss shows up
    // in the search.
    if (board.WinningCells(Other(side), threats, 2) == 1) {
        out[0] = threats[0];
        return 1;
    }
    int count = 0;
    int value[MasterBoard::kMaxCells];
    for (int cell = 0; cell < board.Cells(); ++cell) {
        if (board.At(cell) == kEmpty) {
            value[cell] = board.CellValue(cell, side);
            out[count++] = cell;
        }
    }
    std::stable_sort(out, out + count, [&](int a, int b) { return value[a] > value[b]; });
    return count;
}

int MasterSolver::Search(MasterBoard& board, int alpha, int beta) {
    ++nodes_;
    const int side = board.ToMove();
    const int stones = board.Stones();
    int cells[MasterBoard::kMaxCells];
    if (board.WinningCells(side, cells, 1) == 1) {
        return WinAt(stones + 1);
    }
    if (board.WinningCells(Other(side), cells, 2) == 2) {
        return LossAt(stones + 2);
    }
    // No value can beat winning with the next move but one.
    beta = std::min(beta, WinAt(stones + 3));
    if (alpha >= beta) {
        return beta;
    }

    const uint64_t key = board.CanonicalKey();
    Entry& entry = table_[key & (kSolverTableSize - 1)];
    if (entry.bound != 0 && entry.key == key) {
        const int v = entry.value;
        // No depth is compared, since every stored result comes from a search to the end of the
        // game.
        if (entry.bound == kExact || (entry.bound == kLower && v >= beta) ||
            (entry.bound == kUpper && v <= alpha)) {
            return v;
        }
    }

    const int alphaIn = alpha;
    int best = -kInfinity;
    const int count = Moves(board, cells);
    for (int i = 0; i < count && alpha < beta; ++i) {
        board.Play(cells[i], side);
        int v = 0;
        if (!Ended(board, v)) {
            v = -Search(board, -beta, -alpha);
        }
        board.Undo();
        best = std::max(best, v);
        alpha = std::max(alpha, v);
    }
    Entry& slot = table_[key & (kSolverTableSize - 1)];
    slot.key = key;
    slot.value = static_cast<int16_t>(best);
    // Compared with the alpha on entry, because the loop has raised alpha itself.
    slot.bound = best <= alphaIn ? kUpper : best >= beta ? kLower : kExact;
    return best;
}

// The board needs an empty cell: the end of the game is tested after a move, not on entry.
int MasterSolver::Solve(MasterBoard& board) {
    return Search(board, -kInfinity, kInfinity);
}

int MasterSolver::BestMove(MasterBoard& board, int& value) {
    const int side = board.ToMove();
    int cells[MasterBoard::kMaxCells];
    int count = 0;
    if (board.WinningCells(side, cells, 1) == 1) {
        value = WinAt(board.Stones() + 1);
        return cells[0];
    }
    count = Moves(board, cells);
    int bestCell = count > 0 ? cells[0] : -1;
    value = -kInfinity;
    for (int i = 0; i < count; ++i) {
        board.Play(cells[i], side);
        int v = 0;
        if (!Ended(board, v)) {
            // Only a better value matters: a move that merely equals the best is not resolved.
            v = -Search(board, -kInfinity, value == -kInfinity ? kInfinity : -value);
        }
        board.Undo();
        // Strictly better, so among equal moves the first in the order of Moves is kept.
        if (v > value) {
            value = v;
            bestCell = cells[i];
        }
    }
    if (count == 0) {
        value = 0;
    }
    return bestCell;
}

}  // namespace noughts::ai::master
