/*
 * Plays random games to their end, writes them as SGF and reads them back, then feeds the reader
 * records in the style of other programs and a list of bad ones. ReadSgf answers with a variant,
 * either the game or a text with the reason, so the tests look at which one is held before they
 * take it out. The last test gives fixed move lists to ReviewMatch and compares the turning point
 * and its wording.
 */
#include "match/Sgf.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "ai/RandomAi.h"
#include "engine/backend/ResetEngine.h"
#include "engine/services/Random.h"
#include "match/DataBoard.h"
#include "match/DataLevel.h"
#include "match/Define.h"
#include "match/MatchReview.h"
#include "match/MoveList.h"

namespace noughts {
namespace {

// A seeded game of random moves on `size`/`link`, played by the referee to its end.
SgfGame SeededGame(int32_t size, int32_t link, uint64_t seed) {
    // The random source is shared, so seeding it here makes the game depend on the three arguments
    // alone.
    engine::Random::Seed(seed);
    SgfGame game;
    game.size = size;
    game.link = link;
    // The round trip uses seeds 1 and 2, so X opens one game and O the other on each board.
    game.opener = seed % 2 == 0 ? Define::Pieces::O : Define::Pieces::X;
    game.playerO = "You";
    // A bare ']' would end an SGF value and a backslash escapes the next character, so this name
    // comes back whole only if the writer escapes and the reader undoes it.
    game.playerX = "Computer [hard] \\ 1";
    DataBoard board;
    board.StartGame(DataLevel(size, link));
    while (!board.isEnd) {
        const std::vector<int32_t> empty = board.GetAllAvailableCell();
        const int32_t cell =
            empty[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(empty.size())))];
        // moves.size() is the index of the move being played, counted from 0, so the side has to
        // be worked out before the cell is pushed.
        board.PlayStep(SideOfMove(game.moves.size(), game.opener), cell);
        game.moves.push_back(cell);
    }
    game.finished = true;
    game.winSide = board.winSide;
    return game;
}

TEST(SgfTest, SeededGamesOnEveryBoardRoundTrip) {
    engine::ResetEngine();
    for (int32_t size = 3; size <= 9; ++size) {
        // 3x3 gets only link 3, 4x4 gets 3 and 4, and larger boards get 3 to 5: 18 boards, 36
        // games with the two seeds.
        for (int32_t link = 3; link <= std::min(size, 5); ++link) {
            for (uint64_t seed : {1u, 2u}) {
                const SgfGame game = SeededGame(size, link, seed);
                const std::string text = WriteSgf(game);
                auto read = ReadSgf(text);
                ASSERT_TRUE(std::holds_alternative<SgfGame>(read)) << text << "\n"
                                                                   << std::get<std::string>(read);
                const SgfGame& back = std::get<SgfGame>(read);
                EXPECT_EQ(back.size, size);
                EXPECT_EQ(back.link, link);
                EXPECT_EQ(back.moves, game.moves) << text;
                EXPECT_EQ(back.opener, game.opener);
                EXPECT_EQ(back.playerO, game.playerO);
                EXPECT_EQ(back.playerX, game.playerX);
                EXPECT_EQ(back.winSide, game.winSide);
                EXPECT_TRUE(back.finished);
            }
        }
    }
}

// What other programs write: no run length (five in a row), comments, unknown properties,
// variations (the first is the main line), moves in the root, lower-case letters in names.
TEST(SgfTest, RecordsOfOtherProgramsOpen) {
    // The three bytes of the mark and two spaces come first, so substr(5) below starts at the '('.
    // The escaped bracket in PB has to stay part of the name.
    const std::string text =
        "\xEF\xBB\xBF  (;GaMe[4]FF[3]SZ[9]PB[Black \\] Player]PW[White]C[a comment]XY[unknown]\n"
        "B[ee]\n;W[dd]C[second];B[ef]TM[12](;W[de];B[eg])(;W[aa]))";
    // The byte-order mark is not SGF: a record that starts with it is refused...
    EXPECT_TRUE(std::holds_alternative<std::string>(ReadSgf(text)));
    // ...and reads once it is gone.
    auto read = ReadSgf(text.substr(5));
    ASSERT_TRUE(std::holds_alternative<SgfGame>(read)) << std::get<std::string>(read);
    const SgfGame& game = std::get<SgfGame>(read);
    EXPECT_EQ(game.size, 9);
    EXPECT_EQ(game.link, 5);
    EXPECT_EQ(game.opener, Define::Pieces::X);
    EXPECT_EQ(game.playerX, "Black ] Player");
    // The column keeps its letter and rows count from the bottom: dd is the fourth row from the
    // top, 9 - 3 = 6, hence d6. W[aa] of the second variation must not show up.
    EXPECT_EQ(MoveListText(game.moves, 9, game.opener),
              "1. X e5  2. O d6  3. X e4  4. O d5  5. X e3");
    EXPECT_FALSE(game.finished);
}

