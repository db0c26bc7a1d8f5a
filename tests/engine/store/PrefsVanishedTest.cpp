// The store's file removed or replaced while the game runs: what the store holds is written to a
// fresh file at its path, never committed into a file nobody can open again.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/services/Log.h"
#include "engine/store/Prefs.h"
#include "engine/store/StoreFiles.h"

namespace noughts::engine {
namespace {

namespace fs = std::filesystem;

// One way for the file to disappear. The tests call vanish while a Prefs is open on the path, so
// it must work on files that are in use.
struct VanishCase {
    const char* name;
    // Takes the store's file away from under the open store.
    std::function<void(const fs::path& store, const fs::path& dir)> vanish;
    const char* says;         // what the store's line says happened
    bool leavesAReplacement;  // a file was put in its place, which must be kept aside
};

void PrintTo(const VanishCase& c, std::ostream* os) {
    *os << c.name;
}

// Appends to the file name itself, as SQLite names its journals: "dir/store" with "-wal" gives
// "dir/store-wal", where operator/ would give "dir/store/-wal".
fs::path WithSuffix(const fs::path& p, const char* suffix) {
    fs::path out = p;
    out += suffix;
    return out;
}

constexpr const char* kReplacementBytes = "a file of someone else's that took the store's name";

// The files that took the store's place, as they were moved aside (without journal files).
std::vector<fs::path> ReplacedFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // A database moved aside can have journal files beside it under the same prefix; counting
        // those would make one replacement look like up to three.
        if (name.starts_with("prefs.sqlite3.found-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm")) {
            out.push_back(entry.path());
        }
    }
    return out;
}

class PrefsVanishedTest : public ::testing::TestWithParam<VanishCase> {
protected:
    fs::path StorePath() const { return dir_.path() / Prefs::kFileName; }

    testing::TempDir dir_;
};

TEST_P(PrefsVanishedTest, TheNextCommitWritesEverythingToAFreshFile) {
    const VanishCase& c = GetParam();
    {
        Prefs prefs(StorePath());
        prefs.SetString("before", "1");
        ASSERT_TRUE(prefs.Commit());
        // "before" is already committed and no longer pending, so the next commit has to write out
        // all that the store holds and not just the new change.
        c.vanish(StorePath(), dir_.path());

        LogCapture log;
        prefs.SetString("after", "2");
        EXPECT_TRUE(prefs.Commit());
        EXPECT_FALSE(prefs.HasPending());
        // The count covers the whole life of the capture: the commit that finds the file gone logs
        // one line, and the commit of "later" must add none.
        EXPECT_EQ(log.Count("Prefs:"), 1u);
        EXPECT_TRUE(log.Contains(c.says)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        EXPECT_EQ(prefs.GetString("before"), "1");

        prefs.SetString("later", "3");
        EXPECT_TRUE(prefs.Commit()) << "the store goes on in the fresh file";
        EXPECT_EQ(log.Count("Prefs:"), 1u) << "the fresh file is the one it now holds";
    }
    Prefs reopened(StorePath());
    ASSERT_TRUE(reopened.IsPersistent());
    EXPECT_EQ(reopened.GetString("before"), "1");
    EXPECT_EQ(reopened.GetString("after"), "2");
    EXPECT_EQ(reopened.GetString("later"), "3");
    // Only the store put in place by RenamedOverByAnotherStore has this key; its rows must not be
    // mixed into the fresh file.
    EXPECT_EQ(reopened.GetString("foreign"), "");
    EXPECT_EQ(ReplacedFiles(dir_.path()).size(), c.leavesAReplacement ? 1u : 0u)
        << "the file put in the store's place is kept, moved aside";
}

TEST_P(PrefsVanishedTest, ClosingWritesWhatItHoldsEvenWithNothingPending) {
    {
        Prefs prefs(StorePath());
        prefs.SetString("kept", "yes");
        ASSERT_TRUE(prefs.Commit());
        // Nothing is set after this, so the closing of the store alone has to notice the loss and
        // write the file again.
        GetParam().vanish(StorePath(), dir_.path());
    }
    Prefs reopened(StorePath());
    EXPECT_EQ(reopened.GetString("kept"), "yes");
}

// The cases differ in what stays behind: "Removed" deletes the main file only, so its journal
// files may still lie beside the path when the fresh file is made.
INSTANTIATE_TEST_SUITE_P(
    Files, PrefsVanishedTest,
    ::testing::Values(
        VanishCase{"Removed", [](const fs::path& p, const fs::path&) { fs::remove(p); },
                   "was removed", false},
        VanishCase{"RemovedWithItsJournal",
                   [](const fs::path& p, const fs::path&) {
                       // The empty suffix stands for the main file.
                       for (const char* suffix : {"", "-wal", "-shm"}) {
                           fs::remove(WithSuffix(p, suffix));
                       }
                   },
                   "was removed", false},
        VanishCase{"MovedAway",
                   [](const fs::path& p, const fs::path& dir) { fs::rename(p, dir / "moved"); },
                   "was removed", false},
        VanishCase{"RenamedOver",
                   [](const fs::path& p, const fs::path& dir) {
                       // Written under another name and then renamed, so that the path leads to a
                       // different file; writing to the path directly would change the very file
                       // the store has open.
                       testing::WriteAll(dir / "other", kReplacementBytes);
                       fs::rename(dir / "other", p);
                   },
                   "was replaced", true},
        VanishCase{"RenamedOverByAnotherStore",
                   [](const fs::path& p, const fs::path& dir) {
                       // A valid store of the same format, so that it opens without error and only
                       // its being a different file gives it away.
                       testing::WriteStore(dir / "other.sqlite3", "foreign", "x");
                       fs::rename(dir / "other.sqlite3", p);
                   },
                   "was replaced", true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace noughts::engine
