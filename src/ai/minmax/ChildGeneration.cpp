#include "ai/minmax/ChildGeneration.h"

#include <utility>

#include "ai/Tile.h"

namespace noughts::ai {

std::unique_ptr<Node> BaseChildSpecifiacationMethod::ProcessPosition(Node& node, bool isPlayerTurn,
                                                                     int playerSymbol,
                                                                     int symbolsToWin,
                                                                     Position* position) {
    return MakeChild(node, isPlayerTurn, playerSymbol, symbolsToWin, position, nullptr);
}

std::unique_ptr<Node> BaseChildSpecifiacationMethod::ProcessOwnedPosition(
    Node& node, bool isPlayerTurn, int playerSymbol, int symbolsToWin, Position* position) {
    node.PlayerBoardState();  // computed, so the child can start from it
    return MakeChild(node, isPlayerTurn, playerSymbol, symbolsToWin, position, &node);
}

std::unique_ptr<Node> BaseChildSpecifiacationMethod::MakeChild(Node& node, bool isPlayerTurn,
                                                               int playerSymbol, int symbolsToWin,
                                                               Position* position,
                                                               const Node* parent) {
    const int searcher = isPlayerTurn ? playerSymbol : Tile::ReverseSymbol(playerSymbol);

    // The child's pieces are the parent's (both parent boards show all of them) and the move.
    // Its boards are rebuilt for each side when they are first asked for, from scratch or, for
    // a child its parent will own, from the parent's computed boards: the searching side's
    // pieces and the other side's, each in row-major order of the parent's boards followed by
    // the move, marked, costed and expanded as the engines do.
    const Node::Rebuild rebuild{searcher, playerSymbol, position->x, position->y, symbolsToWin};
    auto child = std::make_unique<Node>();
    if (parent != nullptr) {
        child->FollowParent(*parent, rebuild);
    } else {
        const Node::Symbols view = node.SymbolView();
        Board symbols(*view.board);
        if (view.moveX >= 0) {
            symbols(view.moveX, view.moveY).type = view.moveType;
        }
        symbols(position->x, position->y).type = playerSymbol;
        child->OwnSymbols(std::move(symbols), rebuild);
    }
    child->move = position;
    child->score = isPlayerTurn ? -2147483648.0f : 2147483648.0f;
    return child;
}

}  // namespace noughts::ai
