// Opening a store that may hold someone's data, when something other than the file itself is
// wrong: the file is left byte for byte as it was and this run keeps its settings in memory.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <functional>
#include <string>

#include "TempDir.h"
#include "engine/services/Log.h"
#include "engine/store/Prefs.h"
#include "engine/store/StoreFiles.h"

namespace noughts::engine {
namespace {

namespace fs = std::filesystem;

void OurStore(const fs::path& p) {
    testing::WriteStore(p, "k", "kept");
}

// A database of another program, written with SQLite's defaults, or in WAL mode with its last
// changes still in the journal (as a program that is running, or crashed, leaves it).
void ForeignDatabase(const fs::path& p, const char* sql, bool changesInJournal) {
    sqlite3* db = nullptr;
    sqlite3_open(p.c_str(), &db);
    if (changesInJournal) {
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

constexpr const char* kScores =
    "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('ann', 3)";

// Conditions set up in the child before it opens the store; "SKIP: why" when one cannot be.
std::string NoCondition() {
    return "";
}

// Root is not bound by file permissions, so their checks run as an ordinary user.
std::string AsOrdinaryUser() {
    if (geteuid() != 0) {
        return "";
    }
    const gid_t nobody = 65534;
    if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) {
        return "SKIP: cannot give up the superuser's rights to check file permissions";
    }
    return "";
}

// No file may grow: the same write failures as a full disk, without needing one.
std::string WithAFullDisk() {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 0;
    return setrlimit(RLIMIT_FSIZE, &limit) == 0 ? "" : "SKIP: cannot limit the file size";
}

std::string WithoutFreeDescriptors() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_cur, 64);
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return "SKIP: cannot limit the descriptors";
    }
    while (open("/dev/null", O_RDONLY) >= 0) {
    }
    return errno == EMFILE ? "" : "SKIP: descriptors ran out for another reason";
}

struct LeftAloneCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::function<std::string()> condition;
    const char* reason;  // what the log line says of the cause
    bool ours;           // the store reads as before once the condition is gone
};

void PrintTo(const LeftAloneCase& c, std::ostream* os) {
    *os << c.name;
}

class PrefsLeftAloneTest : public ::testing::TestWithParam<LeftAloneCase> {
protected:
    fs::path StorePath() const { return dir_.path() / Prefs::kFileName; }

    testing::TempDir dir_;
};

TEST_P(PrefsLeftAloneTest, FileStaysAsItWasAndTheRunSaysOnceItUsesMemory) {
    const LeftAloneCase& c = GetParam();
    // An ordinary user must reach the file for its own permissions to be what stops it.
    fs::permissions(dir_.path(), fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::add);
    c.make(StorePath());
    const std::string before = testing::ReadAll(StorePath());

    std::string report = testing::InChild([&] {
        if (std::string skip = c.condition(); !skip.empty()) {
            return skip;
        }
        std::string failures;
        LogCapture log;
        const size_t lostBefore = Prefs::LostChanges();
        {
            Prefs prefs(StorePath(), {.open = std::chrono::milliseconds{0}});
            if (prefs.IsPersistent()) {
                failures += "the store was opened as a file; ";
            }
            prefs.SetString("k", "changed");
            if (!prefs.Commit() || prefs.GetString("k") != "changed") {
                failures += "the in-memory store does not keep a value; ";
            }
        }
        if (Prefs::LostChanges() != lostBefore + 1) {
            failures += "the change kept in memory only is not counted as lost; ";
        }
        if (log.Count("Prefs:") != 1 || !log.Contains("settings are kept in memory for this run") ||
            !log.Contains(c.reason)) {
            failures += "expected one line saying the store is in memory because of \"" +
                        std::string(c.reason) + "\", got:";
            for (const LogLine& line : log.Lines()) {
                failures += " [" + line.text + "]";
            }
        }
        return failures;
    });

    if (report.starts_with("SKIP: ")) {
        GTEST_SKIP() << report.substr(6);
    }
    EXPECT_EQ(report, "");
    EXPECT_EQ(testing::ReadAll(StorePath()), before);
    EXPECT_TRUE(testing::AsideFiles(dir_.path()).empty());
    if (c.ours) {
        fs::permissions(StorePath(), fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::add);
        Prefs reopened(StorePath());
        EXPECT_EQ(reopened.GetString("k"), "kept");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Open, PrefsLeftAloneTest,
    ::testing::Values(LeftAloneCase{"DiskFull", OurStore, WithAFullDisk, "File too large", true},
                      LeftAloneCase{"ReadOnlyFile",
                                    [](const fs::path& p) {
                                        OurStore(p);
                                        fs::permissions(p, fs::perms::owner_read |
                                                               fs::perms::group_read |
                                                               fs::perms::others_read);
                                    },
                                    AsOrdinaryUser, "read-only", true},
                      LeftAloneCase{"NoPermission",
                                    [](const fs::path& p) {
                                        OurStore(p);
                                        fs::permissions(p, fs::perms::none);
                                    },
                                    AsOrdinaryUser, "Permission denied", true},
                      LeftAloneCase{"NoFreeDescriptors", OurStore, WithoutFreeDescriptors,
                                    "Too many open files", true},
                      LeftAloneCase{"ForeignDatabase",
                                    [](const fs::path& p) { ForeignDatabase(p, kScores, false); },
                                    NoCondition, "another program's database", false},
                      LeftAloneCase{"ForeignDatabaseWithChangesInItsJournal",
                                    [](const fs::path& p) { ForeignDatabase(p, kScores, true); },
                                    NoCondition, "another program's database", false},
                      LeftAloneCase{"ForeignTableNamedPrefs",
                                    [](const fs::path& p) {
                                        ForeignDatabase(
                                            p, "CREATE TABLE prefs(name TEXT, value BLOB)", false);
                                    },
                                    NoCondition, "another program's database", false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace noughts::engine
