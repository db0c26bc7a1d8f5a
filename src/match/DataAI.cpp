/*
 * Passes each participant call on to an AIPowerful of its own, which keeps the grid and the
 * engine. StartGame comes first, because Thinking, PlayMove and GetHitCell work on the grid it
 * creates.
 */
#include "match/DataAI.h"

#include <utility>

namespace noughts::inline match {

DataAI::DataAI() : ai(std::make_unique<AIPowerful>()) {
    piece = 2;
    hitCell = -1;
    isAI = true;
}

DataAI::DataAI(AIPowerful::EngineFactory engine, ai::SettingsSource settings)
    : ai(std::make_unique<AIPowerful>(std::move(engine), std::move(settings))) {
    piece = 2;
    hitCell = -1;
    isAI = true;
}

// The adapter copies the piece here, so a piece changed later reaches it only at the next
// StartGame.
void DataAI::StartGame(const DataLevel& level, int32_t playTimes) {
    ai->StartGame(level, piece, playTimes);
}

void DataAI::Thinking(const DataBoard& board) {
    ai->ThinkingLastStep(board);
}

void DataAI::PlayMove(int32_t cell) {
    ai->AIPlayMove(cell);
}

int32_t DataAI::GetHitCell(const DataBoard& board) {
    return ai->GetAIStep(board);
}

void DataAI::Resync(const std::vector<int32_t>& cells, const std::vector<int32_t>& moves) {
    ai->Resync(cells, moves);
}

int32_t DataAI::DebugGetCellScore(int32_t cell) const {
    return ai->GetScore(cell);
}

}  // namespace noughts::match
