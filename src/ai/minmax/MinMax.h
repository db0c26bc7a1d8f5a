#pragma once

#include <memory>

#include "ai/minmax/ChildGeneration.h"
#include "ai/minmax/IMinMaxEvaluationFunction.h"
#include "ai/minmax/Node.h"

namespace noughts::ai {

// Depth-first minimax over a tree of board pairs, without pruning: every generated child is
// searched, since the caller compares the exact scores of all children of the root. Leaves and
// won positions are scored by the evaluation function; a win found before the depth limit gets a
// bonus of half the winning threshold, so an earlier win outranks one at the horizon.
class MinMax {
public:
    int m_NumberOfoptions;
    int m_SymbolsToWin;
    int m_player;  // the searching side's symbol
    std::shared_ptr<IMinMaxEvaluationFunction> m_playerEvaluationFunction;
    std::shared_ptr<INodeChildrenSpecificationMethod> m_childrenSpecificationMethod;

    MinMax(int numberOfOptions, int symbolsToWin, int player,
           std::shared_ptr<IMinMaxEvaluationFunction> evaluationFunction,
           std::shared_ptr<INodeChildrenSpecificationMethod> childrenSpecMethod);

    bool IsPlayerTurn(int symbol) const { return symbol == m_player; }

    // Searches below `node`, where `playerType` made the move leading to it and `depth` further
    // moves are looked at; sets node.score and answers the node.
    Node& ProcessNode(Node& node, int playerType, int depth);

    // Nodes processed since construction (every ProcessNode call counts one).
    long long NodesSearched() const { return nodesSearched_; }

private:
    long long nodesSearched_ = 0;
};

}  // namespace noughts::ai
