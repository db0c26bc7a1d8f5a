#include "ai/master/MasterAi.h"

#include <memory>
#include <utility>

#include "engine/services/Log.h"
#include "engine/services/Random.h"

namespace noughts::ai {

using namespace master;

MasterAi::MasterAi(int w, int h, int symbolsToWin, GameEngine& gameEngine)
    : MasterAi(w, h, symbolsToWin, gameEngine, [] { return MasterSettings{}; }) {}

MasterAi::MasterAi(int w, int h, int symbolsToWin, GameEngine& gameEngine, SettingsSource settings)
    : AIEngine(w, h, symbolsToWin, gameEngine, {}),
      grid_(gameEngine),
      settings_(std::move(settings)) {}

Position* MasterAi::GetFirstBestMove(float, float) {
    // The large boards open on one of the nine centre cells, so games against the engine differ.
    if (m_W >= 8 && grid_.GetEmptyTiles().size() == static_cast<size_t>(m_W * m_H)) {
        const int x = m_W / 2 - 1 + engine::Random::Range(0, 3);
        const int y = m_H / 2 - 1 + engine::Random::Range(0, 3);
        return &m_BoardCross(x, y);
    }
    return GetBestMove();
}

MasterAi::~MasterAi() {
    StopPending();
}

void MasterAi::StopPending() {
    if (pending_) {
        pending_->stop = true;
        pending_->worker.join();
        pending_.reset();
    }
}

std::optional<MasterBoard> MasterAi::GridPosition(const MasterSettings& settings) {
    MasterRules rules;
    rules.size = m_W;
    rules.link = m_SymbolsToWin;
    rules.exactLink = settings.exactLink;
    rules.earlyDraw = settings.earlyDraw;
    MasterBoard board(rules);
    for (const Tile* tile : grid_.GetAllTiles()) {
        if (tile->type != Tile::TYPE_NONE) {
            board.Play(tile->y * m_W + tile->x, tile->type);
        }
    }
    if (board.Empties() == 0) {
        return std::nullopt;
    }
    board.SetToMove(m_RequestType == Tile::TYPE_CIRCLE ? Tile::TYPE_CIRCLE : Tile::TYPE_CROSS);
    // A changed rule makes the search's table stale: start a new player.
    if (!player_ || rules.exactLink != playerRules_.exactLink ||
        rules.earlyDraw != playerRules_.earlyDraw) {
        StopPending();  // its worker uses the old player
        player_ = std::make_unique<MasterPlayer>(rules);
        playerRules_ = rules;
    }
    return board;
}

void MasterAi::ThinkAhead() {
#ifndef __EMSCRIPTEN__
    StopPending();
    const MasterSettings settings = settings_();
    std::optional<MasterBoard> board = GridPosition(settings);
    if (!board || board->Stones() == 0) {
        return;  // nothing to think about, or an opening that is answered at once
    }
    pending_ = std::make_unique<Pending>();
    pending_->key = board->Key();
    MasterLimits limits = settings.limits;
    limits.stop = &pending_->stop;
    // The worker owns its copy of the board and the player until it is joined; the main thread
    // touches neither meanwhile.
    pending_->worker = std::thread([pending = pending_.get(), player = player_.get(), limits,
                                    position = std::move(*board)]() mutable {
        pending->thought = player->Think(position, limits);
        pending->done = true;
    });
#endif
}

bool MasterAi::MoveReady() const {
    return !pending_ || pending_->done;
}

Position* MasterAi::GetBestMove() {
    const MasterSettings settings = settings_();
    std::optional<MasterBoard> position = GridPosition(settings);
    if (!position) {
        StopPending();
        return nullptr;
    }
    MasterBoard& board = *position;
    if (pending_ && pending_->key == board.Key()) {
        pending_->worker.join();
        thought_ = pending_->thought;
        pending_.reset();
    } else {
        // Nothing was thought ahead, or for another position.
        StopPending();
        thought_ = player_->Think(board, settings.limits);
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
    return &m_BoardCross(thought_.cell % m_W, thought_.cell / m_W);
}

}  // namespace noughts::ai
