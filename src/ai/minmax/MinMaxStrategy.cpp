/*
 * Runs one search per GetMove and turns the scores of the root's children into a move or null. The
 * search object is built once and kept, while the tree is new for each call. Boards and details
 * must be set before the first GetMove: a default-built search takes the win length and symbol
 * then and does not follow later changes.
 */
#include "ai/minmax/MinMaxStrategy.h"

#include <cmath>
#include <memory>

#include "ai/Tile.h"
#include "ai/minmax/BasicPointsForWinFunction.h"
#include "ai/minmax/ExpandCosSumWithOponentPositions.h"

namespace noughts::ai {

MinMaxStrategy::MinMaxStrategy() : m_depth(4) {}

// GetMove takes the side to move from m_playerSymbol, so that must equal
// constrParams.playerSymbol, or the search would minimise for it.
MinMaxStrategy::MinMaxStrategy(const StrategyParams& constrParams)
    : m_MinMax(std::in_place, constrParams.numberOfOptions, constrParams.symbolsToWin,
               constrParams.playerSymbol, constrParams.evalFunction, constrParams.childSpecMethod),
      m_depth(constrParams.depth) {}

Position* MinMaxStrategy::GetMove() {
    // The root reads the engine's own boards; the tree below it lives for this call only.
    Node root;
    root.SetBoards(m_PlayerBoard, m_OponentBoard);
    root.score = -2147483648.0f;
    if (!m_MinMax) {
        m_MinMax.emplace(4, m_symbolsToWin, m_playerSymbol,
                         std::make_shared<BasicPointsForWinFunction>(),
                         std::make_shared<ExpandCosSumWithOponentPositions>());
    }
    // The root stands for the position after the other side's last move.
    m_MinMax->ProcessNode(root, Tile::ReverseSymbol(m_playerSymbol), m_depth);
    if (root.children.empty()) {
        return nullptr;
    }
    float best = root.children.front()->score;
    for (const auto& child : root.children) {
        if (child->score > best) {
            best = child->score;
        }
    }
    const Node* chosen = nullptr;
    for (const auto& child : root.children) {
        // The earliest child close enough to the best is taken: of 149.995 followed by 150, the
        // first.
        if (std::fabs(static_cast<double>(child->score) - static_cast<double>(best)) < 0.01) {
            chosen = child.get();
            break;
        }
    }
    if (chosen == nullptr || chosen->score <= 0.0f) {
        return nullptr;
    }
    // The position belongs to one of the root's boards, not to the tree, so it outlives root.
    return chosen->move;
}

}  // namespace noughts::ai
