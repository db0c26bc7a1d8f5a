#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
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
    bool CommitPending(std::chrono::milliseconds wait);
    std::string WriteTransaction();

    std::filesystem::path path_;
    BusyWaits waits_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> stmts_;
    std::map<std::string, std::string, std::less<>> pending_;
    bool failing_ = false;  // the last commit failed; the next success says so
    bool persistent_ = false;
};

}  // namespace noughts::engine
