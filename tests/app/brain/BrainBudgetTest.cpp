// The master engine's budget per move from what a manager says of the time.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CaseNames.h"
#include "app/tools/Brain.h"

namespace noughts::app {
namespace {

struct BudgetCase {
    std::string name;
    BrainClock clock;
    int cellsLeft;
    int budgetMs;
};

void PrintTo(const BudgetCase& c, std::ostream* os) {
    *os << c.name;
}

class BrainBudgetTest : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(BrainBudgetTest, KeepsEveryLimitItIsGiven) {
    const BudgetCase& c = GetParam();
    EXPECT_EQ(MasterBudgetFor(c.clock, c.cellsLeft).count(), c.budgetMs);
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, BrainBudgetTest,
    ::testing::Values(BudgetCase{"nothing said", {}, 81, 150},
                      BudgetCase{"a turn limit", {5000, -1, -1}, 81, 4980},
                      BudgetCase{"a turn limit of nothing", {0, -1, -1}, 81, 1},
                      // 300 ms over our 41 moves to come, less the margin: at least 1 ms.
                      BudgetCase{"time left alone binds", {5000, -1, 300}, 81, 1},
                      BudgetCase{"time left alone binds late", {5000, -1, 3000}, 9, 580},
                      BudgetCase{"time left with no match limit", {5000, 0, 3000}, 9, 580},
                      BudgetCase{"an unlimited time left", {100, 0, 2147483647}, 81, 80},
                      BudgetCase{"a match limit before time left", {5000, 10000, -1}, 9, 1980},
                      BudgetCase{"the turn limit is the smaller", {200, 100000, 100000}, 9, 180}),
    noughts::testing::ByName{});

}  // namespace
}  // namespace noughts::app
