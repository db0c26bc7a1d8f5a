#pragma once

#include "ai/minmax/BaseChildSpecifiacationMethod.h"
#include "ai/minmax/INodeChildrenSpecificationMethod.h"

namespace noughts {

// The children of a node are only the few cells ranked highest by expansion ways plus line
// costs on either side's board: cells that build the mover's lines and cells that block the
// other side's, the mover's own board first among equals.
class ExpandCosSumWithOponentPositions : public BaseChildSpecifiacationMethod,
                                         public INodeChildrenSpecificationMethod {
public:
    std::vector<std::unique_ptr<Node>>& GetChildren(Node& node, bool isPlayerTurn, int playerSymbol,
                                                    int numberOfChildren,
                                                    int symbolsToWin) override;
};

}  // namespace noughts
