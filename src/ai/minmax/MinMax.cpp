/*
 * Scores a tree of moves from the bottom up. A call judges its node's position, then either
 * settles the score there or has the children generated, recurses with the other side to move and
 * takes their highest or lowest score. Scores are kept from the searching side's view at every
 * level, so they are compared without changing signs.
 */
#include "ai/minmax/MinMax.h"

#include <cassert>
#include <utility>

#include "ai/Tile.h"

namespace noughts::ai {

MinMax::MinMax(int numberOfOptions, int symbolsToWin, int player,
               std::shared_ptr<IMinMaxEvaluationFunction> evaluationFunction,
               std::shared_ptr<INodeChildrenSpecificationMethod> childrenSpecMethod)
    : m_NumberOfoptions(numberOfOptions),
      m_SymbolsToWin(symbolsToWin),
      m_player(player),
      m_playerEvaluationFunction(std::move(evaluationFunction)),
      m_childrenSpecificationMethod(std::move(childrenSpecMethod)) {
    assert(m_playerEvaluationFunction && m_childrenSpecificationMethod &&
           "the search needs an evaluation function and a child-generation method");
}

Node& MinMax::ProcessNode(Node& node, int playerType, int depth) {
    ++nodesSearched_;
    IMinMaxEvaluationFunction& evaluation = *m_playerEvaluationFunction;
    const int length = m_SymbolsToWin;
    const float maximum = evaluation.GetMaximumValue(length);

    // Both values come from the searching side's board, which holds every piece. Evaluations
    // only read the board, so the other side's value is left out where nothing uses it.
    Node::Symbols view;
    // A child that still follows its parent is judged here without computing its boards; the other
    // branch forces that computation.
    if (evaluation.ReadsSymbolsOnly()) {
        view = node.SymbolView();
    } else {
        view.board = &node.PlayerBoardState();
    }
    auto evaluate = [&](int side) {
        return view.moveX < 0 ? evaluation.Evaluate(*view.board, length, side)
                              : evaluation.EvaluateWithMove(*view.board, view.moveX, view.moveY,
                                                            view.moveType, length, side);
    };
    float moverValue = evaluate(playerType);
    const float sign = playerType == m_player ? 1.0f : -1.0f;

    // At the horizon the mover's value alone decides, so the win test below is not reached.
    if (depth == 0) {
        node.score = moverValue * sign;
        return node;
    }
    const float otherValue = evaluate(Tile::ReverseSymbol(playerType));
    const float sum = moverValue + otherValue;
    if (node.IsTerminalNode() || sum >= maximum) {
        // The bonus goes on before the sign: with a maximum of 100, a mover's value of 100 scores
        // 150, or -150 when the other side moved.
        if (depth > 0 && sum >= maximum) {
            moverValue += maximum * 0.5f;
        }
        node.score = moverValue * sign;
        return node;
    }

    const int next = Tile::ReverseSymbol(playerType);
    const bool maximise = next == m_player;
    if (node.children.empty()) {
        m_childrenSpecificationMethod->GetChildren(node, maximise, next, m_NumberOfoptions, length);
    }
    // A child from MakeChild starts at the worst score for its mover, so the negation is the worst
    // for the side replying: -2147483648 after the searching side's move gives +2147483648 to
    // minimise from.
    float running = -node.score;
    for (auto& child : node.children) {
        ProcessNode(*child, next, depth - 1);
        if (maximise ? child->score > running : child->score < running) {
            running = child->score;
        }
    }
    node.score = running;
    return node;
}

}  // namespace noughts::ai
