#include "engine/store/Prefs.h"

#include <sqlite3.h>

#include <cassert>
#include <chrono>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/services/Files.h"
#include "engine/services/Log.h"
#include "engine/store/StoreFile.h"

namespace noughts::engine {

namespace {

// One prepared statement, finalized with its owner.
class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    bool Prepare(sqlite3* db, const char* sql) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) ==
               SQLITE_OK;
    }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Resets and unbinds a statement when the scope that used it ends.
class Use {
public:
    explicit Use(const Statement& s) : stmt_(s.get()) {}
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    ~Use() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    bool BindText(int index, std::string_view text) {
        return sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                                 SQLITE_TRANSIENT) == SQLITE_OK;
    }
    int Step() { return sqlite3_step(stmt_); }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_;
};

// SQLite's message for the last failure on `db`, with the system's reason when there is one
// ("disk I/O error (File too large)").
std::string Describe(sqlite3* db) {
    std::string text = sqlite3_errmsg(db);
    if (int err = sqlite3_system_errno(db); err != 0) {
        text += Str(" (", std::strerror(err), ")");
    }
    return text;
}

struct SingleResult {
    int code = SQLITE_OK;
    std::string value;  // the first column of the first row; empty when there is none
    std::string error;
    bool ok() const { return code == SQLITE_OK; }
};

// Runs a statement without parameters to completion.
SingleResult RunSingle(sqlite3* db, const char* sql) {
    SingleResult result;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            result.value = text != nullptr ? reinterpret_cast<const char*>(text) : "";
            while (rc == SQLITE_ROW) {
                rc = sqlite3_step(stmt);
            }
        }
        if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    if (rc != SQLITE_OK) {
        result.code = sqlite3_extended_errcode(db);
        result.error = Describe(db);
    }
    sqlite3_finalize(stmt);
    return result;
}

// The columns of our table as `PRAGMA table_info` lists them: name, type, not-null, key.
constexpr const char* kShapeQuery =
    "SELECT group_concat(d, ',') FROM (SELECT name || ' ' || upper(type) || ' ' || \"notnull\" "
    "|| ' ' || pk AS d FROM pragma_table_info('prefs') ORDER BY cid)";
constexpr const char* kOurShape = "key TEXT 0 1,value TEXT 1 0";

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

std::filesystem::path WithSuffix(const std::filesystem::path& p, std::string_view suffix) {
    std::filesystem::path out = p;
    out += std::string(suffix);
    return out;
}

bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found &&
           !ec;
}

int Millis(std::chrono::milliseconds wait) {
    return static_cast<int>(wait.count());
}

std::unique_ptr<Prefs>& DefaultSlot() {
    static std::unique_ptr<Prefs> store;
    return store;
}

std::function<void()>& CommittedHandler() {
    static std::function<void()> handler;
    return handler;
}

size_t& LostCount() {
    static size_t lost = 0;
    return lost;
}

constexpr std::string_view kJournalFiles[] = {"-wal", "-shm", "-journal"};

// A name beside `p` with `tag` and a UTC stamp that neither a file nor its journal holds yet.
std::filesystem::path FreeNameBeside(const std::filesystem::path& p, std::string_view tag) {
    const std::string base = Str(tag, UtcStamp());
    std::filesystem::path name = WithSuffix(p, base);
    for (int n = 1; Exists(name) || Exists(WithSuffix(name, "-wal")); ++n) {
        name = WithSuffix(p, Str(base, "-", n));
    }
    return name;
}

}  // namespace

struct Prefs::Statements {
    Statement get;
    Statement has;
    Statement set;
    Statement begin;
    Statement commit;
    Statement rollback;
};

