#include "engine/services/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace noughts::engine {
namespace {

namespace fs = std::filesystem;

class FilesTest : public testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("noughts-files-" + std::to_string(::getpid()));
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(FilesTest, DefaultFollowsXdgDataHome) {
    ::setenv("XDG_DATA_HOME", root_.c_str(), 1);
    EXPECT_EQ(Files::DefaultDataDir(), root_ / "noughts");
    ::setenv("XDG_DATA_HOME", "", 1);
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(Files::DefaultDataDir(), fs::path("/home/player/.local/share/noughts"));
}

TEST_F(FilesTest, OverrideIsCreatedWhenMissing) {
    auto dir = root_ / "a" / "b";
    EXPECT_FALSE(Files::SetDataDir(dir).has_value());
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(Files::DataDir(), dir);
}

TEST_F(FilesTest, AFileInThePlaceOfTheDirectoryIsReported) {
    fs::create_directories(root_);
    std::ofstream(root_ / "taken") << "x";
    auto error = Files::SetDataDir(root_ / "taken");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("cannot create the data directory"), std::string::npos);
}

}  // namespace
}  // namespace noughts::engine
