// Game records opened inside the game: the saved games of the games/ folder, and the record
// given to `play --review`. A file that cannot be reviewed says so in one line, on the screen and
// in the log, and changes nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "data/GameFiles.h"
#include "engine/backend/ResetEngine.h"
#include "engine/services/ShownText.h"

namespace noughts::testing {
namespace {

namespace fs = std::filesystem;

// A record of a won 3x3 match (X on the diagonal), as another program might write it: a
// comment and a property of its own beside ours.
const std::string kGoodRecord =
    "(;FF[4]GM[4]SZ[3]RL[3]AP[Other:1.0]PB[Ann]PW[Bo]C[a game]"
    ";B[bb];W[ba];B[aa];W[cc];B[ac];W[ab];B[ca])";

struct BadRecord {
    const char* name;  // its file's name in games/
    std::string text;
    const char* says;  // a part of the line the list shows
};

std::vector<BadRecord> BadRecords() {
    return {
        {"not-a-record.sgf", "Dear diary, today I won.", "not an SGF record"},
        {"go.sgf", "(;GM[1]FF[4]SZ[9];B[ee])", "another game"},
        {"gomoku.sgf", "(;GM[4]SZ[15];B[hh];W[hi])", "15x15"},
        {"repeated.sgf", "(;GM[4]SZ[9];B[ee];W[ee])", "already taken"},
        {"off-board.sgf", "(;GM[4]SZ[9];B[ej])", "off the 9x9 board"},
        {"after-end.sgf", "(;GM[4]SZ[3]RL[3];B[aa];W[ba];B[ab];W[bb];B[ac];W[cc])",
         "comes after the end"},
        {"junk.sgf", "(;GM[4]SZ[9]C[" + std::string(size_t{3} << 20, 'x'), "larger than"},
    };
}

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SavedGamesTest : public ScreensTest {
protected:
    // The files in games/, the first given the newest.
    void Write(const std::vector<std::pair<std::string, std::string>>& files) {
        const fs::path folder = h->DataDir() / GameFiles::kFolder;
        fs::create_directories(folder);
        const auto now = fs::file_time_type::clock::now();
        int age = 0;
        for (const auto& [name, text] : files) {
            std::ofstream(folder / name, std::ios::binary) << text;
            fs::last_write_time(folder / name, now - std::chrono::seconds(age += 10));
        }
    }
    void OpenTheList() {
        Press("UIMenu/RecentMatches");
        Press("UIRecentMatches/OpenRecord");
        ASSERT_TRUE(h->IsActive("UISavedGames"));
    }
};

TEST_F(SavedGamesTest, ARecordOpensInTheReviewAndBackReturnsToTheList) {
    Write({{"mine.sgf", kGoodRecord}});
    OpenTheList();
    EXPECT_EQ(TextAt("UISavedGames/File1/mNameTxt"), "mine.sgf");
    EXPECT_EQ(TextAt("UISavedGames/File1/mWrittenTxt").rfind("Saved 20", 0), 0u);
    EXPECT_FALSE(h->IsActive("UISavedGames/File2"));
    EXPECT_FALSE(h->IsActive("UISavedGames/mEmptyTxt"));
    Press("UISavedGames/File1");
    ASSERT_TRUE(h->IsActive("UIReview"));
    EXPECT_EQ(TextAt("UIReview/mInfoTxt"), "3x3 \u00b7 3 in a row \u00b7 X won\nmine.sgf");
    EXPECT_EQ(TextAt("UIReview/mMoveTxt"), "Move 7 of 7: X c3");
    BackAndSettle();
    EXPECT_TRUE(h->IsActive("UISavedGames"));
    BackAndSettle();
    EXPECT_TRUE(h->IsActive("UIRecentMatches"));
}

TEST_F(SavedGamesTest, AnEmptyFolderSaysHowARecordGetsThere) {
    OpenTheList();
    EXPECT_TRUE(h->IsActive("UISavedGames/mEmptyTxt"));
    EXPECT_FALSE(h->IsActive("UISavedGames/File1"));
    EXPECT_EQ(TextAt("UISavedGames/mFolderTxt").rfind("In ", 0), 0u);
}

// Every bad file in turn: one line on the list and in the log, the file as it was, no review,
// and the list goes on working (the good record at the end still opens).
TEST_F(SavedGamesTest, ABadRecordSaysWhyInOneLineAndChangesNothing) {
    const std::vector<BadRecord> bad = BadRecords();
    std::vector<std::pair<std::string, std::string>> files;
    for (const BadRecord& b : bad) {
        files.emplace_back(b.name, b.text);
    }
    files.emplace_back("good.sgf", kGoodRecord);
    Write(files);
    OpenTheList();
    for (size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(bad[i].name);
        const std::string row = "UISavedGames/File" + std::to_string(i + 1);
        ASSERT_EQ(TextAt(row + "/mNameTxt"), bad[i].name);
        Press(row);
        EXPECT_TRUE(h->IsActive("UISavedGames"));
        EXPECT_FALSE(h->IsActive("UIReview"));
        const std::string line = TextAt("UISavedGames/mProblemTxt");
        EXPECT_EQ(line.rfind(std::string("Not opened: ") + bad[i].name + "\n", 0), 0u) << line;
        EXPECT_NE(line.find(bad[i].says), std::string::npos) << line;
        EXPECT_TRUE(
            h->LogContains(std::string("UISavedGames: ") + bad[i].name + " cannot be reviewed: "));
        EXPECT_EQ(Contents(h->DataDir() / GameFiles::kFolder / bad[i].name), bad[i].text);
    }
    Press("UISavedGames/File" + std::to_string(bad.size() + 1));
    EXPECT_TRUE(h->IsActive("UIReview"));
}

// A name on disk may hold anything a file system allows: the row shows it as well-formed text
// without control characters, and it still opens its own file.
TEST_F(SavedGamesTest, ANameWithControlsAndBrokenTextIsShownSafely) {
    const std::string name = "a\x1b[2J\xff\tb.sgf";
    Write({{name, kGoodRecord}});
    OpenTheList();
    const std::string shown = TextAt("UISavedGames/File1/mNameTxt");
    EXPECT_EQ(shown, engine::ShownText(name, 40));
    for (char c : shown) {
        EXPECT_GE(static_cast<unsigned char>(c), 0x20) << shown;
    }
    Press("UISavedGames/File1");
    EXPECT_TRUE(h->IsActive("UIReview"));
}

// `play --review FILE`: the game starts on the record's review, over the menu; a file that has
// gone bad since the command line read it starts at the menu with an error line.
TEST_F(SavedGamesTest, TheRecordGivenOnTheCommandLineOpensOnItsReview) {
    const fs::path good = h->DataDir() / "given.sgf";
    const fs::path bad = h->DataDir() / "bad.sgf";
    std::ofstream(good) << kGoodRecord;
    std::ofstream(bad) << "(;GM[1])";
    for (const fs::path& file : {good, bad}) {
        SCOPED_TRACE(file.filename().string());
        h.reset();
        engine::ResetEngine();
        app::PlayOptions options = Options();
        options.review = file;
        Start(options);
        const bool opens = file == good;
        EXPECT_EQ(h->IsActive("UIReview"), opens);
        EXPECT_EQ(h->IsActive("UIMenu"), !opens);
        if (opens) {
            EXPECT_EQ(TextAt("UIReview/mInfoTxt"), "3x3 \u00b7 3 in a row \u00b7 X won\ngiven.sgf");
            BackAndSettle();
            EXPECT_TRUE(h->IsActive("UIMenu"));
        } else {
            EXPECT_TRUE(h->LogContains("; starting at the menu"));
        }
    }
}

}  // namespace
}  // namespace noughts::testing
