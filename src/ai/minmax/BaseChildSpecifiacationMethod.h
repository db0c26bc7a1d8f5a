#pragma once

#include <memory>

#include "ai/eval/Position.h"
#include "ai/minmax/Node.h"

namespace noughts {

// Base of the child specification methods: builds one child of a node with both evaluation
// boards recomputed from scratch, as the engines rebuild their boards before a move.
class BaseChildSpecifiacationMethod {
public:
    virtual ~BaseChildSpecifiacationMethod() = default;

    // A new child of `node` for the move of `playerSymbol` at `position` (a position of one of
    // the node's boards); it is not added to the node. `isPlayerTurn` tells whether
    // `playerSymbol` is the searching side.
    static std::unique_ptr<Node> ProcessPosition(Node& node, bool isPlayerTurn, int playerSymbol,
                                                 int symbolsToWin, Position* position);
};

}  // namespace noughts
