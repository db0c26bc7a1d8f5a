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

Position* MasterAi::GetBestMove() {
    const MasterSettings settings = settings_();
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
        return nullptr;
    }
    board.SetToMove(m_RequestType == Tile::TYPE_CIRCLE ? Tile::TYPE_CIRCLE : Tile::TYPE_CROSS);
    // A changed rule makes the search's table stale: start a new player.
    if (!player_ || rules.exactLink != playerRules_.exactLink ||
        rules.earlyDraw != playerRules_.earlyDraw) {
        player_ = std::make_unique<MasterPlayer>(rules);
        playerRules_ = rules;
    }
    thought_ = player_->Think(board, settings.limits);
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
