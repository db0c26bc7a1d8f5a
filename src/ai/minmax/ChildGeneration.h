#pragma once

// Child generation of the search: the interface the search asks for a node's replies, and the
// base that builds one child with both evaluation boards.

#include <memory>
#include <vector>

#include "ai/eval/Position.h"
#include "ai/minmax/Node.h"

namespace noughts::ai {

// Decides which replies of a node the search looks at and builds their boards. The children must
// end up in node.children (the search reads them there); the list is also returned.
class INodeChildrenSpecificationMethod {
public:
    virtual ~INodeChildrenSpecificationMethod() = default;
    // `playerSymbol` moves in the children; `isPlayerTurn` tells whether it is the searching side.
    virtual std::vector<std::unique_ptr<Node>>& GetChildren(Node& node, bool isPlayerTurn,
                                                            int playerSymbol, int numberOfChildren,
                                                            int symbolsToWin) = 0;
};

// Base of the child-generation methods: builds one child of a node with both evaluation
// boards recomputed from scratch, as the engines rebuild their boards before a move.
class BaseChildSpecifiacationMethod {
public:
    virtual ~BaseChildSpecifiacationMethod() = default;

    // A new child of `node` for the move of `playerSymbol` at `position` (a position of one of
    // the node's boards); it is not added to the node. `isPlayerTurn` tells whether
    // `playerSymbol` is the searching side.
    static std::unique_ptr<Node> ProcessPosition(Node& node, bool isPlayerTurn, int playerSymbol,
                                                 int symbolsToWin, Position* position);

protected:
    // ProcessPosition for a child that `node` will own: its boards start from the node's
    // computed boards and only what the move changes is computed again.
    static std::unique_ptr<Node> ProcessOwnedPosition(Node& node, bool isPlayerTurn,
                                                      int playerSymbol, int symbolsToWin,
                                                      Position* position);

private:
    static std::unique_ptr<Node> MakeChild(Node& node, bool isPlayerTurn, int playerSymbol,
                                           int symbolsToWin, Position* position,
                                           const Node* parent);
};

}  // namespace noughts::ai
