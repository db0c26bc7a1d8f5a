#include "ai/minmax/Node.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "ai/Tile.h"
#include "ai/minmax/BoardRebuilder.h"

namespace noughts {

void Node::SetBoards(Board* player, Board* oponent) {
    assert(player != nullptr && oponent != nullptr && "a node needs both boards");
    ownedPlayer_.reset();
    ownedOponent_.reset();
    pending_.reset();
    player_ = player;
    oponent_ = oponent;
}

void Node::OwnBoards(Board player, Board oponent) {
    ownedPlayer_.emplace(std::move(player));
    ownedOponent_.emplace(std::move(oponent));
    pending_.reset();
    player_ = &*ownedPlayer_;
    oponent_ = &*ownedOponent_;
}

void Node::OwnSymbols(Board symbols, const Rebuild& rebuild) {
    ownedPlayer_.emplace(std::move(symbols));
    ownedOponent_.reset();
    pending_ = rebuild;
    player_ = &*ownedPlayer_;
    oponent_ = nullptr;
}

Board& Node::_PlayerBoardState() {
    assert(player_ != nullptr && "a node without boards has no position");
    if (pending_) {
        Materialize();
    }
    return *player_;
}

Board& Node::_OponentBoardState() {
    assert(player_ != nullptr && "a node without boards has no position");
    if (pending_) {
        Materialize();
    }
    return *oponent_;
}

bool Node::_IsTerminalNode() const {
    assert(player_ != nullptr && "a node without boards has no position");
    const auto& cells = player_->States();
    return std::none_of(cells.begin(), cells.end(),
                        [](const Position& p) { return p._Type == Tile::TYPE_NONE; });
}

void Node::Materialize() {
    const Rebuild r = *pending_;
    pending_.reset();
    ownedOponent_.emplace(*ownedPlayer_);
    oponent_ = &*ownedOponent_;

    // Each side's pieces in the order the child's boards are built with: the parent's pieces
    // row by row, then the move.
    const int w = player_->W();
    const int moveCell = r.moveY * w + r.moveX;
    thread_local std::vector<int> pieces;
    auto piecesOf = [&](int side) {
        pieces.clear();
        const auto& cells = player_->States();
        for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
            if (cells[i]._Type == side && i != moveCell) {
                pieces.push_back(i);
            }
        }
        if (r.mover == side) {
            pieces.push_back(moveCell);
        }
        return std::span<const int>(pieces);
    };
    const int other = Tile::ReverseSymbol(r.searcher);
    BoardRebuilder::Rebuild(*player_, r.searcher, piecesOf(r.searcher), r.symbolsToWin);
    BoardRebuilder::Rebuild(*oponent_, other, piecesOf(other), r.symbolsToWin);
}

}  // namespace noughts
