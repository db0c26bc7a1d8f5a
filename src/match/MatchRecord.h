#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "match/DataLevel.h"

namespace noughts::inline match {

// A match as it is kept: the setting, the moves from the start, whose turn it was and what was
// due, the series score around it and the aids used. Enough to resume the match exactly as it
// was, or to replay and review it once it is over.
struct MatchRecord {
    DataLevel level;
    int32_t playTimes = 0;  // the count of matches started, this one included
    int32_t opener = 1;     // the side that opened (Define::Pieces)
    std::vector<int32_t> moves;
    int32_t state = 0;     // MatchState of the moment it was kept
    int32_t pending = -1;  // the MatchState a delayed change was about to bring; -1 none
    int32_t oWins = 0;     // the series score, this match included once it is over
    int32_t xWins = 0;
    int32_t winSide = 0;  // once over: the winner, 0 for a draw
    int32_t hintsUsed = 0;
    std::string finishedAt;  // once over: UTC, "2026-12-26T01:52:00Z"

    bool operator==(const MatchRecord&) const = default;
};

}  // namespace noughts::match
