/*
 * Does nothing on the match calls and answers with whatever cell was last stored.
 */
#include "match/DataPlayer.h"

namespace noughts::inline match {

void DataPlayer::StartGame(const DataLevel&, int32_t) {}

void DataPlayer::Thinking(const DataBoard&) {}

void DataPlayer::PlayMove(int32_t) {}

int32_t DataPlayer::GetHitCell(const DataBoard&) {
    return hitCell;
}

}  // namespace noughts::match
