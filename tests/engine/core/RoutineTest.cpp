/*
 * Runs coroutines on a component and counts their steps to learn in which frame each one resumes
 * and what stops it. StartCoroutine runs a routine up to its first wait, and Frames then lets the
 * scene resume it when it is due. The tests tell apart what ends a routine (hiding its object or a
 * parent, stopping it, destroying the object) from what leaves it running, such as disabling the
 * component.
 */
#include <gtest/gtest.h>

#include <memory>

#include <optional>
#include <ostream>

#include "CaseNames.h"
#include "SceneFixture.h"
#include "engine/services/Log.h"

namespace noughts::engine::testing {
namespace {

class Runner : public Component {
public:
    // Shared by every routine on this component, so two running Ticks add two per frame.
    int steps = 0;
    // Empty until Wait resumes, which tells "never resumed" apart from any frame number.
    std::optional<int64_t> resumedInFrame;
    double resumedAt = -1;

    Routine Wait(double seconds) {
        ++steps;
        co_await WaitForSeconds{seconds};
        resumedInFrame = Time::frameCount();
        resumedAt = Time::time();
        ++steps;
    }
    // Has no end of its own. It adds one step when started and one per frame until something stops
    // it.
    Routine Ticks() {
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    }
    // Closes its own view the way a dialog's close routine does, then carries on to the end.
    Routine CloseSelf(GameObject* target) {
        co_await NextFrame{};
        target->SetActive(false);
        ++steps;  // still runs: the routine is stopped only once it suspends
        co_await NextFrame{};
        ++steps;  // never reached
    }
    // The predicate owns what it reads, as a routine waiting on a download does.
    Routine Until(std::shared_ptr<bool> flag) {
        // As a named local the wait lives in the coroutine's frame, so the predicate and its share
        // of the flag stay alive across the suspension.
        WaitUntil set{[flag] { return *flag; }};
        co_await set;
        ++steps;
    }
};

class RoutineTest : public SceneTest {
protected:
    void SetUp() override {
        // Must come first: it resets the engine, which clears the scene in which the object below
        // is made.
        SceneTest::SetUp();
        go = GameObject::Create("go");
        runner = go->AddComponent<Runner>();
    }
    GameObject* go = nullptr;
    Runner* runner = nullptr;
};

struct SecondsCase {
    const char* name;
    double seconds;
    int framesUntilResume;  // counted from the frame in which the routine started
};

void PrintTo(const SecondsCase& c, std::ostream* os) {
    *os << c.name << ": " << c.seconds << " s, resumes in the start frame + "
        << c.framesUntilResume;
}

class WaitForSecondsTest : public RoutineTest, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(WaitForSecondsTest, ResumesOnTheFirstFrameAtOrAfterTheWait) {
    Frames(1);  // the routine starts from inside frame 1, as from an Update
    int64_t startFrame = Time::frameCount();
    double startTime = Time::time();
    runner->StartCoroutine(runner->Wait(GetParam().seconds));
    EXPECT_EQ(runner->steps, 1) << "runs at once up to its first wait";
    // Two frames more than needed, so a routine that resumes a little late fails on its frame
    // number and not as one that never resumed.
    Frames(GetParam().framesUntilResume + 2);
    ASSERT_TRUE(runner->resumedInFrame.has_value());
    EXPECT_EQ(*runner->resumedInFrame - startFrame, GetParam().framesUntilResume);
    // The small allowance covers rounding in the summed frame times. Beyond that, a wait may end
    // late but not early.
    EXPECT_GE(runner->resumedAt - startTime + 1e-9, GetParam().seconds);
}

// At 60 steps a second 0.5 s is exactly 30 frames, while 0.51 s is 30.6 and rounds up to 31. A
// wait of zero still costs one frame, because a suspended routine is not resumed in the frame that
// started it.
INSTANTIATE_TEST_SUITE_P(Waits, WaitForSecondsTest,
                         ::testing::Values(SecondsCase{"HalfASecond", 0.5, 30},
                                           SecondsCase{"NoWait", 0.0, 1},
                                           SecondsCase{"OneFixedStep", 1.0 / 60, 1},
                                           SecondsCase{"JustOverHalfASecond", 0.51, 31},
                                           SecondsCase{"ThreeSeconds", 3.0, 180}),
                         ::noughts::testing::ByName{});

TEST_F(RoutineTest, DeactivatingAParentStopsRoutines) {
    auto* parent = GameObject::Create("parent");
    go->SetParent(parent);
    runner->StartCoroutine(runner->Ticks());
    Frames(3);
    // One step at the start and one for each of the three frames.
    EXPECT_EQ(runner->steps, 4);
    // The routine's own object is only hidden through its parent, and that is enough to stop it
    // for good.
    parent->SetActive(false);
    parent->SetActive(true);
    Frames(3);
    EXPECT_EQ(runner->steps, 4) << "reactivation does not bring a stopped routine back";
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutines) {
    runner->StartCoroutine(runner->Ticks());
    // Unlike hiding the object, this leaves the routine alive: one step at the start plus two
    // frames makes three.
    runner->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(runner->steps, 3);
}

TEST_F(RoutineTest, ARoutineMayDeactivateItsOwnObject) {
    runner->StartCoroutine(runner->CloseSelf(go));
    // The first frame resumes the routine, which hides its own object, counts one step and
    // suspends. The other three frames must not resume it.
    Frames(4);
    EXPECT_EQ(runner->steps, 1);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(RoutineTest, StopCoroutineStopsOnlyThatRoutine) {
    RoutineId first = runner->StartCoroutine(runner->Ticks());
    runner->StartCoroutine(runner->Ticks());
    EXPECT_EQ(runner->steps, 2);
    // Two steps were made at the start. The remaining routine adds one in each of two frames,
    // which makes four; with both still running it would be six.
    runner->StopCoroutine(first);
    Frames(2);
    EXPECT_EQ(runner->steps, 4);
    runner->StopAllCoroutines();
    Frames(2);
    EXPECT_EQ(runner->steps, 4);
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrame) {
    auto flag = std::make_shared<bool>(true);
    runner->StartCoroutine(runner->Until(flag));
    EXPECT_EQ(runner->steps, 0) << "a true predicate still waits for the frame loop";
    Frames(1);
    EXPECT_EQ(runner->steps, 1);
    *flag = false;
    // The predicate is asked again in each frame, so setting the flag later is enough to let the
    // routine through in the next one.
    runner->StartCoroutine(runner->Until(flag));
    Frames(3);
    EXPECT_EQ(runner->steps, 1);
    *flag = true;
    Frames(1);
    EXPECT_EQ(runner->steps, 2);
}

TEST_F(RoutineTest, AnInactiveObjectStartsNoRoutine) {
    LogCapture log;
    go->SetActive(false);
    // Zero is the id for "not started". Ticks() has already been called to make the argument, so
    // the count of zero below also shows that calling a routine runs none of its body.
    EXPECT_EQ(runner->StartCoroutine(runner->Ticks()), 0u);
    EXPECT_EQ(runner->steps, 0);
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(RoutineTest, DestroyingTheObjectStopsRoutinesAtTheEndOfTheFrame) {
    runner->StartCoroutine(runner->Ticks());
    Scene::Destroy(go);
    Frames(1);
    // `runner` is freed now: only the scene's state is checked.
    EXPECT_TRUE(Scene::Roots().empty());
    EXPECT_TRUE(Scene::FindObjectsOfType<Runner>().empty());
    Frames(2);  // a leaked routine would touch freed memory here (sanitizers catch it)
}

}  // namespace
}  // namespace noughts::engine::testing
