#pragma once

#include <cstdint>
#include <vector>

#include "ai/master/MasterBoard.h"

namespace noughts::ai::master {

// The exact player of the small settings: a full alpha-beta search over every move, with a
// table of solved positions keyed by the smallest of a position's eight symmetric Zobrist keys,
// so a position and its mirror images are solved once. Values are those of MasterScore.h
// (quickest win, slowest loss, the early draw and a full board worth 0).
//
// It covers 3x3 with a run of 3 and 4x4 with a run of 3 or 4: each is proved from the empty
// board in well under a second (4x4 with a run of 4, the slowest, in tens of milliseconds). Larger
// boards are left to the search: their positions are far too many to prove within a few seconds.
class MasterSolver {
public:
    static bool Covers(const MasterRules& rules);

    explicit MasterSolver(const MasterRules& rules);

    // The value of the position for the side to move.
    int Solve(MasterBoard& board);
    // A best move for the side to move (-1 when the board is full) and its value.
    int BestMove(MasterBoard& board, int& value);
    uint64_t Nodes() const { return nodes_; }

    // One solver per setting and thread for the whole run, so the table fills once.
    static MasterSolver& Shared(const MasterRules& rules);

private:
    struct Entry {
        uint64_t key = 0;
        int16_t value = 0;
        uint8_t bound = 0;  // 0 empty, 1 exact, 2 lower, 3 upper
    };

    int Search(MasterBoard& board, int alpha, int beta);
    // The moves to try, best first; a forced block alone.
    int Moves(const MasterBoard& board, int* out) const;
    // The value of the position after the mover's move when the game ends there, else false.
    bool Ended(const MasterBoard& board, int& value) const;

    MasterRules rules_;
    std::vector<Entry> table_;
    uint64_t nodes_ = 0;
};

}  // namespace noughts::ai::master
