/*
 * Drives a position tween through fixed engine steps and reads where its view stands, then samples
 * position, scale and alpha tweens directly at factors 0 and 1. TweenTest gives its tests a
 * disabled half-second tween from x = -100 to x = 100 and counts the finish callbacks; the frame
 * counts rest on 30 steps covering that half second. TweenKindTest steps no frames, since it calls
 * Sample itself.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Tween.h"

namespace noughts::engine::testing {
namespace {

class TweenTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        view = View("marker", {360, 640}, {50, 50});
        tween = MakePositionTween(view, {-100, 0}, {100, 0}, 0.5);
        tween->onFinished = [this] { ++finished; };
        tween->SetEnabled(false);
    }
    float X() const { return view->rectTransform().anchoredPosition.x; }
    GameObject* view = nullptr;
    Tween* tween = nullptr;
    int finished = 0;
};

TEST_F(TweenTest, ForwardReachesItsEndTurnsOffAndReports) {
    tween->PlayForward();
    EXPECT_TRUE(tween->enabled());
    EXPECT_FLOAT_EQ(X(), -100) << "starts from factor 0";
    Frames(15);
    EXPECT_NEAR(X(), 0, 1);
    Frames(15);
    EXPECT_FLOAT_EQ(X(), 100);
    EXPECT_FALSE(tween->enabled());
    EXPECT_EQ(finished, 1);
    // Five more frames show that a finished tween stays quiet: the callback must not fire again.
    Frames(5);
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, ReverseRunsBackFromWhereItIs) {
    tween->PlayForward();
    Frames(30);
    tween->PlayReverse();
    Frames(15);
    EXPECT_NEAR(X(), 0, 1);
    Frames(15);
    EXPECT_FLOAT_EQ(X(), -100);
    // One report for the run forward and one for the run back.
    EXPECT_EQ(finished, 2);
}

TEST_F(TweenTest, DelayHoldsTheStart) {
    // A delay of 0.25 s takes 15 steps, so x is still -100 after them; the next 30 steps cover the
    // 0.5 s run.
    tween->delay = 0.25;
    tween->PlayForward();
    Frames(15);
    EXPECT_FLOAT_EQ(X(), -100);
    Frames(30);
    EXPECT_FLOAT_EQ(X(), 100);
}

struct KindCase {
    Tween::Kind kind;
    Vec2 from, to;
};

std::string KindName(Tween::Kind kind) {
    switch (kind) {
        case Tween::Kind::Position:
            return "Position";
        case Tween::Kind::Scale:
            return "Scale";
        case Tween::Kind::Alpha:
            return "Alpha";
    }
    // Reached only for a value outside the three kinds. GoogleTest accepts just letters, digits
    // and underscores in parameter names, which this text respects.
    return "Kind" + std::to_string(static_cast<int>(kind));
}

void PrintTo(const KindCase& c, std::ostream* os) {
    *os << KindName(c.kind) << " from " << c.from.ToString() << " to " << c.to.ToString();
}

class TweenKindTest : public UiTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(TweenKindTest, SamplesTheEndpointsOfEachKind) {
    GameObject* v = View("v", {360, 640}, {50, 50});
    Tween* t = MakeTween(v, GetParam().kind, GetParam().from, GetParam().to, 0.2);
    auto value = [&] {
        switch (GetParam().kind) {
            case Tween::Kind::Position:
                return v->rectTransform().anchoredPosition;
            case Tween::Kind::Scale:
                return v->rectTransform().localScale;
            case Tween::Kind::Alpha:
                // Alpha is a single number, so it travels in x with y held at 0; that is why its
                // case runs from {0, 0} to {1, 0}.
                return Vec2{v->GetComponent<CanvasGroup>()->alpha, 0};
        }
        return Vec2{};
    };
    t->Sample(0);
    EXPECT_EQ(value(), GetParam().from);
    t->Sample(1);
    EXPECT_EQ(value(), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TweenKindTest,
                         ::testing::Values(KindCase{Tween::Kind::Position, {0, -50}, {0, 50}},
                                           KindCase{Tween::Kind::Scale, {0, 0}, {1, 1}},
                                           KindCase{Tween::Kind::Alpha, {0, 0}, {1, 0}}),
                         [](const ::testing::TestParamInfo<KindCase>& testCase) {
                             return KindName(testCase.param.kind);
                         });

}  // namespace
}  // namespace noughts::engine::testing
