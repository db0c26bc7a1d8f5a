// What the screens of the kept matches count and write: the statistics from the history, and the
// game records of the games/ folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <variant>

#include "StoreFixture.h"
#include "data/GameFiles.h"
#include "data/MatchStatistics.h"
#include "match/Define.h"

namespace noughts {
namespace {

namespace fs = std::filesystem;
using testing::StoreFixture;

// A grade of 0 picks the constructor without a grade, which the statistics count as a two-player
// match. The win side is O, X or 0 for a draw.
MatchRecord Finished(int32_t side, int32_t grade, int32_t winSide) {
    MatchRecord r;
    r.level = grade == 0 ? DataLevel(side, 3) : DataLevel(side, 3, grade);
    r.winSide = winSide;
    return r;
}

TEST(MatchStatisticsTest, CountsByGradeBoardAndModeWithTheLongestStreakOldestFirst) {
    constexpr int32_t O = Define::Pieces::O;
    constexpr int32_t X = Define::Pieces::X;
    // Newest first, as the history keeps them: oldest W W L W W W, then a two-player draw.
    const std::vector<MatchRecord> history = {
        Finished(3, 0, 0), Finished(5, 2, O), Finished(5, 2, O), Finished(3, 1, O),
        Finished(3, 1, X), Finished(3, 1, O), Finished(3, 1, O),
    };
    const MatchStatistics s = MatchStatistics::Of(history);
    // The tally reads played, won, lost, drawn. O's wins count as won, so five O, one X and one
    // draw give 7, 5, 1, 1.
    EXPECT_EQ(s.all, (Tally{7, 5, 1, 1}));
    EXPECT_EQ(s.byGrade.at(1), (Tally{4, 3, 1, 0}));
    EXPECT_EQ(s.byGrade.at(2), (Tally{2, 2, 0, 0}));
    // Asked with count, since at() would throw for a grade that was never played.
    EXPECT_EQ(s.byGrade.count(3), 0u);
    // The four grade 1 matches and the ungraded draw share board 3, so a two-player match counts
    // by board though it has no grade.
    EXPECT_EQ(s.byBoard.at(3), (Tally{5, 3, 1, 1}));
    EXPECT_EQ(s.byBoard.at(5), (Tally{2, 2, 0, 0}));
    EXPECT_EQ(s.onePlayer, (Tally{6, 5, 1, 0}));
    EXPECT_EQ(s.twoPlayers, (Tally{1, 0, 0, 1}));
    // The last three wins run from grade 1 on board 3 into grade 2 on board 5, so a change of
    // level does not break a streak.
    EXPECT_EQ(s.longestStreak, 3);
    // Six outcomes for seven matches: the two-player draw has no place in the strip.
    const std::vector<Outcome> strip = {Outcome::won, Outcome::won, Outcome::lost,
                                        Outcome::won, Outcome::won, Outcome::won};
    EXPECT_EQ(s.strip, strip);
    EXPECT_FLOAT_EQ(s.byGrade.at(1).WinRate(), 0.75f);
    EXPECT_EQ(MatchStatistics::Of({}).all, Tally{});
}

using GameFilesTest = StoreFixture;

TEST_F(GameFilesTest, AnExportedRecordReadsBackAndTakesAFreshNameEachTime) {
    SgfGame game;
    game.size = 3;
    game.link = 3;
    game.opener = Define::Pieces::X;
    // X opens and the sides alternate, so X takes 4, 0, 6 and 2 and O takes 1, 8 and 3. The last
    // move completes the diagonal 2, 4, 6, which agrees with the win side set below.
    game.moves = {4, 1, 0, 8, 6, 3, 2};
    game.playerO = "Player O";
    game.playerX = "Player X";
    game.finished = true;
    game.winSide = Define::Pieces::X;
    // Only digits reach the name, whatever the stamp holds.
    auto first = GameFiles::Export(game, "2026-12-26T01:52:00Z/../x");
    // The same stamp again must not overwrite the first record; the second file gets "-2" before
    // its extension.
    auto second = GameFiles::Export(game, "2026-12-26T01:52:00Z/../x");
    ASSERT_TRUE(std::holds_alternative<fs::path>(first)) << std::get<std::string>(first);
    ASSERT_TRUE(std::holds_alternative<fs::path>(second));
    // The letters, colons, slashes and dots of the stamp are gone, so "/../x" cannot turn the name
    // into a path.
    EXPECT_EQ(std::get<fs::path>(first).filename(), "noughts-2026-12-26-015200.sgf");
    EXPECT_EQ(std::get<fs::path>(second).filename(), "noughts-2026-12-26-015200-2.sgf");
    EXPECT_EQ(std::get<fs::path>(first).parent_path(), GameFiles::Folder());
    EXPECT_EQ(GameFiles::List().size(), 2u);

    auto read = GameFiles::Read(std::get<fs::path>(first));
    ASSERT_TRUE(std::holds_alternative<SgfGame>(read)) << std::get<std::string>(read);
    const SgfGame& back = std::get<SgfGame>(read);
    EXPECT_EQ(back.moves, game.moves);
    EXPECT_EQ(back.winSide, game.winSide);
    EXPECT_EQ(back.playerX, "Player X");
}

TEST_F(GameFilesTest, AFolderThatCannotBeMadeOrABadFileGivesOneLine) {
    // The temporary stream closes at the end of this statement, so a regular file already holds
    // the folder's path when the export runs.
    std::ofstream(GameFiles::Folder()) << "a file where the folder would be";
    auto saved = GameFiles::Export(SgfGame{}, "2026-12-26T01:52:00Z");
    ASSERT_TRUE(std::holds_alternative<std::string>(saved));
    EXPECT_NE(std::get<std::string>(saved).find("games"), std::string::npos);
    EXPECT_TRUE(GameFiles::List().empty());
    auto read = GameFiles::Read(GameFiles::Folder());
    EXPECT_TRUE(std::holds_alternative<std::string>(read));
    // A path below a regular file cannot exist; the answer is again a message, not an exception.
    EXPECT_TRUE(std::holds_alternative<std::string>(GameFiles::Read(GameFiles::Folder() / "none")));
}

// The list offers the folder's own plain records, newest first; opening one by its name never
// leaves the folder, whatever the name or the file is.
TEST_F(GameFilesTest, TheListAndItsNamesStayInsideTheFolder) {
    SgfGame game;
    game.size = 3;
    game.link = 3;
    game.moves = {4, 0};
    const fs::path folder = GameFiles::Folder();
    fs::create_directories(folder);
    // This is a valid record, so a refusal to open it by "../outside.sgf" or through the link
    // comes from where it lies, not from what it holds.
    const fs::path outside = folder.parent_path() / "outside.sgf";
    std::ofstream(outside) << WriteSgf(game);
    // One reading of the clock serves all three files, which keeps their ages exactly 20 seconds
    // apart.
    const auto now = fs::file_time_type::clock::now();
    // Written in the order old, new, older: the list goes by the time, not the name.
    for (auto [name, age] : {std::pair{"b-old.sgf", 20}, {"a-new.sgf", 0}, {"c-older.sgf", 40}}) {
        std::ofstream(folder / name) << WriteSgf(game);
        // Set after the writing stream has closed, because a later write would replace the time
        // with the present one.
        fs::last_write_time(folder / name, now - std::chrono::seconds(age));
    }
    std::ofstream(folder / "notes.txt") << "not a record";
    fs::create_directory(folder / "folder.sgf");
    fs::create_symlink(outside, folder / "link.sgf");
    // Opening a pipe for reading blocks until a writer comes, so code that opened it before
    // checking its kind would hang here.
    ASSERT_EQ(mkfifo((folder / "pipe.sgf").c_str(), 0600), 0);

    std::vector<std::string> names;
    for (const fs::path& file : GameFiles::List()) {
        EXPECT_EQ(file.parent_path(), folder);
        names.push_back(file.filename().string());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a-new.sgf", "b-old.sgf", "c-older.sgf"}));

    EXPECT_TRUE(std::holds_alternative<SgfGame>(GameFiles::ReadListed("a-new.sgf")));
    // The last name spells the path of a listed record with "/." added, and is refused all the
    // same: a name must match a listed file, not merely lead to one.
    for (const char* name : {"", ".", "..", "../outside.sgf", "/etc/passwd", "link.sgf", "pipe.sgf",
                             "folder.sgf", "missing.sgf", "a-new.sgf/."}) {
        auto read = GameFiles::ReadListed(name);
        EXPECT_TRUE(std::holds_alternative<std::string>(read)) << name;
    }
}

}  // namespace
}  // namespace noughts
