#include "engine/store/StoreFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace noughts::engine {

FileLookup LookUpFile(const std::filesystem::path& path) {
    struct stat st {};
    FileLookup found;
    if (::stat(path.c_str(), &st) == 0) {
        found.identity =
            FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    } else {
        found.missing = errno == ENOENT || errno == ENOTDIR;
    }
    return found;
}

namespace {

// SQLite's message for the last failure on `db`, with the system's reason when there is one.
std::string Describe(sqlite3* db) {
    std::string text = sqlite3_errmsg(db);
    if (int err = sqlite3_system_errno(db); err != 0) {
        text += " (" + std::string(std::strerror(err)) + ")";
    }
    return text;
}

// Runs `sql` (no parameters); answers the failure, empty on success.
std::string Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? std::string{}
                                                                         : Describe(db);
}

std::string InsertAll(sqlite3* db, const std::map<std::string, std::string, std::less<>>& rows) {
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT INTO prefs(key, value) VALUES(?1, ?2)", -1, &insert,
                           nullptr) != SQLITE_OK) {
        return Describe(db);
    }
    std::string failure;
    for (const auto& [key, value] : rows) {
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        if (sqlite3_step(insert) != SQLITE_DONE) {
            failure = Describe(db);
            break;
        }
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    return failure;
}

}  // namespace

std::string WriteStoreFile(const std::filesystem::path& path,
                           const std::map<std::string, std::string, std::less<>>& rows) {
    // Made here, so that a file someone else has at the path is never written or removed.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return std::strerror(errno);
    }
    ::close(fd);
    sqlite3* db = nullptr;
    std::string failure;
    if (int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        rc != SQLITE_OK) {
        failure = db != nullptr ? Describe(db) : sqlite3_errstr(rc);
    }
    for (const char* sql :
         {"PRAGMA synchronous=FULL",
          "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)", "BEGIN IMMEDIATE"}) {
        if (failure.empty()) {
            failure = Exec(db, sql);
        }
    }
    if (failure.empty()) {
        failure = InsertAll(db, rows);
    }
    if (failure.empty()) {
        failure = Exec(db, "COMMIT");
    }
    if (sqlite3_close(db) != SQLITE_OK && failure.empty()) {
        failure = "cannot close the new file";
    }
    if (!failure.empty()) {
        std::error_code ec;
        for (const char* companion : {"", "-journal"}) {
            std::filesystem::path p = path;
            p += companion;
            std::filesystem::remove(p, ec);
        }
    }
    return failure;
}

void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace noughts::engine
