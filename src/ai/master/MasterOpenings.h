#pragma once

#include "ai/master/MasterBoard.h"

namespace noughts::ai::master {

// The master engine's reply to the first mover's first stone on the boards where the first
// mover wins and a 150 ms search cannot yet tell the replies apart: the reply after which a long
// search finds the win latest. -1 when the board is not one of them or the position is not one
// stone in (nor the run plain: under exactLink the table does not hold).
int OpeningReply(const MasterBoard& board);

}  // namespace noughts::ai::master
