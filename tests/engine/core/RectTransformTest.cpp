/*
 * Checks the layout arithmetic of RectTransform against positions worked out by hand. Each test
 * hangs objects under a 720 by 1280 canvas, sets anchors, pivot, size, turn or scale, and reads
 * back centres, hit tests or the reverse conversions. No frame is stepped, so results must be
 * right as soon as a field is set.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"

namespace noughts::engine::testing {
namespace {

constexpr float kEps = 1e-3f;

void ExpectNear(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, kEps);
    EXPECT_NEAR(got.y, want.y, kEps);
}

class RectTransformTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        canvas = GameObject::Create("canvas");
        auto& r = canvas->rectTransform();
        // Anchors and pivot at zero put the canvas's own corner at the origin, so canvas
        // coordinates run from {0, 0} to {720, 1280}.
        r.anchorMin = r.anchorMax = r.pivot = {0, 0};
        r.sizeDelta = {720, 1280};
    }
    GameObject* canvas = nullptr;
};

TEST_F(RectTransformTest, CentredChildSitsAtTheParentsCentre) {
    auto* v = GameObject::Create("v", canvas);
    v->rectTransform().sizeDelta = {100, 50};
    v->rectTransform().anchoredPosition = {10, -20};
    // The parent's centre {360, 640} plus the offset {10, -20}. The rectangle then covers x 320 to
    // 420 and y 595 to 645, so the two points below lie just inside and just outside its edges.
    ExpectNear(v->rectTransform().CanvasCentre(), {370, 620});
    EXPECT_TRUE(v->rectTransform().ContainsCanvasPoint({321, 596}));
    EXPECT_FALSE(v->rectTransform().ContainsCanvasPoint({319, 620}));
}

TEST_F(RectTransformTest, StretchedChildFillsItsParent) {
    auto* v = GameObject::Create("v", canvas);
    v->rectTransform().StretchToParent();
    ExpectNear(v->rectTransform().size(), {720, 1280});
    ExpectNear(v->rectTransform().CanvasCentre(), {360, 640});
    v->rectTransform().SetSize({700, 1200});
    // With stretched anchors sizeDelta is the difference from the parent's size: 700 - 720 = -20
    // and 1200 - 1280 = -80.
    ExpectNear(v->rectTransform().sizeDelta, {-20, -80});
}

TEST_F(RectTransformTest, LeftPivotTurnsAboutTheLeftEdge) {
    // A line piece: pivot in the middle of its left edge, turned 90 degrees.
    auto* line = GameObject::Create("line", canvas);
    auto& r = line->rectTransform();
    r.pivot = {0, 0.5f};
    r.sizeDelta = {200, 10};
    r.rotation = 90;
    // The pivot sits at {360, 640} and the turn sends local x along canvas y, so the far end is at
    // 640 + 200 and the centre at 640 + 100. The bar now covers x 355 to 365; the last point,
    // {400, 640}, would be inside it only without the turn.
    ExpectNear(r.LocalToCanvas().Apply({200, 0}), {360, 840});
    ExpectNear(r.CanvasCentre(), {360, 740});
    EXPECT_TRUE(r.ContainsCanvasPoint({362, 830}));
    EXPECT_FALSE(r.ContainsCanvasPoint({400, 640}));
}

TEST_F(RectTransformTest, ScaleAndTopLeftAnchorsCompose) {
    auto* panel = GameObject::Create("panel", canvas);
    panel->rectTransform().sizeDelta = {400, 400};
    panel->rectTransform().localScale = {0.5f, 0.5f};
    auto* cell = GameObject::Create("cell", panel);
    auto& r = cell->rectTransform();
    r.anchorMin = r.anchorMax = {0, 1};
    r.sizeDelta = {100, 100};
    r.anchoredPosition = {50, -50};
    // The panel's top left corner is {-200, 200} from its centre; adding {50, -50} gives {-150,
    // 150}. The panel's scale of 0.5 halves that to {-75, 75} on the canvas.
    ExpectNear(r.localPosition(), {-150, 150});
    ExpectNear(r.CanvasCentre(), {360 - 75, 640 + 75});
    r.SetLocalPosition({0, 0});
    // The reverse way: reaching local {0, 0} from the anchor at {-200, 200} takes {200, -200}.
    ExpectNear(r.anchoredPosition, {200, -200});
}

}  // namespace
}  // namespace noughts::engine::testing