Prefs::Prefs(const std::filesystem::path& path, BusyWaits waits) : path_(path), waits_(waits) {
    std::error_code ec;
    if (path_.has_parent_path()) {
        std::filesystem::create_directories(path_.parent_path(), ec);
    }
    std::string problem;
    OpenResult result = OpenFile(problem);
    if (result == OpenResult::NotADatabase) {
        std::filesystem::path aside;
        if (std::optional<std::string> moveFailed = MoveAside(aside)) {
            problem += "; it cannot be moved aside: " + *moveFailed;
            result = OpenResult::LeftAlone;
        } else {
            Log::Error(Str("Prefs: the unreadable settings store was moved to ", aside.string(),
                           " (", problem, "); starting from an empty store"));
            result = OpenFile(problem);
        }
    }
    if (result == OpenResult::Ok) {
        persistent_ = true;
        RememberFile();
        return;
    }
    OpenInMemory();
    Log::Error(Str("Prefs: settings are kept in memory for this run and will not be saved to ",
                   path_.string(), ": ", problem));
}

Prefs::~Prefs() {
    const size_t count = pending_.size();
    if (!CommitPending(waits_.final, true)) {
        if (count > 0) {
            Log::Error(Str("Prefs: ", count,
                           " settings changes are lost: they could not be saved to ",
                           path_.string(), " before the store closed"));
        }
        LostCount() += count;
    } else if (!persistent_) {
        LostCount() += memoryOnly_.size();  // the opening's line said they would not be saved
    }
    CloseHandle();
}

size_t Prefs::LostChanges() {
    return LostCount();
}

void Prefs::RememberFile() {
    file_ = LookUpFile(path_).identity;
}

std::optional<std::string_view> Prefs::FileGone() const {
    if (!file_) {
        return std::nullopt;
    }
    const FileLookup now = LookUpFile(path_);
    if (now.missing) {
        return "removed";
    }
    if (now.identity && *now.identity != *file_) {
        return "replaced";
    }
    return std::nullopt;  // the same file, or one that cannot be looked at now
}

// Only a file SQLite reports as not a database, or as corrupt, is moved aside.
Prefs::OpenResult Prefs::Classify(int sqliteCode) {
    const int primary = sqliteCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenResult::NotADatabase
                                                                 : OpenResult::LeftAlone;
}

Prefs::OpenResult Prefs::OpenFile(std::string& problem) {
    std::error_code ec;
    if (std::filesystem::is_directory(path_, ec)) {
        problem = "a directory is in its place";
        return OpenResult::NotADatabase;
    }
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    OpenResult result = OpenResult::Ok;
    if (rc != SQLITE_OK) {
        problem = db_ != nullptr ? Describe(db_) : sqlite3_errstr(rc);
        result = Classify(rc);
    } else {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, Millis(waits_.open));
        // Closing the last connection to a WAL database copies its journal into the file; until
        // the file is known to be ours, closing must leave it as it was.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        result = Inspect(problem);
        if (result == OpenResult::Ok) {
            sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
            result = Configure(problem);
        }
    }
    if (result != OpenResult::Ok) {
        CloseHandle();
    }
    return result;
}

