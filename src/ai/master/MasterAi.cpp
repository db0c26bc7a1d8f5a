#include "ai/master/MasterAi.h"

#include <memory>
#include <utility>

#include "engine/services/Log.h"
#include "engine/services/Random.h"

namespace noughts::ai {

using namespace master;

namespace {

MasterLimits LimitsOf(const EngineLimits& limits) {
    MasterLimits out;
    out.budget = limits.budget;
    out.maxNodes = limits.maxNodes;
    out.stop = limits.stop;
    return out;
}

bool SameRules(const MasterRules& a, const MasterRules& b) {
    return a.size == b.size && a.link == b.link && a.exactLink == b.exactLink &&
           a.earlyDraw == b.earlyDraw;
}

}  // namespace

MasterAi::~MasterAi() {
    Stop();
}

void MasterAi::Stop() {
    if (pending_) {
        pending_->stop = true;
        pending_->worker.join();
        pending_.reset();
    }
}

std::optional<MasterBoard> MasterAi::BoardOf(const EnginePosition& position) {
    MasterRules rules;
    rules.size = position.size;
    rules.link = position.link;
    rules.exactLink = position.exactLink;
    rules.earlyDraw = position.earlyDraw;
    MasterBoard board(rules);
    for (int cell = 0; cell < board.Cells(); ++cell) {
        const Side side = position.cells[static_cast<size_t>(cell)];
        if (side != Side::None) {
            board.Play(cell, side);
        }
    }
    if (board.Empties() == 0) {
        return std::nullopt;
    }
    board.SetToMove(position.toMove == Side::O ? Side::O : Side::X);
    // A changed rule makes the search's table stale: start a new player.
    if (!player_ || !SameRules(rules, playerRules_)) {
        Stop();  // its worker uses the old player
        player_ = std::make_unique<MasterPlayer>(rules);
        playerRules_ = rules;
    }
    return board;
}

void MasterAi::ThinkAhead(const EnginePosition& position, const EngineLimits& limits) {
#ifndef __EMSCRIPTEN__
    Stop();
    std::optional<MasterBoard> board = BoardOf(position);
    if (!board || board->Stones() == 0) {
        return;  // nothing to think about, or an opening that is answered at once
    }
    pending_ = std::make_unique<Pending>();
    pending_->key = board->Key();
    MasterLimits ahead = LimitsOf(limits);
    ahead.stop = &pending_->stop;
    // The worker owns its copy of the board and the player until it is joined; the main thread
    // touches neither meanwhile.
    pending_->worker = std::thread([pending = pending_.get(), player = player_.get(), ahead,
                                    thinking = std::move(*board)]() mutable {
        pending->thought = player->Think(thinking, ahead);
        pending->done = true;
    });
#else
    (void)position;
    (void)limits;
#endif
}

bool MasterAi::MoveReady() const {
    return !pending_ || pending_->done;
}

int MasterAi::Move(const EnginePosition& position, const EngineLimits& limits) {
    // The large boards open on one of the nine centre cells, so games against the engine differ.
    const int size = position.size;
    if (size >= 8 && position.Stones() == 0) {
        const int x = size / 2 - 1 + engine::Random::Range(0, 3);
        const int y = size / 2 - 1 + engine::Random::Range(0, 3);
        return x + size * y;
    }
    std::optional<MasterBoard> board = BoardOf(position);
    if (!board) {
        Stop();
        return -1;
    }
    return BestMove(*board, limits);
}

int MasterAi::BestMove(MasterBoard& board, const EngineLimits& limits) {
    if (pending_ && pending_->key == board.Key()) {
        pending_->worker.join();
        thought_ = pending_->thought;
        pending_.reset();
    } else {
        // Nothing was thought ahead, or for another position.
        Stop();
        thought_ = player_->Think(board, LimitsOf(limits));
    }
    if (thought_.cell < 0 || board.At(thought_.cell) != kEmpty) {
        engine::Log::Error("MasterAi: the search gave no empty cell; playing the first one");
        for (int cell = 0; cell < board.Cells(); ++cell) {
            if (board.At(cell) == kEmpty) {
                thought_.cell = cell;
                break;
            }
        }
    }
    if (engine::Log::Enabled()) {
        engine::Log::Info(engine::Str("MasterAi move = ", thought_.cell,
                                      ", value = ", thought_.value, ", depth = ", thought_.depth,
                                      ", nodes = ", thought_.nodes));
    }
    return thought_.cell;
}

}  // namespace noughts::ai
