/*
 * Pits engines against each other through the arena and checks the tallies, opening moves,
 * forfeits and reports that come back. The fixture's tests call the arena in this process, silence
 * the log while they run and reset the engine after each one. The command tests start the built
 * executable through a shell instead, so they need no fixture and judge it by exit status and
 * printed text. Most expectations are sums or bounds, since the exact course of a game depends on
 * the engines.
 */
#include "app/tools/Arena.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <variant>

#include "engine/backend/ResetEngine.h"
#include "engine/services/Log.h"

namespace noughts::app {
namespace {

class ArenaTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetEnabled(false); }
    void TearDown() override {
        // The reset comes while the log is still off, so anything logged during it stays out of
        // the test output.
        engine::ResetEngine();
        engine::Log::SetEnabled(true);
    }

    // Unwraps the arena's result, which is either an error text or the tallies. An error is
    // recorded as a failure without stopping the test: the caller goes on with an empty result, so
    // its own expectations may fail as well.
    static ArenaResult Run(const ArenaOptions& options) {
        auto result = RunArena(options);
        if (auto* error = std::get_if<std::string>(&result)) {
            ADD_FAILURE() << *error;
            return {};
        }
        return std::get<ArenaResult>(result);
    }
};

// One board to play on: its side length, the run of stones that wins, and how many games each
// pairing gets.
struct Setting {
    int size;
    int link;
    int games;
};

// Every pair of engines on the settings the game offers, a few games each: the real referee
// refuses nothing and every game ends.
TEST_F(ArenaTest, EveryPairOfEnginesPlaysLegalGames) {
    const Setting settings[] = {{3, 3, 2}, {5, 4, 2}, {7, 4, 1}, {9, 5, 1}};
    for (const Setting& setting : settings) {
        // Both loops walk the same list, so each pairing is played with the sides swapped too, and
        // each engine also meets itself.
        for (EngineKind o : AllEngineKinds()) {
            for (EngineKind x : AllEngineKinds()) {
                ArenaOptions options;
                options.size = setting.size;
                options.link = setting.link;
                options.o = o;
                options.x = x;
                options.games = setting.games;
                options.seed = 11;
                // The master engine's budget kept small: these games prove legality only.
                options.masterBudget = std::chrono::milliseconds(2);
                SCOPED_TRACE(std::string(ToString(o)) + " vs " + std::string(ToString(x)) + " on " +
                             std::to_string(setting.size));
                const ArenaResult r = Run(options);
                EXPECT_EQ(r.o.wins + r.x.wins + r.draws, setting.games);
                // Game 0 is opened by O, game 1 by X, each on the empty board.
                int openedByO = 0;
                // The first moves map a cell's index to how often that side opened there, so
                // adding up the counts gives the games the side opened.
                for (const auto& [cell, count] : r.o.firstMoves) {
                    EXPECT_GE(cell, 0);
                    EXPECT_LT(cell, setting.size * setting.size);
                    openedByO += count;
                }
                int openedByX = 0;
                for (const auto& [cell, count] : r.x.firstMoves) {
                    openedByX += count;
                }
                // O takes the odd game: two games split 1 and 1, while a single game gives (1 + 1)
                // / 2 = 1 to O and 1 / 2 = 0 to X.
                EXPECT_EQ(openedByO, (setting.games + 1) / 2);
                EXPECT_EQ(openedByX, setting.games / 2);
            }
        }
    }
}

TEST_F(ArenaTest, TheSameSeedPlaysTheSameGames) {
    ArenaOptions options;
    options.size = 5;
    options.link = 4;
    options.o = EngineNamed("medium");
    options.x = EngineNamed("random");
    options.games = 6;
    options.seed = 2024;
    // Both runs get the same options object. Only tallies and moves are compared, because time
    // taken varies from run to run.
    const ArenaResult a = Run(options);
    const ArenaResult b = Run(options);
    EXPECT_EQ(a.o.wins, b.o.wins);
    EXPECT_EQ(a.x.wins, b.x.wins);
    EXPECT_EQ(a.draws, b.draws);
    EXPECT_EQ(a.o.firstMoves, b.o.firstMoves);
    EXPECT_EQ(a.x.firstMoves, b.x.firstMoves);
    EXPECT_EQ(a.o.moves, b.o.moves);
    EXPECT_EQ(a.x.moves, b.x.moves);
}

