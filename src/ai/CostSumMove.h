#pragma once

#include "ai/Difficulty.h"
#include "ai/eval/Board.h"

namespace noughts::ai {

// The final choice of the easy and medium engines, once their boards are rebuilt: one side's
// board (the own board below `ownBoardThreshold` of a random value), its cells of the two highest
// cost sums, and with the win-streak probability a random one of them instead of the first.
Position* CostSumMove(Board& ownBoard, Board& oponentBoard, float ownBoardThreshold,
                      Difficulty difficulty, int winStreak);

}  // namespace noughts::ai
