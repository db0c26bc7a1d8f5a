// Whole games of the master engine against every other engine on the settings the solver
// covers, from every first stone and every reply to its own: the master engine never loses
// them, and wins every game it opens on 4x4 with a run of 3.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "ai/GameEngine.h"
#include "ai/TestEngines.h"
#include "ai/master/MasterAi.h"
#include "ai/master/MasterBoard.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"

namespace noughts::ai::master {
namespace {

using ai::testing::EngineOfKind;
using ai::testing::kEngines;

enum class Result { MasterWins, Draw, MasterLoses };

// One game refereed with the game's rules: `forced` is the cell of the second stone when the
// master opens, of the first when the opponent does; nothing when the master took that cell.
std::optional<Result> Play(int n, int link, int opponent, bool masterOpens, int forced) {
    GameEngine grid;
    grid.NewGrid(n, n);
    MasterAi master(n, n, link, grid);
    std::unique_ptr<AIEngine> other = EngineOfKind(opponent, n, link, grid);
    MasterRules rules;
    rules.size = n;
    rules.link = link;
    MasterBoard board(rules);
    const int masterSide = masterOpens ? Tile::TYPE_CROSS : Tile::TYPE_CIRCLE;
    master.m_RequestType = masterSide;
    other->m_RequestType = Other(masterSide);
    for (int side = Tile::TYPE_CROSS;; side = Other(side)) {
        AIEngine& engine = side == masterSide ? static_cast<AIEngine&>(master) : *other;
        int cell = -1;
        if (side != masterSide && board.Stones() == (masterOpens ? 1 : 0)) {
            if (board.At(forced) != kEmpty) {
                return std::nullopt;
            }
            cell = forced;
        } else {
            Position* move =
                board.Stones() == 0 ? engine.GetFirstBestMove(0, 0) : engine.GetBestMove();
            cell = move != nullptr ? move->y * n + move->x : -1;
        }
        if (cell < 0) {  // an engine without a move plays the first empty cell, as the adapter does
            for (cell = 0; board.At(cell) != kEmpty; ++cell) {
            }
        }
        EXPECT_EQ(board.At(cell), kEmpty) << "cell " << cell;
        if (board.At(cell) != kEmpty) {
            return Result::MasterLoses;
        }
        grid.SetGrid(cell % n, cell / n, side);
        const bool won = board.WouldWin(cell, side);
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
