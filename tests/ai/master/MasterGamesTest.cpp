// Whole games of the master engine against every other engine on the settings the solver
// covers, from every first stone and every reply to its own: the master engine never loses
// them, and wins every game it opens on 4x4 with a run of 3.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "ai/EngineRegistry.h"
#include "ai/GameEngine.h"
#include "ai/TestEngines.h"
#include "ai/Tile.h"
#include "ai/master/MasterAi.h"
#include "ai/master/MasterBoard.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"

namespace noughts::ai::master {
namespace {

using ai::testing::kEngines;

enum class Result { MasterWins, Draw, MasterLoses };

// One game refereed with the game's rules: `forced` is the cell of the second stone when the
// master opens, of the first when the opponent does; nothing when the master took that cell.
std::optional<Result> Play(int n, int link, int opponent, bool masterOpens, int forced) {
    // The opponent reads a tile grid kept in step with the game, as the adapter keeps it.
    GameEngine grid;
    grid.NewGrid(n, n);
    MasterAi master;
    std::unique_ptr<Engine> other =
        Engines()[static_cast<size_t>(opponent)].factory(EngineSetup{n, link, &grid});
    MasterRules rules;
    rules.size = n;
    rules.link = link;
    MasterBoard board(rules);
    EnginePosition position;
    position.size = n;
    position.link = link;
    position.cells.assign(static_cast<size_t>(n * n), Side::None);
    const Side masterSide = masterOpens ? Side::X : Side::O;
    for (Side side = Side::X;; side = Opponent(side)) {
        Engine& engine = side == masterSide ? static_cast<Engine&>(master) : *other;
        int cell = -1;
        if (side != masterSide && board.Stones() == (masterOpens ? 1 : 0)) {
            if (board.At(forced) != kEmpty) {
                return std::nullopt;
            }
            cell = forced;
        } else {
            position.toMove = side;
            cell = engine.Move(position, EngineLimits{});
        }
        if (cell < 0) {  // an engine without a move plays the first empty cell, as the adapter does
            for (cell = 0; board.At(cell) != kEmpty; ++cell) {
            }
        }
        EXPECT_EQ(board.At(cell), kEmpty) << "cell " << cell;
        if (board.At(cell) != kEmpty) {
            return Result::MasterLoses;
        }
        grid.SetGrid(cell % n, cell / n, Tile::Piece2Tile(PieceOf(side)));
        position.cells[static_cast<size_t>(cell)] = side;
        const bool won = board.WouldWin(cell, NumberOf(side));
        board.Play(cell, side);
        if (won) {
            return side == masterSide ? Result::MasterWins : Result::MasterLoses;
        }
        if (board.Empties() == 0 || board.IsEarlyDraw()) {
            return Result::Draw;
        }
    }
}

struct Setting {
    int n;
    int link;
    bool masterMustWinWhenOpening;
};

void PrintTo(const Setting& s, std::ostream* os) {
    *os << s.n << "x" << s.n << " board, run of " << s.link;
}

class MasterGamesTest : public ::testing::TestWithParam<Setting> {
protected:
    void SetUp() override { engine::Log::SetEnabled(false); }
    void TearDown() override { engine::Log::SetEnabled(true); }
};

TEST_P(MasterGamesTest, NeverLosesFromAnyOpening) {
    const Setting s = GetParam();
    engine::Random::Seed(static_cast<uint64_t>(s.n * 10 + s.link));
    for (int opponent = 0; opponent < kEngines; ++opponent) {
        for (bool masterOpens : {true, false}) {
            // Where the first mover wins, only the master engine's own openings are its to hold.
            if (s.masterMustWinWhenOpening && !masterOpens) {
                continue;
            }
            for (int forced = 0; forced < s.n * s.n; ++forced) {
                const std::optional<Result> r = Play(s.n, s.link, opponent, masterOpens, forced);
                if (!r) {
                    continue;
                }
                const std::string game = "opponent " + std::to_string(opponent) +
                                         (masterOpens ? ", master opens" : ", opponent opens") +
                                         ", forced cell " + std::to_string(forced);
                if (s.masterMustWinWhenOpening) {
                    EXPECT_EQ(*r, Result::MasterWins) << game;
                } else {
                    EXPECT_NE(*r, Result::MasterLoses) << game;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Solved, MasterGamesTest,
                         ::testing::Values(Setting{3, 3, false}, Setting{4, 4, false},
                                           Setting{4, 3, true}));

}  // namespace
}  // namespace noughts::ai::master
