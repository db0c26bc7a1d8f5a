#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace noughts::ai::master {

// How long the master engine may think about one move.
struct MasterLimits {
    // The wall-clock budget of one move; the game gives 150 ms.
    std::chrono::milliseconds budget{150};
    // A node budget as well when above 0: tests stop the search by nodes, not by the clock.
    uint64_t maxNodes = 0;
    // Set by another thread to end the thinking at once (the player left the match or the
    // review); the move found so far is given. The search looks at it every few hundred nodes.
    const std::atomic<bool>* stop = nullptr;
};

// What the master engine found for one move.
struct MasterThought {
    int cell = -1;
    int value = 0;  // for the side that moved, as MasterScore.h counts it
    int depth = 0;  // the deepest search completed; the empty cells left when solved
    uint64_t nodes = 0;
    bool solved = false;  // the value is proved
};

}  // namespace noughts::ai::master
