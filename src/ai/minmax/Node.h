#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "ai/eval/Board.h"
#include "ai/eval/Position.h"

namespace noughts {

// One board state of the search: the searching side's evaluation board and the other side's,
// both showing every piece, the move that led here and the replies generated below it.
//
// A node either owns its two boards (every node the search creates) or reads boards that belong
// to someone else (the root, which reads the engine's own boards for the length of one search).
class Node {
public:
    // The move that led to this node: a position of the parent's board; null for the root.
    Position* _Move = nullptr;
    // The generated replies, in generation order.
    std::vector<std::unique_ptr<Node>> _Children;
    // The start score given at creation, then the search score from the searching side's view.
    float _Score = 0.0f;

    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Boards that live longer than the node (the root's).
    void SetBoards(Board* player, Board* oponent);
    // Boards the node keeps for its own life.
    void OwnBoards(Board player, Board oponent);

    bool HasBoards() const { return player_ != nullptr; }
    Board& _PlayerBoardState() const { return *player_; }
    Board& _OponentBoardState() const { return *oponent_; }

    // No empty cell is left on the searching side's board.
    bool _IsTerminalNode() const;

private:
    std::optional<Board> ownedPlayer_;
    std::optional<Board> ownedOponent_;
    Board* player_ = nullptr;
    Board* oponent_ = nullptr;
};

}  // namespace noughts
