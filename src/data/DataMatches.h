#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/RecordJson.h"
#include "engine/core/Singleton.h"

namespace noughts::inline data {

// The matches the game keeps besides the specified records: the match in play, saved after
// every move so that it survives the game being closed or killed, and the history of finished
// matches, newest first. Both are JSON texts of the save store, with its guarantees: every save
// is one commit, and a stored text that cannot be read (or is over the size cap) is kept aside
// at the next save rather than written over.
class DataMatches : public engine::Singleton<DataMatches> {
public:
    static constexpr std::string_view keyInProgress = "MatchInProgress";
    static constexpr std::string_view keyHistory = "MatchHistory";
    // Finished matches kept; the recent list shows the newest kRecentShown.
    static constexpr size_t kHistoryLength = 100;
    static constexpr size_t kRecentShown = 50;

    void Awake() override;

    // The kept match in play when it has a move and a session can resume it; else nothing.
    const std::optional<MatchRecord>& Resumable() const { return resumable_; }
    // The match in play, replacing the one kept before (a new match replaces a left one).
    void KeepInProgress(const MatchRecord& record);
    // A finished match: stamped with the time, put at the front of the history, and the match in
    // play cleared, in one commit.
    void Finish(MatchRecord record);
    // Newest first.
    const std::vector<MatchRecord>& History() const { return history_; }

    // "2026-12-26T01:52:00Z" for the wall clock now.
    static std::string UtcNow();

private:
    std::optional<MatchRecord> resumable_;
    std::vector<MatchRecord> history_;
};

}  // namespace noughts::data
