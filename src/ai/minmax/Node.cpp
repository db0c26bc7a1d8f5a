#include "ai/minmax/Node.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "ai/Tile.h"

namespace noughts {

void Node::SetBoards(Board* player, Board* oponent) {
    assert(player != nullptr && oponent != nullptr && "a node needs both boards");
    ownedPlayer_.reset();
    ownedOponent_.reset();
    player_ = player;
    oponent_ = oponent;
}

void Node::OwnBoards(Board player, Board oponent) {
    ownedPlayer_.emplace(std::move(player));
    ownedOponent_.emplace(std::move(oponent));
    player_ = &*ownedPlayer_;
    oponent_ = &*ownedOponent_;
}

bool Node::_IsTerminalNode() const {
    assert(player_ != nullptr && "a node without boards has no position");
    const auto& cells = player_->States();
    return std::none_of(cells.begin(), cells.end(),
                        [](const Position& p) { return p._Type == Tile::TYPE_NONE; });
}

}  // namespace noughts
