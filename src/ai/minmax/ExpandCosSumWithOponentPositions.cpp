#include "ai/minmax/ExpandCosSumWithOponentPositions.h"

#include <algorithm>
#include <vector>

namespace noughts {

std::vector<std::unique_ptr<Node>>& ExpandCosSumWithOponentPositions::GetChildren(
    Node& node, bool isPlayerTurn, int playerSymbol, int numberOfChildren, int symbolsToWin) {
    if (!node._Children.empty()) {
        return node._Children;
    }
    // The mover's own board first.
    Board& first = isPlayerTurn ? node._PlayerBoardState() : node._OponentBoardState();
    Board& second = isPlayerTurn ? node._OponentBoardState() : node._PlayerBoardState();

    constexpr PositionKey kKey = &Position::_SumExpandWaysAndCostSum;
    std::vector<Position*> candidates =
        first.GetPositionsByLimitations(kKey, 0, numberOfChildren - 1);
    std::vector<Position*> fromSecond =
        second.GetPositionsByLimitations(kKey, 0, numberOfChildren - 1);
    candidates.insert(candidates.end(), fromSecond.begin(), fromSecond.end());
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Position* a, const Position* b) {
                         return a->_SumExpandWaysAndCostSum > b->_SumExpandWaysAndCostSum;
                     });
    if (static_cast<int>(candidates.size()) > numberOfChildren) {
        candidates.resize(static_cast<std::size_t>(std::max(numberOfChildren, 0)));
    }

    // A cell proposed by both boards counts once, at its first place.
    std::vector<Position*> unique;
    for (Position* p : candidates) {
        bool seen = std::any_of(unique.begin(), unique.end(),
                                [p](const Position* q) { return q->Equals(*p); });
        if (!seen) {
            unique.push_back(p);
        }
    }
    for (Position* p : unique) {
        node._Children.push_back(
            ProcessPosition(node, isPlayerTurn, playerSymbol, symbolsToWin, p));
    }
    return node._Children;
}

}  // namespace noughts
