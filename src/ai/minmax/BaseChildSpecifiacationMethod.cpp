#include "ai/minmax/BaseChildSpecifiacationMethod.h"

#include <utility>

#include "ai/Tile.h"

namespace noughts {

std::unique_ptr<Node> BaseChildSpecifiacationMethod::ProcessPosition(Node& node, bool isPlayerTurn,
                                                                     int playerSymbol,
                                                                     int symbolsToWin,
                                                                     Position* position) {
    const int searcher = isPlayerTurn ? playerSymbol : Tile::ReverseSymbol(playerSymbol);

    // The child's pieces are the parent's (both parent boards show all of them) and the move.
    // Its boards are rebuilt from scratch for each side when they are first asked for: the
    // searching side's pieces and the other side's, each in row-major order of the parent's
    // boards followed by the move, marked, costed and expanded as the engines do.
    Board symbols(node.SymbolBoard());
    symbols(position->_X, position->_Y)._Type = playerSymbol;

    auto child = std::make_unique<Node>();
    child->OwnSymbols(std::move(symbols),
                      {searcher, playerSymbol, position->_X, position->_Y, symbolsToWin});
    child->_Move = position;
    child->_Score = isPlayerTurn ? -2147483648.0f : 2147483648.0f;
    return child;
}

}  // namespace noughts
