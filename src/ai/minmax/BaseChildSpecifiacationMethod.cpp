#include "ai/minmax/BaseChildSpecifiacationMethod.h"

#include <vector>

#include "ai/Tile.h"
#include "ai/eval/BoardHelper.h"

namespace noughts {

namespace {

// Scratch lists reused by every child a search builds; they never outlive one call.
struct Scratch {
    std::vector<Position*> searcherPieces;
    std::vector<Position*> otherPieces;
    std::vector<Position*> allPieces;
    std::vector<Position*> sidePieces;
    std::vector<Position*> empty;
};

Scratch& TheScratch() {
    thread_local Scratch scratch;
    return scratch;
}

// Clear, mark every piece, add the line costs of `side`'s pieces, then the expansion of the
// empty cells, as the engines do before a move.
void Rebuild(Board& board, int side, int symbolsToWin, Scratch& s) {
    board.Clear();
    BoardHelper::SetTiles(s.allPieces, board);
    s.sidePieces.clear();
    for (Position* p : s.allPieces) {
        if (p->_Type == side) {
            s.sidePieces.push_back(p);
        }
    }
    BoardHelper::SumBoard(side, board, s.sidePieces, symbolsToWin);
    board.GetEmptyPositions(s.empty);
    BoardHelper::ExpandBoard(s.empty, board, side, symbolsToWin);
}

}  // namespace

std::unique_ptr<Node> BaseChildSpecifiacationMethod::ProcessPosition(Node& node, bool isPlayerTurn,
                                                                     int playerSymbol,
                                                                     int symbolsToWin,
                                                                     Position* position) {
    const int searcher = isPlayerTurn ? playerSymbol : Tile::ReverseSymbol(playerSymbol);
    const int other = isPlayerTurn ? Tile::ReverseSymbol(playerSymbol) : playerSymbol;

    // The copies keep only their size and coordinates: Rebuild clears them.
    Board searcherBoard(node._PlayerBoardState());
    Board otherBoard(node._OponentBoardState());

    Position move = position->Clone();
    move._Type = playerSymbol;

    Scratch& s = TheScratch();
    node._PlayerBoardState().GetPlayerPositions(searcher, s.searcherPieces);
    node._OponentBoardState().GetPlayerPositions(other, s.otherPieces);
    s.allPieces.clear();
    s.allPieces.insert(s.allPieces.end(), s.searcherPieces.begin(), s.searcherPieces.end());
    s.allPieces.insert(s.allPieces.end(), s.otherPieces.begin(), s.otherPieces.end());
    s.allPieces.push_back(&move);

    Rebuild(searcherBoard, searcher, symbolsToWin, s);
    Rebuild(otherBoard, other, symbolsToWin, s);

    auto child = std::make_unique<Node>();
    child->OwnBoards(std::move(searcherBoard), std::move(otherBoard));
    child->_Move = position;
    child->_Score = isPlayerTurn ? -2147483648.0f : 2147483648.0f;
    return child;
}

}  // namespace noughts