TEST(SgfTest, ABadRecordGetsOneLine) {
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    // Without SZ the board is taken as 15x15 and without RL the run as five, which is why a bare
    // SZ[3] is refused for its run. In "after the end", B fills the left column with move 5, so
    // W[cc], c1 on the board, is one move too many. The 100000 brackets would exhaust the stack of
    // a reader that recursed for each one, and 10 << 20 is ten times the limit its message names.
    const std::vector<Case> cases = {
        {"not SGF", "hello", "not an SGF record"},
        {"empty", "", "not an SGF record"},
        {"another game", "(;GM[1]SZ[9];B[ee])", "another game (GM[1])"},
        {"no size: fifteen", "(;GM[4];B[hh])", "15x15"},
        {"a board we do not play", "(;GM[4]SZ[19];B[aa])", "19x19"},
        {"not square", "(;GM[4]SZ[9:7])", "not square"},
        {"a run we do not play", "(;GM[4]SZ[9]RL[6])", "run of 6"},
        {"a run longer than the board", "(;GM[4]SZ[3]RL[4])", "run of 4"},
        {"five on three", "(;GM[4]SZ[3])", "run of 5"},
        {"a repeated move", "(;GM[4]SZ[9];B[ee];W[ee])", "move 2 (e5) is on a cell already taken"},
        {"off the board", "(;GM[4]SZ[9];B[ej])", "move 1 (B[ej]) is off the 9x9 board"},
        {"out of turn", "(;GM[4]SZ[9];B[ee];B[ef])", "second move in a row"},
        {"a pass", "(;GM[4]SZ[9];B[ee];W[])", "move 2 is a pass"},
        {"after the end", "(;GM[4]SZ[3]RL[3];B[aa];W[ba];B[ab];W[bb];B[ac];W[cc])",
         "move 6 (c1) comes after the end"},
        {"set-up stones", "(;GM[4]SZ[9]AB[ee])", "set-up stones (AB)"},
        {"unclosed value", "(;GM[4]SZ[9]C[no end", "stops in the middle"},
        {"unclosed tree", "(;GM[4]SZ[9];B[ee]", "stops in the middle"},
        {"deep nesting", "(;GM[4]SZ[9]" + std::string(100000, '(') + ";B[ee]",
         "stops in the middle"},
        {"10 MB of junk", std::string(10 << 20, 'j'), "more than the 1048576"},
    };
    for (const Case& c : cases) {
        auto read = ReadSgf(c.text);
        ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.name;
        const std::string& why = std::get<std::string>(read);
        // Only the telling part is compared, so the words around it may change.
        EXPECT_NE(why.find(c.says), std::string::npos) << c.name << ": " << why;
        EXPECT_EQ(why.find('\n'), std::string::npos) << c.name << ": one line";
    }
}

// The review finds where the match was decided and words it for the player.
TEST(MatchReviewTest, TheTurningPointIsFoundAndWorded) {
    engine::ResetEngine();
    struct Case {
        const char* name;
        int32_t size, link, opener;
        std::vector<int32_t> moves;
        // 0 stands for kReviewNodes; the loop below puts it in.
        uint64_t nodes;
        int32_t turning;  // 0 for none
        const char* summary;
    };
    // Cells count row by row from the top left, so cell 0 is a3 on 3x3 and cell 4 is e9 on 9x9. In
    // the second match move 8 is cell 0 (a9), and X completes e5-e9 with cell 4 as move 9.
    const std::vector<Case> cases = {
        // X in the centre, O on an edge: lost at once on 3x3.
        {"3x3 edge reply",
         3,
         3,
         2,
         {4, 1, 0, 8, 3, 5, 6},
         0,
         2,
         "Move 2 lost the match for O; a3 would have held: builds toward a line"},
        // X's four e5-e8 is closed at e4; O plays a9 instead of e9.
        {"9x9 four left open",
         9,
         5,
         2,
         {40, 49, 31, 39, 22, 30, 13, 0, 4},
         2000,
         8,
         "Move 8 let X make five in a row; e9 would have blocked it"},
        {"3x3 held to a draw",
         3,
         3,
         2,
         {4, 0, 2, 6, 3, 5, 1, 7, 8},
         0,
         0,
         "No turning point: the match was held to the end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MatchReview review =
            ReviewMatch(c.size, c.link, c.opener, c.moves, c.nodes == 0 ? kReviewNodes : c.nodes);
        ASSERT_EQ(review.moves.size(), c.moves.size());
        // Moves are numbered from 1, so 0 is free to mean that there is no turning point.
        EXPECT_EQ(review.turning ? review.turning->move : 0, c.turning);
        EXPECT_EQ(review.summary, c.summary);
    }
}

}  // namespace
}  // namespace noughts