// Reads the file without writing to it and decides whether it is ours: a new or empty file, or
// a sound store with our table. Nothing here may change the file, since a file found wanting is
// either moved aside as it was or left alone.
Prefs::OpenResult Prefs::Inspect(std::string& problem) {
    if (sqlite3_db_readonly(db_, "main") == 1) {
        problem = "the file is read-only";
        return OpenResult::LeftAlone;
    }
    SingleResult objects = RunSingle(db_, "SELECT count(*) FROM sqlite_schema");
    if (!objects.ok()) {
        problem = objects.error;
        return Classify(objects.code);
    }
    if (objects.value == "0") {
        return OpenResult::Ok;
    }
    SingleResult shape = RunSingle(db_, kShapeQuery);
    if (!shape.ok()) {
        problem = shape.error;
        return Classify(shape.code);
    }
    SingleResult isTable = RunSingle(
        db_, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'");
    if (!isTable.ok()) {
        problem = isTable.error;
        return Classify(isTable.code);
    }
    if (shape.value != kOurShape || isTable.value != "1") {
        problem =
            "it holds another program's database (no table prefs(key TEXT PRIMARY KEY, "
            "value TEXT NOT NULL))";
        return OpenResult::LeftAlone;
    }
    SingleResult check = RunSingle(db_, "PRAGMA quick_check");
    if (!check.ok()) {
        problem = check.error;
        return Classify(check.code);
    }
    if (check.value != "ok") {
        problem = "the integrity check failed: " + check.value;
        return OpenResult::NotADatabase;
    }
    return OpenResult::Ok;
}

// Switches a store found to be ours to the write-ahead journal with full sync, and creates the
// table when missing.
Prefs::OpenResult Prefs::Configure(std::string& problem) {
    SingleResult mode = RunSingle(db_, "PRAGMA journal_mode=WAL");
    if (mode.ok() && mode.value != "wal") {
        problem = "the write-ahead journal is not available here";
        return OpenResult::LeftAlone;
    }
    if (!mode.ok()) {
        problem = mode.error;
        return Classify(mode.code);
    }
    if (SingleResult sync = RunSingle(db_, "PRAGMA synchronous=FULL"); !sync.ok()) {
        problem = sync.error;
        return Classify(sync.code);
    }
    if (SingleResult table = RunSingle(
            db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
        !table.ok()) {
        problem = table.error;
        return Classify(table.code);
    }
    if (!PrepareStatements()) {
        problem = Describe(db_);
        return OpenResult::LeftAlone;
    }
    return OpenResult::Ok;
}

void Prefs::OpenInMemory() {
    int rc = sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    assert(rc == SQLITE_OK && "an in-memory SQLite database must always open");
    (void)rc;
    bool ready =
        RunSingle(db_, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)").ok() &&
        PrepareStatements();
    assert(ready && "the settings table must be creatable in memory");
    (void)ready;
}

// Prepares every statement; stmts_ stays empty on failure.
bool Prefs::PrepareStatements() {
    auto s = std::make_unique<Statements>();
    bool ok = s->get.Prepare(db_, "SELECT value FROM prefs WHERE key = ?1") &&
              s->has.Prepare(db_, "SELECT 1 FROM prefs WHERE key = ?1") &&
              s->set.Prepare(db_,
                             "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                             "ON CONFLICT(key) DO UPDATE SET value = excluded.value") &&
              s->begin.Prepare(db_, "BEGIN IMMEDIATE") && s->commit.Prepare(db_, "COMMIT") &&
              s->rollback.Prepare(db_, "ROLLBACK");
    if (ok) {
        stmts_ = std::move(s);
    }
    return ok;
}

void Prefs::CloseHandle() {
    stmts_.reset();
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

// Renames the unusable file (and any journal files beside it) out of the way; the user's data
// is never deleted. Answers why it could not.
std::optional<std::string> Prefs::MoveAside(std::filesystem::path& aside) {
    if (!Exists(path_)) {
        return "the file has gone";
    }
    aside = WithSuffix(path_, ".bad-" + UtcStamp());
    for (int n = 1; Exists(aside) || Exists(WithSuffix(aside, "-wal")); ++n) {
        aside = WithSuffix(path_, ".bad-" + UtcStamp() + "-" + std::to_string(n));
    }
    std::error_code ec;
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        return ec.message();
    }
    // A journal left beside a new, empty file would be replayed into it.
    for (std::string_view companion : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path from = WithSuffix(path_, companion);
        if (Exists(from)) {
            std::filesystem::rename(from, WithSuffix(aside, companion), ec);
            if (ec) {
                return Str("the store was moved to ", aside.string(), " but its ", companion,
                           " file was not: ", ec.message());
            }
        }
    }
    return std::nullopt;
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    pending_.insert_or_assign(std::string(key), std::string(value));
}

std::string Prefs::GetString(std::string_view key) {
    if (auto it = pending_.find(key); it != pending_.end()) {
        return it->second;
    }
    Use use(stmts_->get);
    if (!use.BindText(1, key)) {
        return {};
    }
    int rc = use.Step();
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(use.get(), 0);
        int size = sqlite3_column_bytes(use.get(), 0);
        return text != nullptr ? std::string(reinterpret_cast<const char*>(text), size) : "";
    }
    if (rc != SQLITE_DONE) {
        Log::Error(Str("Prefs: cannot read ", key, ": ", Describe(db_)));
    }
    return {};
}

bool Prefs::HasKey(std::string_view key) {
    if (pending_.contains(key)) {
        return true;
    }
    Use use(stmts_->has);
    if (!use.BindText(1, key)) {
        return false;
    }
    int rc = use.Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Log::Error(Str("Prefs: cannot read ", key, ": ", Describe(db_)));
    }
    return rc == SQLITE_ROW;
}

std::string Prefs::FreshKey(std::string_view prefix) {
    const std::string base = std::string(prefix) + UtcStamp();
    std::string key = base;
    for (int n = 1; HasKey(key); ++n) {
        key = Str(base, "-", n);
    }
    return key;
}

bool Prefs::Commit() {
    return CommitPending(waits_.commit);
}

bool Prefs::RetryPending() {
    return CommitPending(std::chrono::milliseconds{0});
}

bool Prefs::CommitPending(std::chrono::milliseconds wait, bool closing) {
    if (db_ == nullptr || (pending_.empty() && !closing)) {
        return true;
    }
    sqlite3_busy_timeout(db_, Millis(wait));
    if (std::optional<std::string_view> gone = persistent_ ? FileGone() : std::nullopt) {
        std::string failure = MoveToFreshFile(*gone);
        if (failure.empty()) {
            return Saved(false);  // the fresh file's line says so
        }
        if (pending_.empty()) {  // only as the store closes
            if (!failing_) {
                Log::Error(
                    Str("Prefs: the settings store ", path_.string(), " was ", *gone,
                        " and what it held cannot be written to a fresh file there: ", failure));
            }
            failing_ = true;
            return false;
        }
        return Failed(
            Str("the file was ", *gone, " and no fresh file can be written there: ", failure));
    }
    if (pending_.empty()) {
        return true;
    }
    std::string failure = WriteTransaction();
    return failure.empty() ? Saved(true) : Failed(failure);
}

bool Prefs::Saved(bool sayIfRecovered) {
    if (!persistent_) {
        for (const auto& [key, value] : pending_) {
            memoryOnly_.insert(key);
        }
    }
    if (failing_ && sayIfRecovered) {
        Log::Info(Str("Prefs: the settings changes kept after a failed commit are now saved to ",
                      path_.string()));
    }
    failing_ = false;
    pending_.clear();
    if (persistent_ && CommittedHandler()) {
        CommittedHandler()();
    }
    return true;
}

bool Prefs::Failed(std::string_view failure) {
    if (!failing_) {
        Log::Error(Str("Prefs: cannot save ", pending_.size(), " settings changes to ",
                       path_.string(), " (", failure,
                       "); they are kept and saved by a later commit"));
    }
    failing_ = true;
    return false;
}

// Everything the store holds: its rows with the pending changes over them.
std::optional<std::map<std::string, std::string, std::less<>>> Prefs::Everything(
    std::string& error) {
    std::map<std::string, std::string, std::less<>> all;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &stmt, nullptr);
    auto column = [&stmt](int i) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        return text != nullptr ? std::string(text, sqlite3_column_bytes(stmt, i)) : std::string();
    };
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            all.insert_or_assign(column(0), column(1));
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        error = Describe(db_);
        return std::nullopt;
    }
    for (const auto& [key, value] : pending_) {
        all.insert_or_assign(key, value);
    }
    return all;
}

