#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

#include "ai/master/MasterBoard.h"
#include "ai/master/MasterLimits.h"

namespace noughts::ai::master {

// The master engine's search for boards the solver does not cover: iterative deepening of a
// principal-variation alpha-beta search over candidate moves ordered by the threats they make
// and block, with a transposition table keyed by Zobrist keys. Forced blocks extend the search;
// at its horizon a threat-space search looks for a win by continuous fours (each forcing the
// one reply that blocks it) before the static evaluation is trusted, and a threat of the
// opponent's is searched on until it is answered.
class MasterSearch {
public:
    explicit MasterSearch(const MasterRules& rules);

    // The best move found for the side to move within `limits`; always an empty cell while one
    // is left.
    MasterThought Think(MasterBoard& board, const MasterLimits& limits);

    // Whether the side to move wins by continuous fours from here, within `plies` of its own
    // moves. Counts its nodes.
    bool WinsByFours(MasterBoard& board, int plies);

private:
    struct Entry {
        uint64_t key = 0;
        int32_t value = 0;
        int16_t depth = -1;
        uint8_t bound = 0;
        int8_t move = -1;
    };

    int Search(MasterBoard& board, int depth, int alpha, int beta, int ply);
    // The candidate moves of the side to move, best first; the table's move leads.
    int Candidates(const MasterBoard& board, int* out, int ttMove, int width) const;
    bool OutOfTime();
    // Whether the side not to move would win by continuous fours if it were its turn.
    bool OpponentThreatens(MasterBoard& board);
    // Moves the `moves` (all lost to perfect play) whose loss comes latest at `depth` to the
    // front and returns how many they are; all `count` when time runs out first.
    int LatestLosses(MasterBoard& board, int* moves, int count, int depth);
    // Of `moves` (all lost to perfect play), the one after which the fewest of the opponent's
    // replies keep its win, the plainest wins weighing most; -1 when time ran out first.
    int HardestToConvert(MasterBoard& board, const int* moves, int count);

    MasterRules rules_;
    std::vector<Entry> table_;
    std::chrono::steady_clock::time_point deadline_;
    uint64_t maxNodes_ = 0;
    const std::atomic<bool>* stop_ = nullptr;
    uint64_t nodes_ = 0;
    bool stopped_ = false;
    int fourPlies_;
};

}  // namespace noughts::ai::master
