/*
 * Keeps the two evaluation boards of a search position and puts off computing them until one is
 * asked for. Four setters choose where the boards come from, and each replaces the board state the
 * others left. A pending rebuild marks boards not computed yet; the accessors resolve it through
 * Materialize, while SymbolView and IsTerminalNode work without it. A following child reads its
 * parent through a plain pointer, so the parent must stay alive and in place.
 */
#include "ai/minmax/Node.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "ai/Tile.h"
#include "ai/minmax/BoardRebuilder.h"

namespace noughts::ai {

void Node::SetBoards(Board* player, Board* opponent) {
    assert(player != nullptr && opponent != nullptr && "a node needs both boards");
    ownedPlayer_.reset();
    ownedOpponent_.reset();
    pending_.reset();
    parent_ = nullptr;
    player_ = player;
    opponent_ = opponent;
    computedHere_ = false;
}

void Node::OwnBoards(Board player, Board opponent) {
    ownedPlayer_.emplace(std::move(player));
    ownedOpponent_.emplace(std::move(opponent));
    pending_.reset();
    parent_ = nullptr;
    player_ = &*ownedPlayer_;
    opponent_ = &*ownedOpponent_;
    computedHere_ = false;
}

// The symbols already include the move, so player_ can serve SymbolView at once; opponent_ stays
// null until Materialize.
void Node::OwnSymbols(Board symbols, const Rebuild& rebuild) {
    ownedPlayer_.emplace(std::move(symbols));
    ownedOpponent_.reset();
    pending_ = rebuild;
    parent_ = nullptr;
    player_ = &*ownedPlayer_;
    opponent_ = nullptr;
    computedHere_ = false;
}

void Node::FollowParent(const Node& parent, const Rebuild& rebuild) {
    assert(parent.player_ != nullptr && !parent.pending_ &&
           "a parent's boards are computed before its children are made");
    ownedPlayer_.reset();
    ownedOpponent_.reset();
    pending_ = rebuild;
    parent_ = &parent;
    player_ = nullptr;
    opponent_ = nullptr;
    computedHere_ = false;
}

// Asking for either board computes both, and Materialize clears pending_, so this happens once.
Board& Node::PlayerBoardState() {
    assert(HasBoards() && "a node without boards has no position");
    if (pending_) {
        Materialize();
    }
    return *player_;
}

Board& Node::OpponentBoardState() {
    assert(HasBoards() && "a node without boards has no position");
    if (pending_) {
        Materialize();
    }
    return *opponent_;
}

Node::Symbols Node::SymbolView() const {
    assert(HasBoards() && "a node without boards has no position");
    // A null player_ means the boards are still the parent's, which lack the move, so it is passed
    // alongside.
    if (player_ == nullptr) {
        return {parent_->player_, pending_->moveX, pending_->moveY, pending_->mover};
    }
    return {player_};
}

bool Node::IsTerminalNode() const {
    const Symbols view = SymbolView();
    const Board& board = *view.board;
    // The parent's board may still show the move's cell as empty, so it is passed over: on a board
    // 10 wide, a move at (3, 2) is cell 23.
    const int skip = view.moveX >= 0 ? view.moveY * board.W() + view.moveX : -1;
    const auto& cells = board.States();
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        if (cells[i].type == Tile::TYPE_NONE && i != skip) {
            return false;
        }
    }
    return true;
}

void Node::Materialize() {
    // Copied first because the reset destroys the stored value, and its fields are needed to the
    // end.
    const Rebuild r = *pending_;
    pending_.reset();
    if (parent_ != nullptr) {
        // The copies bring the parent's values along, which RebuildAfterMove builds on.
        ownedPlayer_.emplace(*parent_->player_);
        ownedOpponent_.emplace(*parent_->opponent_);
        (*ownedPlayer_)(r.moveX, r.moveY).type = r.mover;
        (*ownedOpponent_)(r.moveX, r.moveY).type = r.mover;
    } else {
        ownedOpponent_.emplace(*ownedPlayer_);
    }
    player_ = &*ownedPlayer_;
    opponent_ = &*ownedOpponent_;

    // Each side's pieces in the order the child's boards are built with: the parent's pieces
    // row by row, then the move.
    const int w = player_->W();
    const int moveCell = r.moveY * w + r.moveX;
    thread_local std::vector<int> pieces;
    // Both sides share one buffer, so a returned span holds only until the next call; each is used
    // up before the other is made.
    auto piecesOf = [&](int side) {
        pieces.clear();
        const auto& cells = player_->States();
        for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
            // The move is already on the board, so the scan leaves it out and it goes last: own
            // pieces at 12 and 45 with a move at 23 give 12, 45, 23.
            if (cells[i].type == side && i != moveCell) {
                pieces.push_back(i);
            }
        }
        if (r.mover == side) {
            pieces.push_back(moveCell);
        }
        return std::span<const int>(pieces);
    };
    const int other = Tile::ReverseSymbol(r.searcher);
    // Only boards this class computed are known to hold exactly a fresh rebuild's values; the
    // root's boards come from outside, so the root's children are rebuilt in full.
    if (parent_ != nullptr && parent_->computedHere_) {
        BoardRebuilder::RebuildAfterMove(*player_, r.searcher, piecesOf(r.searcher), r.symbolsToWin,
                                         moveCell);
        BoardRebuilder::RebuildAfterMove(*opponent_, other, piecesOf(other), r.symbolsToWin,
                                         moveCell);
    } else {
        BoardRebuilder::Rebuild(*player_, r.searcher, piecesOf(r.searcher), r.symbolsToWin);
        BoardRebuilder::Rebuild(*opponent_, other, piecesOf(other), r.symbolsToWin);
    }
    // Lets this node's own children take the shorter path above.
    computedHere_ = true;
}

}  // namespace noughts::ai
