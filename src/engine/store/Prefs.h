#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;

namespace noughts::engine {

// The platform's key-value settings store: text values under text keys, in an SQLite file
// (`prefs.sqlite3` in the data directory, table prefs(key, value), WAL journal, synchronous
// FULL). Changes made since the last Commit form one open transaction; Commit makes them durable.
//
// A file that is not a readable store (garbage, truncated, a directory, no permission) is moved
// aside under a timestamped name, logged as an error and replaced by an empty store, so the game
// starts from its defaults. If it cannot even be moved, or another process keeps it locked, the
// store lives in memory for this run.
class Prefs {
public:
    static constexpr std::string_view kFileName = "prefs.sqlite3";

    // Opens the store file at `path`, creating it when missing.
    explicit Prefs(const std::filesystem::path& path);
    ~Prefs();  // commits what is pending
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    void SetString(std::string_view key, std::string_view value);
    // The empty string when the key is absent.
    std::string GetString(std::string_view key);
    bool HasKey(std::string_view key);
    // false (and one error line) when the changes could not be made durable.
    bool Commit();

    // Whether the store is a file (false: the in-memory fallback).
    bool IsPersistent() const { return persistent_; }
    const std::filesystem::path& Path() const { return path_; }

    // The process-wide store in Files::DataDir(). It is reopened when the data directory has
    // changed since it was opened.
    static Prefs& Default();
    // Commits and closes the process-wide store; the next Default() opens it again.
    static void CloseDefault();

private:
    struct Statements;

    enum class OpenResult { Ok, Unreadable, Busy };
    OpenResult OpenFile();
    void OpenInMemory();
    void Configure();
    void CloseHandle();
    bool MoveAside();
    bool Begin();

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> stmts_;
    bool inTransaction_ = false;
    bool persistent_ = false;
};

}  // namespace noughts::engine
