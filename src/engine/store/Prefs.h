#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

struct sqlite3;

namespace noughts::engine {

// How long each kind of access to the settings store waits for a store another connection
// holds.
struct PrefsBusyWaits {
    std::chrono::milliseconds open{2000};   // once, while opening (the game is starting)
    std::chrono::milliseconds commit{20};   // every Commit: it runs within a frame
    std::chrono::milliseconds final{2000};  // the last commit, when the store closes
};

// The platform's key-value settings store: text values under text keys, in an SQLite file
// (`prefs.sqlite3` in the data directory, table prefs(key, value), WAL journal, synchronous
// FULL). Changes are kept in memory until a Commit makes all of them durable in one transaction;
// a commit that fails (the store busy with another writer, a full disk) keeps them, and a later
// Commit or RetryPending saves them. Nothing set is dropped while the store lives.
//
// Opening never gives up a file that may hold someone's data. Only a file SQLite reports as not
// a database or corrupt (or a directory in its place) is moved aside under a timestamped name,
// and replaced by an empty store. Every other failure — another program's database, a read-only
// file, a full disk, no free descriptors, a lock held elsewhere — leaves the file exactly as it
// is, and the store lives in memory for this run. Each outcome is one error line.
//
// Each commit first checks that the file at the path is still the one opened. When it was removed
// or replaced (renamed over), what the store holds is written to a fresh file there — a file in
// its place is moved aside first — instead of into a file no later run can open. Changes a store
// could not save by the time it closed, and those an in-memory store kept, count as lost
// (LostChanges), so that a run can end saying so.
class Prefs {
public:
    static constexpr std::string_view kFileName = "prefs.sqlite3";

    using BusyWaits = PrefsBusyWaits;

    // Opens the store file at `path`, creating it when missing.
    explicit Prefs(const std::filesystem::path& path, BusyWaits waits = {});
    ~Prefs();  // commits what is pending, waiting up to `waits.final`
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    void SetString(std::string_view key, std::string_view value);
    // The empty string when the key is absent. Pending changes are read as set.
    std::string GetString(std::string_view key);
    bool HasKey(std::string_view key);
    // Saves every pending change in one transaction, waiting at most `waits.commit` for a busy
    // store. false when they could not be saved: they stay pending, and the first failure of a
    // run of failures is logged once.
    bool Commit();
    // Commit for the frame loop: never waits for a busy store, and costs nothing when nothing is
    // pending. true when nothing is left pending.
    bool RetryPending();
    bool HasPending() const { return !pending_.empty(); }

    // A key "<prefix><UTC stamp>", with "-<n>" added when that is taken, that holds no value.
    std::string FreshKey(std::string_view prefix);

    // Whether the store is a file (false: the in-memory fallback).
    bool IsPersistent() const { return persistent_; }
    const std::filesystem::path& Path() const { return path_; }

    // The process-wide store in Files::DataDir(). It is reopened when the data directory has
    // changed since it was opened.
    static Prefs& Default();
    // Commits and closes the process-wide store; the next Default() opens it again.
    static void CloseDefault();
    // RetryPending on the process-wide store if it is open (it is never opened for this): the
    // frame loop's call. true when nothing is left pending.
    static bool RetryDefault();

    // Settings changes lost by every store closed so far in this process: those still pending
    // when a store closed, and those an in-memory store kept.
    static size_t LostChanges();

    // Called after every commit that saved changes to a store file, by any store (the browser
    // build copies the data directory to the browser's storage then); empty for none.
    static void SetCommittedHandler(std::function<void()> handler);

private:
    struct Statements;

    // What opening the file found: a usable store, a file that is not a database (moved aside),
    // or a reason to leave the file alone this run.
    enum class OpenResult { Ok, NotADatabase, LeftAlone };
    OpenResult OpenFile(std::string& problem);
    OpenResult Inspect(std::string& problem);
    OpenResult Configure(std::string& problem);
    static OpenResult Classify(int sqliteCode);
    void OpenInMemory();
    bool PrepareStatements();
    void CloseHandle();
    std::optional<std::string> MoveAside(std::filesystem::path& aside);
    bool CommitPending(std::chrono::milliseconds wait, bool closing = false);
    std::string WriteTransaction();
    bool Saved(bool sayIfRecovered);
    bool Failed(std::string_view failure);
    void RememberFile();
    // Whether the file at the path is no longer the one opened: "removed" or "replaced".
    std::optional<std::string_view> FileGone() const;
    // Writes everything the store holds to a fresh file at the path and goes on there; answers
    // the failure (the store then stays as it was), empty on success.
    std::string MoveToFreshFile(std::string_view gone);
    std::optional<std::map<std::string, std::string, std::less<>>> Everything(std::string& error);
    void ReopenFresh(const std::map<std::string, std::string, std::less<>>& everything);

    std::filesystem::path path_;
    BusyWaits waits_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> stmts_;
    std::map<std::string, std::string, std::less<>> pending_;
    bool failing_ = false;  // the last commit failed; the next success says so
    bool persistent_ = false;
    // The file opened (device and inode), to tell when another has taken its path.
    std::optional<std::pair<uint64_t, uint64_t>> file_;
    // Keys an in-memory store has committed: lost when it closes.
    std::set<std::string, std::less<>> memoryOnly_;
};

}  // namespace noughts::engine