// The file was removed or replaced while this store had it open: commits would go into a file
// that has no name any more. What the store holds is written to a new file beside the path,
// whatever is at the path is moved aside (the journal left of the old file too: beside a new
// file it would be read as that file's), and the new file takes the path. Until the new file is
// in place the store keeps its handle, so a failure leaves it as it was.
std::string Prefs::MoveToFreshFile(std::string_view gone) {
    std::string error;
    auto all = Everything(error);
    if (!all) {
        return "the store cannot be read: " + error;
    }
    std::error_code ec;
    if (path_.has_parent_path()) {
        std::filesystem::create_directories(path_.parent_path(), ec);
    }
    const std::filesystem::path fresh = FreeNameBeside(path_, ".fresh-");
    if (std::string failure = WriteStoreFile(fresh, *all); !failure.empty()) {
        return failure;
    }
    auto giveUp = [&fresh](std::string why) {
        std::error_code ignored;
        std::filesystem::remove(fresh, ignored);
        return why;
    };
    std::string moved;
    if (Exists(path_)) {
        const std::filesystem::path found = FreeNameBeside(path_, ".found-");
        std::filesystem::rename(path_, found, ec);
        if (ec) {
            return giveUp("the file in its place cannot be moved aside: " + ec.message());
        }
        moved = Str("; the file found in its place is moved to ", found.string());
    }
    const std::filesystem::path journal = FreeNameBeside(path_, ".gone-");
    std::string journalMoved;
    for (std::string_view companion : kJournalFiles) {
        if (const std::filesystem::path from = WithSuffix(path_, companion); Exists(from)) {
            std::filesystem::rename(from, WithSuffix(journal, companion), ec);
            if (ec) {
                return giveUp(
                    Str("its old ", companion, " file cannot be moved aside: ", ec.message()));
            }
            journalMoved += Str(journalMoved.empty() ? "" : ", ", companion);
        }
    }
    if (!journalMoved.empty()) {
        moved += Str("; its old journal is moved to ", journal.string(), " (", journalMoved, ")");
    }
    std::filesystem::rename(fresh, path_, ec);
    if (ec) {
        return giveUp("the fresh file cannot take its name: " + ec.message());
    }
    SyncFolder(path_.parent_path());
    // The old handle must not checkpoint into, or remove, files that are no longer its own.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    CloseHandle();
    Log::Warning(Str("Prefs: the settings store ", path_.string(), " was ", gone,
                     " while the game ran; everything it held (", all->size(),
                     " values) is written to a fresh file there", moved));
    ReopenFresh(*all);
    return {};
}

