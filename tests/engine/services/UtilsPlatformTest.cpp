/*
 * Exercises the file and package helpers of Utils against a real temporary directory and a made-up
 * list of installed packages. The CreateFile tests look at three things: the result, the log lines
 * caught by the fixture, and whatever else is left in the folder, since a write must not leave a
 * temporary file beside its target. The package tests set the list through Device, which is
 * shared, and reset it after each case.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "CaseNames.h"
#include "TempDir.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "engine/services/Utils.h"

namespace noughts::engine {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    // Binary mode, so the bytes are compared as they are on disk with no line-end translation.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Names in `dir` other than `keep`: what a write left beside its file.
std::vector<std::string> Leftovers(const fs::path& dir, const std::string& keep) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename() != keep) {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

// The capture is a member, so it is in place before the test body runs and sees each line that
// CreateFile logs.
class CreateFileTest : public ::testing::Test {
protected:
    noughts::testing::TempDir dir_;
    LogCapture log_;
};

TEST_F(CreateFileTest, LogsThePathAndTheFolderAndCreatesTheFolder) {
    // Two levels are missing, so creating just the last folder would not be enough.
    const std::string folder = (dir_ / "cache" / "deeper").string();
    const std::string path = folder + "/d41d8cd98f00b204e9800998ecf8427e";
    // The length 10 keeps the NUL and the bytes after it; the content must not be treated as a C
    // string.
    ASSERT_TRUE(Utils::CreateFile(path, std::string("\x89PNG\0bytes", 10)));
    EXPECT_EQ(ReadAll(path), std::string("\x89PNG\0bytes", 10));
    EXPECT_TRUE(log_.Contains("CreateFile file path = " + path));
    EXPECT_TRUE(log_.Contains("CreateFile folder = " + folder));
    EXPECT_TRUE(Leftovers(folder, "d41d8cd98f00b204e9800998ecf8427e").empty());
}

TEST_F(CreateFileTest, ReplacesAnExistingFileWhole) {
    const std::string path = (dir_ / "picture").string();
    // The old text is longer than the new, so writing over it without truncating would leave its
    // tail behind and fail the comparison.
    std::ofstream(path) << "an older and longer picture";
    ASSERT_TRUE(Utils::CreateFile(path, "new"));
    EXPECT_EQ(ReadAll(path), "new");
    EXPECT_TRUE(Leftovers(dir_.path(), "picture").empty());
}

TEST_F(CreateFileTest, WritesAnEmptyFile) {
    const std::string path = (dir_ / "empty").string();
    ASSERT_TRUE(Utils::CreateFile(path, ""));
    // Empty content is still a successful write: the file must exist with size 0, not be skipped.
    EXPECT_TRUE(Utils::isFileExists(path));
    EXPECT_EQ(fs::file_size(path), 0u);
}

// The name is held by a folder: the rename cannot replace it. The write fails with an error
// line, and no temporary file stays behind.
TEST_F(CreateFileTest, AFailedWriteLeavesNothingBehind) {
    fs::create_directory(dir_ / "taken");
    EXPECT_FALSE(Utils::CreateFile((dir_ / "taken").string(), "bytes"));
    EXPECT_TRUE(fs::is_directory(dir_ / "taken"));
    EXPECT_TRUE(Leftovers(dir_.path(), "taken").empty());
    ASSERT_FALSE(log_.Lines().empty());
    // The last line is the one to check, because CreateFile also logs ordinary lines about its
    // path and folder.
    EXPECT_EQ(log_.Lines().back().level, LogLevel::Error);
}

TEST_F(CreateFileTest, AFolderThatCannotBeMadeFailsTheWrite) {
    std::ofstream(dir_ / "plain") << "a file, not a folder";
    // A regular file stands where the parent folder should be, so the folder cannot be created.
    // The call returns false instead of throwing, and the file in the way keeps its content.
    EXPECT_FALSE(Utils::CreateFile((dir_ / "plain" / "picture").string(), "bytes"));
    EXPECT_EQ(ReadAll(dir_ / "plain"), "a file, not a folder");
}

TEST_F(CreateFileTest, IsFileExistsAnswersOnlyForRegularFiles) {
    std::ofstream(dir_ / "file") << "x";
    fs::create_directory(dir_ / "folder");
    EXPECT_TRUE(Utils::isFileExists((dir_ / "file").string()));
    // Something exists under this name, but a folder does not count.
    EXPECT_FALSE(Utils::isFileExists((dir_ / "folder").string()));
    EXPECT_FALSE(Utils::isFileExists((dir_ / "missing").string()));
    EXPECT_FALSE(Utils::isFileExists(""));
}

struct PackageCase {
    const char* name;
    const char* asked;
    bool installed;
};

// Lets GoogleTest print a failing case by its name.
void PrintTo(const PackageCase& c, std::ostream* os) {
    *os << c.name;
}

class IsPackageInstalledTest : public ::testing::TestWithParam<PackageCase> {
protected:
    void SetUp() override { Device::SetInstalledPackages({"com.a.b", "org.other"}); }
    // Puts the shared list back, so these packages do not leak into other tests of the same
    // program.
    void TearDown() override { Device::Reset(); }
};

TEST_P(IsPackageInstalledTest, MatchesTheWholeIdExactly) {
    EXPECT_EQ(Utils::IsPackageInstalled(GetParam().asked), GetParam().installed);
}

// The near misses go both ways: "com.a" is a prefix of an installed id and "com.a.b.c" extends
// one, so neither a prefix match nor a substring search would pass. Letter case counts, and an
// empty id matches nothing.
INSTANTIATE_TEST_SUITE_P(Ids, IsPackageInstalledTest,
                         ::testing::Values(PackageCase{"installed", "com.a.b", true},
                                           PackageCase{"second_of_the_list", "org.other", true},
                                           PackageCase{"a_prefix", "com.a", false},
                                           PackageCase{"longer", "com.a.b.c", false},
                                           PackageCase{"other_case", "COM.A.B", false},
                                           PackageCase{"empty", "", false}),
                         noughts::testing::ByName{});

}  // namespace
}  // namespace noughts::engine
