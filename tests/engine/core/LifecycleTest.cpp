/*
 * Checks the order in which the scene calls its components, by letting them write each call into a
 * journal and comparing the whole journal with the expected one. Recorder components note their
 * lifecycle calls, and Frames or Scene::Step moves time on between the changes a test makes. The
 * last two tests add routines and frame hooks to show where those fall between Update, rendering
 * and destruction.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"

namespace noughts::engine::testing {
namespace {

using Journal = std::vector<std::string>;

class LifecycleTest : public SceneTest {
protected:
    // Components keep a pointer to this journal. TearDown resets the engine while the fixture's
    // members are still alive, so an OnDestroy called there writes into a live vector.
    Journal journal;
};

TEST_F(LifecycleTest, CallsInOrderOverAComponentsLife) {
    auto* go = GameObject::Create("go");
    go->AddComponent<Recorder>(&journal, "a");
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"})) << "Awake and OnEnable inside Add";
    // The first frame gives Start and Update, the second only Update.
    Frames(2);
    Scene::Destroy(go);
    EXPECT_EQ(journal.back(), "a.Update") << "destruction waits for the end of the frame";
    Frames(1);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update",
                                "a.OnDisable", "a.OnDestroy"}))
        << "a component destroyed in a frame skips that frame's Update";
}

// The child gets its component first, though its object is made second and sits below the parent.
// Order therefore follows the adding of components, not the age of the objects or the hierarchy.
// Both Starts come before either Update.
TEST_F(LifecycleTest, UpdatesRunInCreationOrderAfterAllStarts) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent);
    child->AddComponent<Recorder>(&journal, "first");
    parent->AddComponent<Recorder>(&journal, "second");
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (Journal{"first.Start", "second.Start", "first.Update", "second.Update"}));
}

TEST_F(LifecycleTest, InactiveComponentStartsWhenFirstShown) {
    auto* go = GameObject::Create("go");
    // With the object inactive, adding the component still calls Awake, but OnEnable, Start and
    // Update hold back until the object is shown, however many frames pass.
    go->SetActive(false);
    go->AddComponent<Recorder>(&journal, "a");
    Frames(2);
    EXPECT_EQ(journal, Journal{"a.Awake"});
    go->SetActive(true);
    Frames(1);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

// OnEnable and OnDisable follow the combined state: the component's own flag and the activity of
// its object and parents. Disabling gives OnDisable; hiding the parent then changes nothing, and
// neither does enabling under a hidden parent. Only showing the parent makes the combined state
// true again.
TEST_F(LifecycleTest, DisableAndDeactivateGiveOneOnDisable) {
    auto* parent = GameObject::Create("parent");
    auto* go = GameObject::Create("go", parent);
    auto* rec = go->AddComponent<Recorder>(&journal, "a");
    journal.clear();
    rec->SetEnabled(false);
    parent->SetActive(false);
    rec->SetEnabled(true);
    EXPECT_EQ(journal, Journal{"a.OnDisable"});
    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"a.OnDisable", "a.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildrenOnce) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent);
    child->AddComponent<Recorder>(&journal, "c");
    // Both calls only mark objects until the frame ends, so the child is due twice, once by itself
    // and once through its parent. It must still get a single OnDestroy.
    Scene::Destroy(child);
    Scene::Destroy(parent);
    Frames(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c.OnDestroy"), 1);
    EXPECT_TRUE(Scene::Roots().empty());
}

TEST_F(LifecycleTest, PauseReachesComponentsOfActiveObjects) {
    auto* shown = GameObject::Create("shown");
    auto* hidden = GameObject::Create("hidden");
    shown->AddComponent<Recorder>(&journal, "s");
    hidden->AddComponent<Recorder>(&journal, "h");
    hidden->SetActive(false);
    // Drops the calls made while setting up, among them the OnDisable of the hidden object.
    journal.clear();
    Scene::SendApplicationPause(true);
    Scene::SendApplicationPause(false);
    EXPECT_EQ(journal, (Journal{"s.Pause", "s.Resume"}));
}

TEST_F(LifecycleTest, KeptObjectsSurviveASceneChangeButNotAReset) {
    auto* kept = GameObject::Create("kept");
    GameObject::Create("plain");
    kept->AddComponent<Recorder>(&journal, "k");
    Scene::KeepAcrossScenes(kept);
    Scene::ChangeScene();
    // Stops the test here if the count is wrong, since the next line indexes the list.
    ASSERT_EQ(Scene::Roots().size(), 1u);
    EXPECT_EQ(Scene::Roots()[0], kept);
    // No frame runs after this, so the OnDestroy checked below must come from inside Reset.
    Scene::Reset();
    EXPECT_TRUE(Scene::Roots().empty());
    EXPECT_EQ(journal.back(), "k.OnDestroy");
}

// The frame's phases in order, seen from one component with a routine of each kind and the
// backend's two hooks.
class PhaseProbe : public Component {
public:
    explicit PhaseProbe(Journal* j) : j_(j) {}
    // Each routine runs at once up to its first co_await, so both are waiting before the first
    // Update.
    void Start() override {
        StartCoroutine(Timed());
        StartCoroutine(AtEnd());
    }
    void Update() override { j_->push_back("update"); }
    Routine Timed() {
        // Due in the second frame. AtEnd destroys the object at the end of the first, so "routine"
        // must not reach the journal.
        co_await NextFrame{};
        j_->push_back("routine");
    }
    Routine AtEnd() {
        co_await WaitForEndOfFrame{};
        j_->push_back("end of frame");
        // Asked for in the end-of-frame phase, the destruction still happens in the same frame:
        // "destroy" comes before the "|" mark.
        Scene::Destroy(gameObject());
    }
    void OnDestroy() override { j_->push_back("destroy"); }

private:
    Journal* j_;
};

TEST_F(LifecycleTest, FramePhasesRunInOrder) {
    GameObject::Create("go")->AddComponent<PhaseProbe>(&journal);
    // The first hook runs at the start of the step, the second after Update. They belong to the
    // caller, so they go on running in the second step when the component is gone.
    Scene::FrameHooks hooks{[this] { journal.push_back("input"); },
                            [this] { journal.push_back("render"); }};
    Scene::Step(Time::kFixedStep, hooks);
    journal.push_back("|");
    Scene::Step(Time::kFixedStep, hooks);
    EXPECT_EQ(journal, (Journal{"input", "update", "render", "end of frame", "destroy", "|",
                                "input", "render"}))
        << "the next-frame routine died with its object before it was due";
}

TEST_F(LifecycleTest, NextFrameRoutineResumesAfterUpdateBeforeRender) {
    struct Probe : Component {
        Journal* j;
        explicit Probe(Journal* journal) : j(journal) {}
        void Start() override { StartCoroutine(Run()); }
        void Update() override { j->push_back("update"); }
        Routine Run() {
            // Start runs in the first step, so this resumes in the second, after that step's
            // Update.
            co_await NextFrame{};
            j->push_back("routine");
        }
    };
    GameObject::Create("go")->AddComponent<Probe>(&journal);
    // The empty first hook leaves the input phase with nothing to call.
    Scene::FrameHooks hooks{{}, [this] { journal.push_back("render"); }};
    Scene::Step(Time::kFixedStep, hooks);
    Scene::Step(Time::kFixedStep, hooks);
    EXPECT_EQ(journal, (Journal{"update", "render", "update", "routine", "render"}));
}

}  // namespace
}  // namespace noughts::engine::testing
