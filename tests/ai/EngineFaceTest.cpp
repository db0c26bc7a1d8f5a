// Every engine of the registry behind the one face: a position in, an empty cell out, for
// either side and on every board size; and the wrapper of the heuristic engines keeping the tile
// grid they read in step with the positions it is given.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "ai/Engine.h"
#include "ai/EngineRegistry.h"
#include "ai/GameEngine.h"
#include "ai/Side.h"
#include "ai/Tile.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"

namespace noughts::ai {
namespace {

// Rows of 'X', 'O' and '.'.
EnginePosition PositionOf(const std::vector<std::string>& rows, int link, Side toMove) {
    EnginePosition position;
    position.size = static_cast<int>(rows.size());
    position.link = link;
    position.toMove = toMove;
    for (const std::string& row : rows) {
        for (char c : row) {
            position.cells.push_back(c == 'X' ? Side::X : c == 'O' ? Side::O : Side::None);
        }
    }
    return position;
}

class EveryEngine : public ::testing::TestWithParam<std::string> {
protected:
    // The heuristic engines log every line they weigh: muted here.
    void SetUp() override {
        logOn_ = engine::Log::Enabled();
        engine::Log::SetEnabled(false);
    }
    void TearDown() override { engine::Log::SetEnabled(logOn_); }

private:
    bool logOn_ = true;
};

TEST_P(EveryEngine, AnswersAnEmptyCellOfThePosition) {
    const EngineEntry* entry = FindEngine(GetParam());
    ASSERT_NE(entry, nullptr);
    const std::vector<EnginePosition> positions = {
        PositionOf({"...", "...", "..."}, 3, Side::O),
        PositionOf({"X.O", ".X.", "O.."}, 3, Side::X),
        PositionOf({".....", ".XO..", ".OX..", "...X.", "..O.."}, 4, Side::O),
        PositionOf({".........", ".........", ".........", "...OX....", "...XO....", "....X....",
                    ".........", ".........", "........."},
                   5, Side::O),
        PositionOf({".........", ".........", ".........", ".........", ".........", ".........",
                    ".........", ".........", "........."},
                   5, Side::X),
    };
    EngineLimits limits;
    limits.maxNodes = 2000;  // the master engine's search kept short
    for (const EnginePosition& position : positions) {
        SCOPED_TRACE(std::to_string(position.size) + "x" + std::to_string(position.size) +
                     ", stones " + std::to_string(position.Stones()));
        engine::Random::Seed(3);
        std::unique_ptr<Engine> engine = entry->factory(EngineSetup{position.size, position.link});
        const int cell = engine->Move(position, limits);
        ASSERT_GE(cell, 0);
        ASSERT_LT(cell, position.size * position.size);
        EXPECT_EQ(position.cells[static_cast<size_t>(cell)], Side::None) << "cell " << cell;
    }
}

std::vector<std::string> EngineNames() {
    std::vector<std::string> names;
    for (const EngineEntry& entry : Engines()) {
        names.emplace_back(entry.name);
    }
    return names;
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryEngine, ::testing::ValuesIn(EngineNames()),
                         [](const ::testing::TestParamInfo<std::string>& testCase) {
                             return noughts::testing::CaseName(testCase.param);
                         });

TEST(EngineRegistryTest, NamesAreUniqueAndGradesFindTheirEngine) {
    for (const EngineEntry& entry : Engines()) {
        EXPECT_EQ(FindEngine(entry.name), &entry) << entry.name;
        if (entry.grade != 0) {
            EXPECT_EQ(EngineOfGrade(entry.grade), &entry) << entry.name;
        }
    }
    EXPECT_EQ(FindEngine("nobody"), nullptr);
    EXPECT_EQ(EngineOfGrade(0), nullptr);
    ASSERT_NE(EngineOfGrade(4), nullptr);
    EXPECT_EQ(EngineOfGrade(4)->name, "master");
}

// A position taken back and changed (an undo, a set-up position) reaches the lent grid as
// placements and removals; the stones already there stay as they were placed.
TEST(HeuristicEngineTest, KeepsTheGridInStepWithThePosition) {
    GameEngine grid;
    grid.NewGrid(3, 3);
    std::unique_ptr<Engine> engine = FindEngine("hard")->factory(EngineSetup{3, 3, &grid});
    grid.SetGrid(0, 0, Tile::TYPE_CROSS);  // the lender's own mirror of X on cell 0

    const EnginePosition first = PositionOf({"X..", ".O.", "..."}, 3, Side::X);
    int cell = engine->Move(first, {});
    EXPECT_EQ(first.cells[static_cast<size_t>(cell)], Side::None);
    EXPECT_EQ(grid.UndoableTiles(), 2);
    EXPECT_EQ(grid.Moves(Tile::TYPE_CROSS).front(), &grid.At(0, 0)) << "left where it was";
    EXPECT_EQ(grid.At(1, 1).type, Tile::TYPE_CIRCLE);

    const EnginePosition second = PositionOf({"...", ".X.", "..O"}, 3, Side::O);
    cell = engine->Move(second, {});
    EXPECT_EQ(second.cells[static_cast<size_t>(cell)], Side::None);
    EXPECT_EQ(grid.UndoableTiles(), 2);
    EXPECT_EQ(grid.At(0, 0).type, Tile::TYPE_NONE);
    EXPECT_EQ(grid.At(1, 1).type, Tile::TYPE_CROSS);
    EXPECT_EQ(grid.At(2, 2).type, Tile::TYPE_CIRCLE);
    EXPECT_EQ(grid.Moves(Tile::TYPE_CIRCLE).size(), 1u);
}

}  // namespace
}  // namespace noughts::ai
