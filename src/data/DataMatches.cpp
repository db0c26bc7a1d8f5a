/*
 * Holds the match in play and the finished matches in memory and mirrors them to the save store.
 * Awake loads both, KeepInProgress replaces the first, and Finish moves a match into the history
 * while clearing the one in play.
 */
#include "data/DataMatches.h"

#include <ctime>

#include "data/GameSaveData.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"
#include "match/MatchSession.h"

namespace noughts::inline data {

namespace {

using Json = nlohmann::ordered_json;

std::optional<MatchRecord> ResumableOf(const MatchRecord& record) {
    if (record.moves.empty()) {
        return std::nullopt;
    }
    // The session itself judges whether it could resume the record; its reason goes to the log.
    if (std::optional<std::string> why = MatchSession::WhyNotResumable(record)) {
        engine::Log::Warning(
            engine::Str("DataMatches: the kept match cannot be resumed (", *why, ")"));
        return std::nullopt;
    }
    return record;
}

}  // namespace

std::string DataMatches::UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(engine::Time::Now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

void DataMatches::Awake() {
    GameSaveData* save = GameSaveData::Instance();
    if (auto stored = save->Load<MatchRecord>(keyInProgress)) {
        resumable_ = ResumableOf(*stored);
        // A record without moves is merely nothing to resume, so only one with moves that was
        // turned down is kept aside.
        if (!resumable_ && !stored->moves.empty()) {
            save->KeepAsideOnSave(keyInProgress);  // read, but not a match we can go on with
        }
    }
    if (auto stored = save->Load<std::vector<MatchRecord>>(keyHistory)) {
        history_ = std::move(*stored);
        // The newest come first, so cutting the end drops the oldest: a stored list of 120 loses
        // its last 20.
        if (history_.size() > kHistoryLength) {
            history_.resize(kHistoryLength);
        }
    }
}

void DataMatches::KeepInProgress(const MatchRecord& record) {
    // A record without moves is still saved, but Resumable() then offers nothing.
    resumable_ = record.moves.empty() ? std::nullopt : std::optional<MatchRecord>(record);
    GameSaveData::Instance()->Save(keyInProgress, record);
}

void DataMatches::Finish(MatchRecord record) {
    record.finishedAt = UtcNow();
    history_.insert(history_.begin(), std::move(record));
    if (history_.size() > kHistoryLength) {
        history_.resize(kHistoryLength);
    }
    resumable_.reset();
    // Converted to JSON here because SaveTogether is given finished texts, not records.
    const Json history = history_;
    GameSaveData::Instance()->SaveTogether({{keyHistory, history.dump()}, {keyInProgress, ""}});
}

}  // namespace noughts::data
