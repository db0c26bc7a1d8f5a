/*
 * Checks the settings store through its public calls, on files in a temporary directory that each
 * test gets for itself. Values set on a store are read back at once, reach other readers at a
 * commit, and are also committed when the store closes, so many tests close one store in an inner
 * block and open a second on the same path to see what the file holds. The remaining tests open
 * paths that cannot be used as they are: damaged content is moved aside and replaced by an empty
 * store, while a locked file or an impossible place leaves the run with settings in memory.
 */
#include "engine/store/Prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <functional>

#include "TempDir.h"
#include "engine/services/Files.h"
#include "engine/services/Log.h"
#include "engine/store/StoreFiles.h"

namespace noughts::engine {
namespace {

namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
protected:
    fs::path StorePath() const { return dir_.path() / Prefs::kFileName; }

    testing::TempDir dir_;
};

TEST_F(PrefsTest, AbsentKeyReadsEmptyAndIsNotPresent) {
    Prefs prefs(StorePath());
    EXPECT_TRUE(prefs.IsPersistent());
    EXPECT_EQ(prefs.GetString("DataLevel"), "");
    EXPECT_FALSE(prefs.HasKey("DataLevel"));
}

TEST_F(PrefsTest, ValuesRoundTripWithinAndAcrossRuns) {
    // The last pair gives its lengths, 7 and 3, because a plain literal would end at the NUL and
    // lose the bytes after it. The "empty" pair tells a key stored with no text from an absent
    // one: both read as "", but only the stored one answers HasKey.
    const std::vector<std::pair<std::string, std::string>> values = {
        {"DataLevel", R"([{"ID":1,"Lock":false}])"},
        {"empty", ""},
        {"quote's", "'; DROP TABLE prefs; --"},
        {"utf8", "\xc3\xa9t\xc3\xa9"},
        {std::string("nul\0key", 7), std::string("a\0b", 3)},
    };
    {
        Prefs prefs(StorePath());
        for (const auto& [key, value] : values) {
            prefs.SetString(key, value);
        }
        // Read before the commit, so these answers must include changes that are still pending.
        for (const auto& [key, value] : values) {
            EXPECT_TRUE(prefs.HasKey(key)) << key;
            EXPECT_EQ(prefs.GetString(key), value) << key;
        }
        EXPECT_TRUE(prefs.Commit());
    }
    Prefs reopened(StorePath());
    for (const auto& [key, value] : values) {
        EXPECT_TRUE(reopened.HasKey(key)) << key;
        EXPECT_EQ(reopened.GetString(key), value) << key;
    }
}

TEST_F(PrefsTest, KeysAreCaseSensitiveAndSetReplaces) {
    Prefs prefs(StorePath());
    prefs.SetString("Key", "1");
    prefs.SetString("Key", "2");
    EXPECT_EQ(prefs.GetString("Key"), "2");
    EXPECT_FALSE(prefs.HasKey("key"));
}

TEST_F(PrefsTest, ChangesReachOtherReadersOnlyAtCommit) {
    Prefs writer(StorePath());
    writer.SetString("k", "v1");
    {
        Prefs reader(StorePath());
        EXPECT_FALSE(reader.HasKey("k"));
    }
    ASSERT_TRUE(writer.Commit());
    // A store opened after the commit, since the earlier reader was closed before it.
    Prefs reader(StorePath());
    EXPECT_EQ(reader.GetString("k"), "v1");
}

TEST_F(PrefsTest, StoreFileUsesTheWriteAheadJournal) {
    {
        Prefs prefs(StorePath());
        prefs.SetString("k", "v");
        prefs.Commit();
    }
    std::ifstream in(StorePath(), std::ios::binary);
    std::string header(20, '\0');
    in.read(header.data(), 20);
    // The header's magic is 16 bytes long; the last is a NUL, so only the 15 bytes of text are
    // compared.
    EXPECT_EQ(header.substr(0, 15), "SQLite format 3");
    // Bytes 18 and 19 of the header are the read and write format versions: 2 means WAL.
    EXPECT_EQ(header[18], 2);
    EXPECT_EQ(header[19], 2);
}

TEST_F(PrefsTest, CommittedHandlerHearsEveryCommitThatReachedAFile) {
    int heard = 0;
    // The handler is shared by all stores and refers to a local variable, so it has to be cleared
    // before the test returns. The checks up to there are EXPECTs, which do not leave the test
    // early.
    Prefs::SetCommittedHandler([&heard] { ++heard; });
    {
        Prefs prefs(StorePath());
        EXPECT_TRUE(prefs.Commit());  // nothing pending: nothing written
        EXPECT_EQ(heard, 0);
        prefs.SetString("k", "v1");
        EXPECT_TRUE(prefs.Commit());
        EXPECT_EQ(heard, 1);
        prefs.SetString("k", "v2");
    }  // the last commit, at close
    EXPECT_EQ(heard, 2);
    testing::WriteAll(dir_.path() / "blocker", "x");
    // The parent of this path is a regular file, so the store lives in memory: its commit
    // succeeds, yet the handler is not called and the count stays at 2.
    Prefs memory(dir_.path() / "blocker" / Prefs::kFileName);
    memory.SetString("k", "v");
    EXPECT_TRUE(memory.Commit());
    EXPECT_EQ(heard, 2);
    Prefs::SetCommittedHandler(nullptr);
}

TEST_F(PrefsTest, DefaultStoreFollowsTheDataDirectory) {
    testing::TempDir other;
    Files::SetDataDir(dir_.path());
    Prefs::Default().SetString("k", "first");
    Prefs::Default().Commit();
    Files::SetDataDir(other.path());
    EXPECT_FALSE(Prefs::Default().HasKey("k"));
    EXPECT_EQ(Prefs::Default().Path(), other.path() / Prefs::kFileName);
    Files::SetDataDir(dir_.path());
    // The default store was on the other directory in between, so this value has to come from the
    // first directory's file.
    EXPECT_EQ(Prefs::Default().GetString("k"), "first");
    // The default store outlives a single test; closing it here keeps it from holding a file in
    // this test's directory.
    Prefs::CloseDefault();
}

using testing::AsideFiles;
using testing::ReadAll;
using testing::WriteAll;

// A store with enough rows to span many pages, cut in the middle.
void WriteTruncatedStore(const fs::path& p) {
    {
        Prefs prefs(p);
        for (int i = 0; i < 400; ++i) {
            prefs.SetString("key" + std::to_string(i), std::string(200, 'x'));
        }
        prefs.Commit();
    }
    std::string bytes = ReadAll(p);
    // Without its journal files, SQLite has nothing to restore the cut pages from. Removing a file
    // that does not exist is not an error here.
    fs::remove(fs::path(p) += "-wal");
    fs::remove(fs::path(p) += "-shm");
    WriteAll(p, bytes.substr(0, bytes.size() / 2));
}

// A store in the rollback journal an older store may still use, with one page of its rows
// overwritten. Its schema still reads, so switching it to the write-ahead journal would succeed
// and rewrite its header before the damage is found.
void WriteDamagedRollbackStore(const fs::path& p) {
    sqlite3* db = nullptr;
    sqlite3_open(p.c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                 "INSERT INTO prefs SELECT 'key' || i, printf('%.200c', 'x') FROM n",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::string bytes = ReadAll(p);
    // The header holds the page size as two bytes, high byte first: 0x10 and 0x00 give 16 * 256 +
    // 0 = 4096. The casts keep a byte above 0x7f from turning negative where char is signed.
    const size_t pageSize =
        (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    // The eleventh page must lie wholly inside the file, or the replacement below would change the
    // file's length. With pages of 4096 bytes it covers bytes 40960 to 45055.
    ASSERT_GT(bytes.size(), 11 * pageSize);
    bytes.replace(10 * pageSize, pageSize, std::string(pageSize, '\x5a'));
    WriteAll(p, bytes);
}

struct BadStoreCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

void PrintTo(const BadStoreCase& c, std::ostream* os) {
    *os << c.name;
}

// PrefsTest is already a plain fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class PrefsBadStoreTest : public PrefsTest, public ::testing::WithParamInterface<BadStoreCase> {};

// Only what SQLite finds is not a database, or is corrupt, goes: byte for byte as it was found
// (not switched to the write-ahead journal first).
TEST_P(PrefsBadStoreTest, IsMovedAsideAndReplacedByAnEmptyStore) {
    GetParam().make(StorePath());
    bool wasDirectory = fs::is_directory(StorePath());
    // A directory has no bytes to compare, so for that case only its kind is checked after the
    // move.
    std::string before = wasDirectory ? "" : ReadAll(StorePath());

    // The capture must start before the store is opened, because the move is logged while opening.
    LogCapture log;
    Prefs prefs(StorePath());

    EXPECT_TRUE(prefs.IsPersistent());
    // Both row-filling cases write a key1, so finding it would mean that old rows had been carried
    // into the new store.
    EXPECT_FALSE(prefs.HasKey("key1"));
    EXPECT_TRUE(log.Contains("Prefs: the unreadable settings store was moved to "));
    std::vector<fs::path> aside = AsideFiles(dir_.path());
    // Fatal, because the lines below read the first element.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::is_directory(aside[0]), wasDirectory);
    if (!wasDirectory) {
        EXPECT_EQ(ReadAll(aside[0]), before);
    }

    prefs.SetString("k", "v");
    EXPECT_TRUE(prefs.Commit());
    Prefs reopened(StorePath());
    EXPECT_EQ(reopened.GetString("k"), "v");
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefsBadStoreTest,
    ::testing::Values(
        BadStoreCase{"Garbage",
                     [](const fs::path& p) {
                         WriteAll(p, std::string(4096, '\x5a') + "not a database at all");
                     }},
        BadStoreCase{"ShortText", [](const fs::path& p) { WriteAll(p, "music=on\n"); }},
        // The SQLite header's magic, then a page size no database has.
        BadStoreCase{"DamagedHeader",
                     [](const fs::path& p) {
                         WriteAll(p,
                                  std::string("SQLite format 3\0", 16) + std::string(4080, '\xff'));
                     }},
        BadStoreCase{"Truncated", WriteTruncatedStore},
        BadStoreCase{"DamagedPageWithARollbackJournal", WriteDamagedRollbackStore},
        BadStoreCase{"Directory", [](const fs::path& p) { fs::create_directories(p / "inside"); }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(PrefsTest, StoreLockedByAnotherProcessIsLeftAloneAndTheRunUsesMemory) {
    {
        Prefs prefs(StorePath());
        prefs.SetString("k", "kept");
        prefs.Commit();
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(StorePath().c_str(), &other), SQLITE_OK);
    // In exclusive locking mode the connection keeps its lock even after a transaction ends, so
    // the store cannot even be read meanwhile.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    {
        LogCapture log;
        // A zero wait makes the open give up at once instead of waiting for a lock that this same
        // thread releases only later.
        Prefs prefs(StorePath(), {.open = std::chrono::milliseconds{0}});
        EXPECT_FALSE(prefs.IsPersistent());
        EXPECT_FALSE(log.Contains("moved to"));
        EXPECT_TRUE(AsideFiles(dir_.path()).empty());
    }
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    // Closing the connection is what frees the file; the COMMIT alone would leave it locked.
    sqlite3_close(other);
    Prefs reopened(StorePath());
    EXPECT_EQ(reopened.GetString("k"), "kept");
}

TEST_F(PrefsTest, UnusablePlaceFallsBackToMemory) {
    // The would-be parent directory is a regular file: nothing can be created or moved there.
    WriteAll(dir_.path() / "blocker", "x");
    LogCapture log;
    Prefs prefs(dir_.path() / "blocker" / Prefs::kFileName);

    EXPECT_FALSE(prefs.IsPersistent());
    EXPECT_TRUE(log.Contains("Prefs: settings are kept in memory for this run"));
    prefs.SetString("k", "v");
    // In memory a commit still answers true, so callers cannot tell from it that the settings
    // reached a file; IsPersistent tells them.
    EXPECT_TRUE(prefs.Commit());
    EXPECT_EQ(prefs.GetString("k"), "v");
}

}  // namespace
}  // namespace noughts::engine
