#include "engine/store/Prefs.h"

#include <sqlite3.h>

#include <cassert>
#include <chrono>
#include <ctime>
#include <system_error>

#include "engine/services/Files.h"
#include "engine/services/Log.h"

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

// Runs a statement without parameters and gives the text of the first column of its first row
// (empty when it yields none); `ok` tells whether it ran to completion.
std::string RunSingle(sqlite3* db, const char* sql, bool& ok) {
    sqlite3_stmt* stmt = nullptr;
    ok = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK;
    std::string result;
    if (ok) {
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            result = text != nullptr ? reinterpret_cast<const char*>(text) : "";
            while (rc == SQLITE_ROW) {
                rc = sqlite3_step(stmt);
            }
        }
        ok = rc == SQLITE_DONE;
    }
    sqlite3_finalize(stmt);
    return result;
}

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

std::unique_ptr<Prefs>& DefaultSlot() {
    static std::unique_ptr<Prefs> store;
    return store;
}

}  // namespace

struct Prefs::Statements {
    Statement get;
    Statement has;
    Statement set;
    Statement begin;
    Statement commit;
};

Prefs::Prefs(const std::filesystem::path& path) : path_(path) {
    std::error_code ec;
    if (path_.has_parent_path()) {
        std::filesystem::create_directories(path_.parent_path(), ec);
    }
    OpenResult result = OpenFile();
    if (result == OpenResult::Unreadable && MoveAside()) {
        result = OpenFile();
    }
    if (result == OpenResult::Ok) {
        persistent_ = true;
        return;
    }
    // A store held by another process is fine, only busy: it is left as it is.
    OpenInMemory();
    Log::Error(Str("Prefs: settings are kept in memory for this run and will not be saved to ",
                   path_.string()));
}

Prefs::~Prefs() {
    Commit();
    CloseHandle();
}

Prefs::OpenResult Prefs::OpenFile() {
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string problem;
    bool busy = false;
    if (rc != SQLITE_OK) {
        problem = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    } else {
        sqlite3_busy_timeout(db_, 2000);
        bool ok = false;
        std::string mode = RunSingle(db_, "PRAGMA journal_mode=WAL", ok);
        if (ok && mode != "wal") {
            ok = false;
        }
        if (ok) {
            RunSingle(db_, "PRAGMA synchronous=FULL", ok);
        }
        if (ok) {
            std::string check = RunSingle(db_, "PRAGMA quick_check", ok);
            ok = ok && check == "ok";
        }
        if (ok && sqlite3_db_readonly(db_, "main") == 1) {
            ok = false;
        }
        if (ok) {
            Configure();
            ok = stmts_ != nullptr;
        }
        if (!ok) {
            const int code = sqlite3_errcode(db_) & 0xff;
            busy = code == SQLITE_BUSY || code == SQLITE_LOCKED;
            problem = code != SQLITE_OK ? sqlite3_errmsg(db_) : "not a writable settings store";
        }
    }
    if (problem.empty()) {
        return OpenResult::Ok;
    }
    Log::Error(Str("Prefs: cannot use the settings store ", path_.string(), ": ", problem));
    CloseHandle();
    return busy ? OpenResult::Busy : OpenResult::Unreadable;
}

void Prefs::OpenInMemory() {
    int rc = sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    assert(rc == SQLITE_OK && "an in-memory SQLite database must always open");
    (void)rc;
    Configure();
    assert(stmts_ != nullptr && "the settings table must be creatable in memory");
}

// Creates the table when missing and prepares every statement; stmts_ stays empty on failure.
void Prefs::Configure() {
    bool ok = false;
    RunSingle(db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)",
              ok);
    if (!ok) {
        return;
    }
    auto s = std::make_unique<Statements>();
    ok = s->get.Prepare(db_, "SELECT value FROM prefs WHERE key = ?1") &&
         s->has.Prepare(db_, "SELECT 1 FROM prefs WHERE key = ?1") &&
         s->set.Prepare(db_,
                        "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                        "ON CONFLICT(key) DO UPDATE SET value = excluded.value") &&
         s->begin.Prepare(db_, "BEGIN IMMEDIATE") && s->commit.Prepare(db_, "COMMIT");
    if (ok) {
        stmts_ = std::move(s);
    }
}

void Prefs::CloseHandle() {
    stmts_.reset();
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    inTransaction_ = false;
}

// Renames the unusable file (and any journal files beside it) out of the way; the user's data
// is never deleted.
bool Prefs::MoveAside() {
    if (!Exists(path_)) {
        return false;
    }
    std::filesystem::path aside = WithSuffix(path_, ".bad-" + UtcStamp());
    for (int n = 1; Exists(aside) || Exists(WithSuffix(aside, "-wal")); ++n) {
        aside = WithSuffix(path_, ".bad-" + UtcStamp() + "-" + std::to_string(n));
    }
    std::error_code ec;
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        Log::Error(Str("Prefs: cannot move the unreadable settings store ", path_.string(),
                       " aside: ", ec.message()));
        return false;
    }
    // A journal left beside a new, empty file would be replayed into it.
    for (std::string_view companion : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path from = WithSuffix(path_, companion);
        if (Exists(from)) {
            std::filesystem::rename(from, WithSuffix(aside, companion), ec);
            if (ec) {
                Log::Error(Str("Prefs: cannot move ", from.string(), " aside: ", ec.message()));
                return false;
            }
        }
    }
    Log::Error(Str("Prefs: the unreadable settings store was moved to ", aside.string(),
                   "; starting from an empty store"));
    return true;
}

bool Prefs::Begin() {
    if (inTransaction_) {
        return true;
    }
    Use use(stmts_->begin);
    if (use.Step() != SQLITE_DONE) {
        Log::Error(Str("Prefs: cannot begin a transaction: ", sqlite3_errmsg(db_)));
        return false;
    }
    inTransaction_ = true;
    return true;
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    if (!Begin()) {
        return;
    }
    Use use(stmts_->set);
    if (!use.BindText(1, key) || !use.BindText(2, value) || use.Step() != SQLITE_DONE) {
        Log::Error(Str("Prefs: cannot set ", key, ": ", sqlite3_errmsg(db_)));
    }
}

std::string Prefs::GetString(std::string_view key) {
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
        Log::Error(Str("Prefs: cannot read ", key, ": ", sqlite3_errmsg(db_)));
    }
    return {};
}

bool Prefs::HasKey(std::string_view key) {
    Use use(stmts_->has);
    if (!use.BindText(1, key)) {
        return false;
    }
    int rc = use.Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Log::Error(Str("Prefs: cannot read ", key, ": ", sqlite3_errmsg(db_)));
    }
    return rc == SQLITE_ROW;
}

bool Prefs::Commit() {
    if (!inTransaction_ || db_ == nullptr) {
        return true;
    }
    Use use(stmts_->commit);
    if (use.Step() == SQLITE_DONE) {
        inTransaction_ = false;
        return true;
    }
    Log::Error(Str("Prefs: cannot commit the settings: ", sqlite3_errmsg(db_)));
    // A failed commit may have rolled the transaction back; a busy one is still open and will
    // be retried by the next Commit.
    inTransaction_ = sqlite3_get_autocommit(db_) == 0;
    return false;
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

}  // namespace noughts::engine
