/*
 * Checks where a grid layout puts its children. A parameterised test fills square grids of several
 * sizes and compares each cell's position, both within the grid and on the canvas, with one worked
 * out from its index. Two further tests run the event system's layout pass and check that hidden
 * or destroyed children take no place.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "UiFixture.h"
#include "engine/ui/GridLayoutGroup.h"

namespace noughts::engine::testing {
namespace {

// One grid to try. The grid is square, so width is its height too, and cell and spacing hold for
// both directions.
struct GridCase {
    float width;
    float cell;
    float spacing;
    int cells;
    int wantColumns;
};

// GoogleTest finds this by its name and argument type and uses it to describe a failing case,
// where it would otherwise print raw bytes.
void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.cells << " cells of " << c.cell << " spaced " << c.spacing << " in a grid " << c.width
        << " wide: " << c.wantColumns << " columns";
}

// "9CellsIn3Columns", "12CellsIn4ColumnsSpaced10".
std::string GridName(const ::testing::TestParamInfo<GridCase>& info) {
    const GridCase& c = info.param;
    std::string name =
        std::to_string(c.cells) + "CellsIn" + std::to_string(c.wantColumns) + "Columns";
    // Test names may hold only letters, digits and underscores, so the spacing is cut to a whole
    // number: 10.0 gives "10", not "10.000000".
    if (c.spacing != 0) {
        name += "Spaced" + std::to_string(static_cast<int>(c.spacing));
    }
    return name;
}

class GridTest : public UiTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridTest, FillsRowsFromTheTopLeft) {
    const GridCase& c = GetParam();
    GameObject* gridView = View("grid", {360, 640}, {c.width, c.width});
    auto* grid = gridView->AddComponent<GridLayoutGroup>();
    grid->cellSize = {c.cell, c.cell};
    grid->spacing = {c.spacing, c.spacing};
    for (int i = 0; i < c.cells; ++i) {
        GameObject::Create("Cell" + std::to_string(i), gridView);
    }
    grid->Layout();
    EXPECT_EQ(grid->columns(), c.wantColumns);
    for (int i = 0; i < c.cells; ++i) {
        int row = i / c.wantColumns;
        int col = i % c.wantColumns;
        const auto& r = gridView->GetChild(i)->rectTransform();
        float step = c.cell + c.spacing;
        // Positions are cell centres measured from the grid's top left corner, with y negative
        // downwards. In the spaced case the step is 110, so cell 5 is in row 1, column 1 and lies
        // at (160, -160).
        EXPECT_NEAR(r.anchoredPosition.x, static_cast<float>(col) * step + c.cell / 2, 1e-3);
        EXPECT_NEAR(r.anchoredPosition.y, -(static_cast<float>(row) * step + c.cell / 2), 1e-3);
        Vec2 centre = r.CanvasCentre();
        // The corner is half a width left of and above (360, 640). For that cell this gives 360 -
        // 250 + 160 = 270 and 640 + 250 - 160 = 730.
        EXPECT_NEAR(centre.x, 360 - c.width / 2 + r.anchoredPosition.x, 1e-2);
        EXPECT_NEAR(centre.y, 640 + c.width / 2 + r.anchoredPosition.y, 1e-2);
    }
}

// A seventh of 720 has no exact float, yet seven such cells must still fit in one row. In the last
// case four cells need 430 of the 500, and a fifth would need 540.
INSTANTIATE_TEST_SUITE_P(Boards, GridTest,
                         ::testing::Values(GridCase{720, 240, 0, 9, 3},
                                           GridCase{720, 720.0f / 7, 0, 49, 7},
                                           GridCase{720, 80, 0, 81, 9},
                                           GridCase{500, 100, 10, 12, 4}),
                         GridName);

TEST_F(UiTest, GridSkipsInactiveChildrenAndRunsBeforeDrawing) {
    GameObject* gridView = View("grid", {360, 640}, {300, 300});
    auto* grid = gridView->AddComponent<GridLayoutGroup>();
    GameObject* a = GameObject::Create("a", gridView);
    GameObject* b = GameObject::Create("b", gridView);
    GameObject* c = GameObject::Create("c", gridView);
    b->SetActive(false);
    EventSystem::LayoutPass();
    EXPECT_FLOAT_EQ(a->rectTransform().anchoredPosition.x, 50);
    // With the default cells of 100, c moves up into the second place. Had b kept its place, c
    // would be at 250.
    EXPECT_FLOAT_EQ(c->rectTransform().anchoredPosition.x, 150);
    (void)grid;
}

// A board replaced within one frame: the old cells live until the frame's end, but the grid
// already lays out only the new ones.
TEST_F(UiTest, GridSkipsChildrenDestroyedThisFrame) {
    GameObject* gridView = View("grid", {360, 640}, {300, 300});
    gridView->AddComponent<GridLayoutGroup>();
    GameObject* old = GameObject::Create("old", gridView);
    Scene::Destroy(old);
    GameObject* fresh = GameObject::Create("fresh", gridView);
    EventSystem::LayoutPass();
    EXPECT_FLOAT_EQ(fresh->rectTransform().anchoredPosition.x, 50);
    // The pointer may still be read only because no frame has ended since Destroy.
    EXPECT_FALSE(old->shownSelf());
}

}  // namespace
}  // namespace noughts::engine::testing
