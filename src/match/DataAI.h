#pragma once

#include <memory>

#include "match/AIPowerful.h"
#include "match/DataPlayer.h"

namespace noughts::inline match {

// The computer participant: plays X and forwards every call to its own adapter.
class DataAI : public DataPlayer {
public:
    std::unique_ptr<AIPowerful> ai;

    DataAI();
    // A participant whose adapter always plays the engine `engine` builds, by `settings` when
    // it reads them (tools seat engines this way, and may then give the participant either piece
    // with SetPiece).
    explicit DataAI(AIPowerful::EngineFactory engine, ai::SettingsSource settings = {});

    void StartGame(const DataLevel& level, int32_t playTimes) override;
    void Thinking(const DataBoard& board) override;
    void PlayMove(int32_t cell) override;
    int32_t GetHitCell(const DataBoard& board) override;
    void Resync(const std::vector<int32_t>& cells, const std::vector<int32_t>& moves) override;

    int32_t DebugGetCellScore(int32_t cell) const;
};

}  // namespace noughts::match
