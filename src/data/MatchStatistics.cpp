/*
 * Walks the history from its last element, the oldest, to the newest, so that the strip and the
 * streak grow in order of play. Each match counts in the total and under its board; only those
 * against the computer go on to the grade, the strip and the streak.
 */
#include "data/MatchStatistics.h"

#include <algorithm>

#include "match/Define.h"

namespace noughts::inline data {

namespace {

// Any winSide other than O or X counts as a draw.
Outcome OutcomeOf(const MatchRecord& record) {
    if (record.winSide == Define::Pieces::O) {
        return Outcome::won;
    }
    return record.winSide == Define::Pieces::X ? Outcome::lost : Outcome::drawn;
}

void Count(Tally& tally, Outcome outcome) {
    ++tally.played;
    switch (outcome) {
        case Outcome::won:
            ++tally.won;
            break;
        case Outcome::lost:
            ++tally.lost;
            break;
        case Outcome::drawn:
            ++tally.drawn;
            break;
    }
}

}  // namespace

MatchStatistics MatchStatistics::Of(const std::vector<MatchRecord>& history) {
    MatchStatistics stats;
    int32_t streak = 0;
    for (auto it = history.rbegin(); it != history.rend(); ++it) {
        const MatchRecord& record = *it;
        const Outcome outcome = OutcomeOf(record);
        Count(stats.all, outcome);
        Count(stats.byBoard[record.level.RowNum], outcome);
        if (record.level.GameMode != Define::GameMode::PtoAI) {
            Count(stats.twoPlayers, outcome);
            // A two-player match leaves the streak alone: a win, a two-player match and a win make
            // 2.
            continue;
        }
        Count(stats.onePlayer, outcome);
        Count(stats.byGrade[record.level.Grade], outcome);
        stats.strip.push_back(outcome);
        streak = outcome == Outcome::won ? streak + 1 : 0;
        stats.longestStreak = std::max(stats.longestStreak, streak);
    }
    return stats;
}

}  // namespace noughts::data
