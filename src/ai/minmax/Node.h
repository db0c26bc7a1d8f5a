#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "ai/eval/Board.h"
#include "ai/eval/Position.h"

namespace noughts::ai {

// One board state of the search: the searching side's evaluation board and the other side's,
// both showing every piece, the move that led here and the replies generated below it.
//
// A node either reads boards that belong to someone else (the root reads the engine's own
// boards for the length of one search) or owns its two boards. A child's boards are computed
// when they are first asked for: most nodes of a search are leaves, which are judged by their
// symbols alone, so their line costs and expansions are never needed.
class Node {
public:
    // The move that led to this node: a position of the parent's board; null for the root.
    Position* move = nullptr;
    // The generated replies, in generation order.
    std::vector<std::unique_ptr<Node>> children;
    // The start score given at creation, then the search score from the searching side's view.
    float score = 0.0f;

    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Boards that live longer than the node (the root's).
    void SetBoards(Board* player, Board* opponent);
    // Boards the node keeps for its own life.
    void OwnBoards(Board player, Board opponent);

    // What a child needs to compute its two boards: the searching side, the side that made
    // the move and the move's cell, and the win length.
    struct Rebuild {
        int searcher;
        int mover;
        int moveX;
        int moveY;
        int symbolsToWin;
    };
    // A child whose boards are computed, when first asked for, from `symbols`: a board showing
    // every piece of the child (its values are ignored).
    void OwnSymbols(Board symbols, const Rebuild& rebuild);
    // A child of `parent`, which owns it and whose boards are computed: the child's boards are
    // the parent's with the move, computed when first asked for.
    void FollowParent(const Node& parent, const Rebuild& rebuild);

    bool HasBoards() const { return player_ != nullptr || parent_ != nullptr; }
    Board& PlayerBoardState();
    Board& OpponentBoardState();

    // The position's symbols: `board` with, when moveX >= 0, one more piece of `moveType` at
    // (moveX, moveY). A child that has not computed its boards answers its parent's board and
    // its move, so judging a leaf by its symbols costs no board at all.
    struct Symbols {
        const Board* board = nullptr;
        int moveX = -1;
        int moveY = -1;
        int moveType = 0;
    };
    Symbols SymbolView() const;

    // No empty cell is left on the searching side's board.
    bool IsTerminalNode() const;

private:
    void Materialize();

    std::optional<Board> ownedPlayer_;
    std::optional<Board> ownedOpponent_;
    Board* player_ = nullptr;
    Board* opponent_ = nullptr;
    std::optional<Rebuild> pending_;
    const Node* parent_ = nullptr;
    bool computedHere_ = false;  // the boards were computed by Materialize
};

}  // namespace noughts::ai
