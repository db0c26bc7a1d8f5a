#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "match/MatchRecord.h"

namespace noughts::inline data {

// Matches counted from the player's side: against the computer the player is O, with two players
// a "won" match is one O won and a "lost" one X won.
struct Tally {
    int32_t played = 0;
    int32_t won = 0;
    int32_t lost = 0;
    int32_t drawn = 0;

    // Of the matches played, the share won (0 with none played).
    float WinRate() const { return played == 0 ? 0.0f : static_cast<float>(won) / played; }
    bool operator==(const Tally&) const = default;
};

// One result of the strip over time.
enum class Outcome { won, drawn, lost };

// What the statistics screen shows, counted from the history of finished matches (DataMatches,
// the newest 100): the specified records are not read for it.
struct MatchStatistics {
    Tally all;
    std::map<int32_t, Tally> byGrade;  // against the computer, by Define::LevelGrade
    std::map<int32_t, Tally> byBoard;  // by board side
    Tally onePlayer;
    Tally twoPlayers;
    // The most matches against the computer won one after another.
    int32_t longestStreak = 0;
    // The results against the computer, oldest first.
    std::vector<Outcome> strip;

    // `history` newest first, as DataMatches keeps it.
    static MatchStatistics Of(const std::vector<MatchRecord>& history);
};

}  // namespace noughts::data
