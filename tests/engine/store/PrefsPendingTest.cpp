// A commit that cannot be made now (another writer holds the store, the disk is full) keeps
// every change and saves it later; nothing set is dropped while the store lives.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "TempDir.h"
#include "engine/services/Log.h"
#include "engine/store/Prefs.h"
#include "engine/store/StoreFiles.h"

namespace noughts::engine {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// Another connection holding the write lock until it is closed.
class OtherWriter {
public:
    explicit OtherWriter(const fs::path& p) {
        sqlite3_open(p.c_str(), &db_);
        held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~OtherWriter() { Release(); }
    OtherWriter(const OtherWriter&) = delete;
    OtherWriter& operator=(const OtherWriter&) = delete;

    bool held() const { return held_; }
    void Release() {
        if (db_ != nullptr) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

struct CommitBlocker {
    const char* name;
    // Makes commits to the store at the path fail from now on; answers how to lift that, or
    // nothing when it could not be set up.
    std::function<std::function<void()>(const fs::path&)> block;
    const char* reason;  // what the log line says of the cause
};

void PrintTo(const CommitBlocker& c, std::ostream* os) {
    *os << c.name;
}

std::function<void()> AnotherWriter(const fs::path& p) {
    auto writer = std::make_shared<OtherWriter>(p);
    if (!writer->held()) {
        return nullptr;
    }
    return [writer] { writer->Release(); };
}

// No file may be written past its end: the same write failures as a full disk.
std::function<void()> FullDisk(const fs::path&) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlim_t previous = limit.rlim_cur;
    limit.rlim_cur = 0;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        return nullptr;
    }
    return [previous] {
        rlimit lifted{};
        getrlimit(RLIMIT_FSIZE, &lifted);
        lifted.rlim_cur = previous;
        setrlimit(RLIMIT_FSIZE, &lifted);
    };
}

class PrefsPendingTest : public ::testing::TestWithParam<CommitBlocker> {
protected:
    fs::path StorePath() const { return dir_.path() / Prefs::kFileName; }

    testing::TempDir dir_;
};

TEST_P(PrefsPendingTest, FailedCommitsKeepEveryChangeUntilARetrySavesThem) {
    const CommitBlocker& blocker = GetParam();
    testing::WriteStore(StorePath(), "a", "0");

    // A limit on file sizes would hold for this whole process, so the store is used in a child.
    std::string report = testing::InChild([&] {
        std::string failures;
        auto expect = [&failures](bool held, const char* what) {
            if (!held) {
                failures += std::string(what) + "; ";
            }
        };
        Prefs prefs(StorePath(), {.commit = milliseconds{0}, .final = milliseconds{0}});
        LogCapture log;
        std::function<void()> lift = blocker.block(StorePath());
        if (!lift) {
            return std::string("SKIP: cannot block the store's commits");
        }
        prefs.SetString("a", "1");
        prefs.SetString("b", "2");
        expect(!prefs.Commit(), "a commit succeeded while blocked");
        prefs.SetString("a", "3");
        expect(!prefs.Commit(), "a second commit succeeded while blocked");
        expect(!prefs.RetryPending(), "a retry succeeded while blocked");
        expect(prefs.HasPending(), "the changes are no longer pending");
        expect(prefs.GetString("a") == "3" && prefs.HasKey("b"), "a pending change is not read");
        expect(log.Count("Prefs: cannot save") == 1 && log.Contains(blocker.reason),
               "expected one line for the failed commits, naming the cause");

        lift();
        expect(prefs.RetryPending(), "the retry after the store was freed failed");
        expect(!prefs.HasPending(), "changes are still pending after a retry succeeded");
        expect(log.Count("now saved") == 1, "expected one line saying the changes are saved");
        return failures;
    });

    if (report.starts_with("SKIP: ")) {
        GTEST_SKIP() << report.substr(6);
    }
    EXPECT_EQ(report, "");
    Prefs reader(StorePath());
    EXPECT_EQ(reader.GetString("a"), "3");
    EXPECT_EQ(reader.GetString("b"), "2");
}

INSTANTIATE_TEST_SUITE_P(Blockers, PrefsPendingTest,
                         ::testing::Values(CommitBlocker{"AnotherWriter", AnotherWriter,
                                                         "database is locked"},
                                           CommitBlocker{"DiskFull", FullDisk, "disk I/O error"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Changes still unsaved when the store closes are said and counted, so that the run can end
// saying it lost them.
TEST(PrefsLostTest, ChangesUnsavedAtCloseAreCounted) {
    testing::TempDir dir;
    const fs::path path = dir.path() / Prefs::kFileName;
    testing::WriteStore(path, "a", "0");
    std::string report = testing::InChild([&] {
        const size_t before = Prefs::LostChanges();
        LogCapture log;
        {
            Prefs prefs(path, {.commit = milliseconds{0}, .final = milliseconds{0}});
            if (!FullDisk(path)) {
                return std::string("SKIP: cannot limit the file size");
            }
            prefs.SetString("a", "1");
            prefs.SetString("b", "2");
            prefs.Commit();
        }
        std::string failures;
        if (Prefs::LostChanges() != before + 2) {
            failures += "expected 2 lost changes, counted " +
                        std::to_string(Prefs::LostChanges() - before) + "; ";
        }
        if (!log.Contains("Prefs: 2 settings changes are lost")) {
            failures += "no line says how many changes are lost; ";
        }
        return failures;
    });
    if (report.starts_with("SKIP: ")) {
        GTEST_SKIP() << report.substr(6);
    }
    EXPECT_EQ(report, "");
}

// The last commit, as the game ends, outwaits a writer that lets go within its wait.
TEST(PrefsFinalCommitTest, WaitsForTheStoreRatherThanLosingTheChanges) {
    testing::TempDir dir;
    const fs::path path = dir.path() / Prefs::kFileName;
    testing::WriteStore(path, "a", "0");
    auto prefs = std::make_unique<Prefs>(
        path, Prefs::BusyWaits{.commit = milliseconds{0}, .final = milliseconds{60'000}});
    OtherWriter writer(path);
    ASSERT_TRUE(writer.held());
    prefs->SetString("a", "1");
    ASSERT_FALSE(prefs->Commit());

    std::thread release([&writer] {
        std::this_thread::sleep_for(milliseconds{100});
        writer.Release();
    });
    LogCapture log;
    prefs.reset();
    release.join();
    EXPECT_FALSE(log.Contains("lost"));
    Prefs reader(path);
    EXPECT_EQ(reader.GetString("a"), "1");
}

}  // namespace
}  // namespace noughts::engine
