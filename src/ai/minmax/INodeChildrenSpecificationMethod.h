#pragma once

#include <memory>
#include <vector>

#include "ai/minmax/Node.h"

namespace noughts {

// Decides which replies of a node the search looks at and builds their boards. The children must
// end up in node._Children (the search reads them there); the list is also returned.
class INodeChildrenSpecificationMethod {
public:
    virtual ~INodeChildrenSpecificationMethod() = default;
    // `playerSymbol` moves in the children; `isPlayerTurn` tells whether it is the searching side.
    virtual std::vector<std::unique_ptr<Node>>& GetChildren(Node& node, bool isPlayerTurn,
                                                            int playerSymbol, int numberOfChildren,
                                                            int symbolsToWin) = 0;
};

}  // namespace noughts
