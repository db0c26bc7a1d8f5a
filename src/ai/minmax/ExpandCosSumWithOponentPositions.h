#pragma once

#include <vector>

#include "ai/minmax/ChildGeneration.h"

namespace noughts::ai {

// The children of a node are only the few cells ranked highest by expansion ways plus line
// costs on either side's board: cells that build the mover's lines and cells that block the
// other side's, the mover's own board first among equals.
class ExpandCosSumWithOponentPositions : public BaseChildSpecifiacationMethod,
                                         public INodeChildrenSpecificationMethod {
public:
    std::vector<std::unique_ptr<Node>>& GetChildren(Node& node, bool isPlayerTurn, int playerSymbol,
                                                    int numberOfChildren,
                                                    int symbolsToWin) override;

    // The list board.GetPositionsByLimitations(&Position::sumExpandWaysAndCostSum, 0, maxDif)
    // answers, with the same random draw, appended to `out`: the empty cells of the best
    // `maxDif` distinct values, highest first, ties in row-major order. It looks for the few
    // best values instead of ordering every empty cell.
    static void AppendBestValueGroups(Board& board, int maxDif, std::vector<Position*>& out);
};

}  // namespace noughts::ai
