#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

#include "ai/master/MasterBoard.h"
#include "ai/master/MasterLimits.h"
#include "ai/master/MasterThreats.h"

namespace noughts::ai::master {

// The master engine's search for boards the solver does not cover.
//
// Before searching, the threat-space search looks for a win of its own by fours, then by threes
// and fours; if the opponent would have one, only the moves after which it has none stay in the
// running. Checking every move costs more than a move's budget where the opponent has many
// threats, so the moves these checks leave unsure are checked again, with more nodes, each time
// the main search prefers one, and with the time left once it is over. The main search is
// iterative deepening of a principal-variation search with aspiration windows, late-move
// reductions, killer and history ordering and a transposition table (depth-preferred, with
// ageing). Candidates are ordered and cut by the line patterns they make and block; facing an
// open three only its defence set is searched, and facing a win by fours (were the opponent to
// move) only the cells of its proof and the moves that give us a four. At the horizon a win by
// fours counts as a win, and a threat of the opponent's is searched on until it is answered.
class MasterSearch {
public:
    explicit MasterSearch(const MasterRules& rules);

    // The best move found for the side to move within `limits`; always an empty cell while one
    // is left.
    MasterThought Think(MasterBoard& board, const MasterLimits& limits);

    // Whether the side to move wins by continuous fours from here, within `plies` of its own
    // moves.
    bool WinsByFours(MasterBoard& board, int plies);

private:
    struct Entry {
        uint64_t key = 0;
        int32_t value = 0;
        int16_t depth = -1;
        uint8_t bound = 0;
        int8_t move = -1;
        uint8_t age = 0;
    };
    static constexpr int kMaxPly = 96;

    int Search(MasterBoard& board, int depth, int alpha, int beta, int ply);
    // The value of a position at the horizon, or nothing when it is not quiet.
    bool Horizon(MasterBoard& board, int depth, int& value);
    // The candidate moves of the side to move, best first; the table's move leads.
    int Candidates(MasterBoard& board, int* out, int ttMove, int ply, int width);
    // The moves of the side to move at the root; those that leave the opponent a win by threats
    // are dropped when others are left.
    int RootMoves(MasterBoard& board, int* out);
    // Of the `count` candidates in `cells`, those that may refute the opponent's win by fours if
    // it has one (were it to move): the cells of its proof and the moves that give us a four to
    // make. Returns how many are left, in their order.
    int Refutations(MasterBoard& board, int* cells, int count);
    bool OutOfTime();
    // Iterative deepening over the root's `moves`, the best first on return.
    void Deepen(MasterBoard& board, int* moves, int count, MasterThought& thought,
                std::chrono::steady_clock::time_point start, const MasterLimits& limits);
    uint64_t TotalNodes() const { return nodes_ + threats_.Nodes() - threatNodesAtStart_; }
    // Gives the threat search the nodes left and returns how the search went.
    bool OpponentWinsByThreats(MasterBoard& board, bool threes, uint64_t nodes);
    bool WinsByThreats(MasterBoard& board, bool threes, int moves, uint64_t nodes);
    // Whether the opponent wins by threats after the root move `cell`, checked with `nodes`; a
    // sure answer settles the move.
    bool Refuted(MasterBoard& board, int cell, uint64_t nodes);
    void Store(uint64_t key, int value, int depth, uint8_t bound, int move);
    // Moves the `moves` (all lost to perfect play) whose loss comes latest at `depth` to the
    // front and returns how many they are; all `count` when time runs out first.
    int LatestLosses(MasterBoard& board, int* moves, int count, int depth);
    // Of `moves` (all lost to perfect play), the one after which the fewest of the opponent's
    // replies keep its win, the plainest wins weighing most; -1 when time ran out first.
    int HardestToConvert(MasterBoard& board, const int* moves, int count);

    MasterRules rules_;
    MasterThreats threats_;
    std::vector<Entry> table_;
    uint8_t age_ = 0;
    std::array<std::array<int8_t, 2>, kMaxPly> killers_{};
    std::array<std::array<int32_t, MasterBoard::kMaxCells>, 2> history_{};
    std::chrono::steady_clock::time_point deadline_;
    // Until when the threat search may go on (the deadline binds as well).
    std::chrono::steady_clock::time_point threatsEnd_ =
        std::chrono::steady_clock::time_point::max();
    // Until when the root's checks of the opponent's threats may go on.
    std::chrono::steady_clock::time_point rootChecksEnd_;
    const std::atomic<bool>* stop_ = nullptr;
    uint64_t maxNodes_ = 0;
    uint64_t nodes_ = 0;
    uint64_t threatNodesAtStart_ = 0;
    bool stopped_ = false;
    int fourMoves_;
    // The root moves whose checks ran out of nodes before they were settled.
    std::array<bool, MasterBoard::kMaxCells> unsure_{};
    // The root moves a later check proved lost.
    std::array<bool, MasterBoard::kMaxCells> refuted_{};
    // Whether the opponent would win by threats at the root if we passed.
    bool threatenedRoot_ = false;
    // The nodes the last check of each unsure root move was given.
    std::array<uint64_t, MasterBoard::kMaxCells> verifyNodes_{};
};

}  // namespace noughts::ai::master
