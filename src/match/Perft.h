#pragma once

#include <cstdint>
#include <vector>

namespace noughts::inline match {

// Counts of the move sequences of one length, as the referee judges them.
struct PerftPly {
    int32_t ply = 0;
    uint64_t sequences = 0;   // sequences of exactly `ply` moves
    uint64_t firstWins = 0;   // of those, ending at this ply with a win of the opening side
    uint64_t secondWins = 0;  // ... of the second side
    uint64_t draws = 0;       // ... with a full board or an early draw
};

// Walks every sequence of moves from the empty board of `size` with runs of `link`: side 1
// opens, the sides alternate, any empty cell is a move, and a sequence stops where DataBoard
// reports the end of the match. One entry per ply from 1 to `depth`. Sequences that reach the
// same cells are counted together, so the walk visits each position once. The log is muted
// while it runs.
std::vector<PerftPly> Perft(int32_t size, int32_t link, int32_t depth);

}  // namespace noughts::match