TEST_F(ArenaTest, StrongEngineBeatsChanceOnTheSmallBoard) {
    ArenaOptions options;
    options.size = 3;
    options.link = 3;
    options.o = EngineNamed("nightmare");
    options.x = EngineNamed("random");
    options.games = 200;
    options.seed = 5;
    const ArenaResult r = Run(options);
    // The grade is imperfect by design (about 2 % of games go to random moves on 3x3).
    EXPECT_LE(r.x.wins, 10) << "the nightmare engine loses at most 5 % to random moves on 3x3";
    // With at most 10 losses in 200 games, this still leaves room for 40 draws.
    EXPECT_GE(r.o.wins, 150);
}

TEST_F(ArenaTest, JsonCarriesEveryMemberInOrder) {
    ArenaOptions options;
    options.size = 3;
    options.link = 3;
    options.o = EngineNamed("hard");
    options.x = EngineNamed("random");
    options.games = 2;
    // The result is filled in by hand and no game is played, so each expected figure below is
    // known exactly.
    ArenaResult r;
    r.o.wins = 1;
    r.draws = 1;
    r.o.firstMoves = {{4, 1}};
    r.x.firstMoves = {{0, 1}};
    r.o.moves = 4;
    r.o.totalUs = 10;
    r.o.maxUs = 5;
    // The ordered variant keeps members as they were written; the plain json type would sort the
    // keys and hide a change of order.
    const auto j = nlohmann::ordered_json::parse(FormatArenaJson(options, r));
    std::string keys;
    for (const auto& [key, value] : j.items()) {
        keys += key + " ";
    }
    EXPECT_EQ(keys,
              "size link games o x o_wins x_wins draws first_moves move_us played roles elo ");
    EXPECT_EQ(j["o"], "hard");
    EXPECT_EQ(j["x"], "random");
    EXPECT_EQ(j["first_moves"]["o"]["4"], 1);
    EXPECT_EQ(j["first_moves"]["x"]["0"], 1);
    // The mean is total time over moves, 10 / 4 = 2.5. X has made no moves, and its mean must come
    // out as 0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(j["move_us"]["o"]["mean"].get<double>(), 2.5);
    EXPECT_DOUBLE_EQ(j["move_us"]["o"]["max"].get<double>(), 5.0);
    EXPECT_DOUBLE_EQ(j["move_us"]["x"]["mean"].get<double>(), 0.0);
}

// The command line, run as a user would.
std::pair<int, std::string> RunCommand(const std::string& args) {
    // Error output is merged into the captured text, so a failed expectation can show the
    // program's message. It also means that a run whose output is parsed as JSON must print
    // nothing else on either stream.
    const std::string command = std::string(NOUGHTS_EXE) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buf[512];
    // A line longer than the buffer arrives in several pieces, which are simply joined.
    while (pipe != nullptr && fgets(buf, sizeof buf, pipe) != nullptr) {
        out += buf;
    }
    // Closing the pipe waits for the program and returns a wait status, from which the exit code
    // is extracted below.
    const int status = pipe == nullptr ? -1 : pclose(pipe);
    return {WEXITSTATUS(status), out};
}

TEST(ArenaCommand, SeededJsonRunsRepeatExactlyExceptTimings) {
    const std::string args =
        "arena --size 5 --link 4 --o hard --x minmax --games 4 --seed 9 --json";
    auto [code1, out1] = RunCommand(args);
    auto [code2, out2] = RunCommand(args);
    ASSERT_EQ(code1, 0) << out1;
    ASSERT_EQ(code2, 0) << out2;
    auto a = nlohmann::ordered_json::parse(out1);
    auto b = nlohmann::ordered_json::parse(out2);
    // Timings differ between runs, so they are removed before the two documents are compared
    // whole.
    a.erase("move_us");
    b.erase("move_us");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a["games"], 4);
    EXPECT_EQ(a["o_wins"].get<int>() + a["x_wins"].get<int>() + a["draws"].get<int>(), 4);
}