// Opens the fresh file just put in place; should that fail, the store goes on in memory with
// everything it held.
void Prefs::ReopenFresh(const std::map<std::string, std::string, std::less<>>& everything) {
    std::string problem;
    if (OpenFile(problem) == OpenResult::Ok) {
        RememberFile();
        return;
    }
    persistent_ = false;
    file_.reset();
    OpenInMemory();
    pending_ = everything;
    WriteTransaction();
    for (const auto& [key, value] : everything) {
        memoryOnly_.insert(key);
    }
    pending_.clear();
    Log::Error(Str("Prefs: settings are kept in memory for this run and will not be saved to ",
                   path_.string(), ": ", problem));
}

// Writes every pending change in one transaction; answers the failure, empty on success. A
// transaction that fails is rolled back, so the file holds all of the changes or none.
std::string Prefs::WriteTransaction() {
    {
        Use begin(stmts_->begin);
        if (begin.Step() != SQLITE_DONE) {
            return Describe(db_);
        }
    }
    std::string failure;
    for (const auto& [key, value] : pending_) {
        Use set(stmts_->set);
        if (!set.BindText(1, key) || !set.BindText(2, value) || set.Step() != SQLITE_DONE) {
            failure = Describe(db_);
            break;
        }
    }
    if (failure.empty()) {
        Use commit(stmts_->commit);
        if (commit.Step() != SQLITE_DONE) {
            failure = Describe(db_);
        }
    }
    if (!failure.empty() && sqlite3_get_autocommit(db_) == 0) {
        Use rollback(stmts_->rollback);
        rollback.Step();
    }
    return failure;
}

void Prefs::SetCommittedHandler(std::function<void()> handler) {
    CommittedHandler() = std::move(handler);
}

Prefs& Prefs::Default() {
    std::unique_ptr<Prefs>& slot = DefaultSlot();
    std::filesystem::path path = Files::DataDir() / kFileName;
    if (!slot || slot->Path() != path) {
        slot.reset();
        slot = std::make_unique<Prefs>(path);
    }
    return *slot;
}

void Prefs::CloseDefault() {
    DefaultSlot().reset();
}

bool Prefs::RetryDefault() {
    std::unique_ptr<Prefs>& slot = DefaultSlot();
    return !slot || slot->RetryPending();
}

}  // namespace noughts::engine