// A program on a side is driven through the brain protocol: our own brain plays as well as the
// engine in the process does, and a program that answers nonsense loses its games without
// stopping the run.
TEST_F(ArenaTest, ProgramsPlayThroughTheBrainProtocol) {
    ArenaOptions options;
    options.size = 3;
    options.link = 3;
    options.o = EngineNamed("master");
    // The child is told the winning length on its own command line, so it must agree with the link
    // option above.
    options.xCommand = std::string(NOUGHTS_EXE) + " brain --engine master --link 3";
    options.games = 4;
    options.masterBudget = std::chrono::milliseconds(20);
    const ArenaResult perfect = Run(options);
    EXPECT_EQ(perfect.draws, 4) << "the solver meets the solver";
    EXPECT_EQ(perfect.x.forfeits, 0);
    EXPECT_EQ(perfect.o.asFirst.draws + perfect.o.asSecond.draws, 4);

    // Sets up as it should, then plays off the board.
    options.xCommand =
        "while read line; do case $line in START*|RESTART*) echo OK;; INFO*) ;; *) echo 9,9;; "
        "esac; done";
    const ArenaResult wrong = Run(options);
    EXPECT_EQ(wrong.o.wins, 4);
    EXPECT_EQ(wrong.x.forfeits, 4);
    // The opening alternates, so four games give O two as first player and two as second.
    EXPECT_EQ(wrong.o.asFirst.wins, 2);
    EXPECT_EQ(wrong.o.asSecond.wins, 2);

    // This program ends without answering anything, which must also cost it each game and leave
    // the run going.
    options.xCommand = "exit 3";
    const ArenaResult absent = Run(options);
    EXPECT_EQ(absent.o.wins, 4);
    EXPECT_EQ(absent.x.forfeits, 4);
}

TEST_F(ArenaTest, TheSequentialTestStopsEarlyOnAPlainDifference) {
    ArenaOptions options;
    options.size = 3;
    options.link = 3;
    options.o = EngineNamed("master");
    options.x = EngineNamed("random");
    options.games = 400;
    options.seed = 3;
    // The two Elo differences to decide between, the lower first; accepting H1 means the evidence
    // favours the 50.
    options.sprt = std::pair{0.0, 50.0};
    const ArenaResult r = Run(options);
    ASSERT_TRUE(r.sprt.has_value());
    EXPECT_EQ(r.sprt->decision, SprtDecision::AcceptH1);
    // The number of games is only a ceiling here, so the tallies must add up to the games actually
    // played.
    EXPECT_LT(r.played, 400);
    EXPECT_EQ(r.o.wins + r.x.wins + r.draws, r.played);
}

TEST(ArenaCommand, TableAndBadArguments) {
    auto [code, out] = RunCommand("arena --size 3 --link 3 --o easy --x random --games 3 --seed 1");
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("draws"), std::string::npos) << out;
    EXPECT_NE(out.find("easy"), std::string::npos) << out;
    // Each refusal has one cause: a link longer than the board, an unknown engine, a board of 12,
    // no player for X, both an engine and a command for X, and test bounds in falling order.
    EXPECT_NE(RunCommand("arena --size 3 --link 4 --o easy --x random --games 1").first, 0);
    EXPECT_NE(RunCommand("arena --size 3 --link 3 --o genius --x random --games 1").first, 0);
    EXPECT_NE(RunCommand("arena --size 12 --link 3 --o easy --x random --games 1").first, 0);
    EXPECT_NE(RunCommand("arena --size 3 --link 3 --o easy --games 1").first, 0)
        << "X has no player";
    EXPECT_NE(RunCommand("arena --size 3 --link 3 --o easy --x easy --x-cmd cat --games 1").first,
              0);
    EXPECT_NE(RunCommand("arena --size 3 --link 3 --o easy --x easy --sprt 5,0 --games 1").first,
              0);
}

}  // namespace
}  // namespace noughts::app
