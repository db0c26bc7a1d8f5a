/*
 * Takes DataBoard::Instance() through the states it can meet: no component in the scene, one, two,
 * and one that was destroyed. The pointer it returns and the lines it logs are checked together,
 * since the log is where these cases are told apart.
 */
#include "engine/core/Singleton.h"

#include <gtest/gtest.h>

#include "engine/backend/ResetEngine.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"
#include "match/DataBoard.h"

namespace noughts {
namespace {

// The singleton's state outlives a test: after the last one Instance() would go on answering null,
// so the engine is reset on both sides of each test.
class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override { engine::ResetEngine(); }
    void TearDown() override { engine::ResetEngine(); }
};

constexpr const char* kCreated =
    "[Singleton] An instance of DataBoard is needed in the scene, so '(singleton) DataBoard' was "
    "created with KeepAcrossScenes.";

TEST_F(SingletonTest, FirstUseCreatesOneKeptHolderAndSaysSoOnce) {
    engine::LogCapture log;
    DataBoard* first = DataBoard::Instance();
    DataBoard* second = DataBoard::Instance();

    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->gameObject()->name(), "(singleton) DataBoard");
    // The bare prefix counts singleton lines of whatever wording, so this also shows that the
    // second call logged nothing.
    EXPECT_EQ(log.Count("[Singleton]"), 1u);
    EXPECT_TRUE(log.Contains(kCreated));

    engine::Scene::ChangeScene();
    EXPECT_EQ(DataBoard::Instance(), first) << "the holder is kept across scene changes";
    // Rules out a second holder beside the kept one.
    EXPECT_EQ(engine::Scene::FindObjectsOfType<DataBoard>().size(), 1u);
}

TEST_F(SingletonTest, UsesAComponentAlreadyInTheScene) {
    engine::GameObject* placed = engine::GameObject::Create("Referee");
    DataBoard* board = placed->AddComponent<DataBoard>();
    engine::LogCapture log;
    EXPECT_EQ(DataBoard::Instance(), board);
    EXPECT_TRUE(log.Contains("[Singleton] Using instance already created: Referee"));
    EXPECT_FALSE(log.Contains(kCreated));
}

TEST_F(SingletonTest, MoreThanOneInTheSceneIsAnErrorAndTheFirstIsUsed) {
    DataBoard* first = engine::GameObject::Create("A")->AddComponent<DataBoard>();
    engine::GameObject::Create("B")->AddComponent<DataBoard>();
    // Capture starts after both components are in place, so the single line expected below can
    // only come from Instance().
    engine::LogCapture log;
    EXPECT_EQ(DataBoard::Instance(), first);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text,
              "[Singleton] Something went really wrong  - there should never be more than 1 "
              "singleton! Reopenning the scene might fix it.");
}

TEST_F(SingletonTest, AnswersNothingOnceTheInstanceIsDestroyed) {
    DataBoard* board = DataBoard::Instance();
    engine::Scene::Destroy(board->gameObject());
    // The checks start one step after Destroy; board must not be used from here on, as its object
    // is gone.
    engine::Scene::Step(0.0);

    engine::LogCapture log;
    EXPECT_EQ(DataBoard::Instance(), nullptr);
    EXPECT_EQ(DataBoard::Instance(), nullptr);
    const char* warning =
        "[Singleton] Instance 'DataBoard' already destroyed on application quit. Won't create "
        "again - returning null.";
    // Unlike the creation message, the warning comes with each call.
    EXPECT_EQ(log.Count(warning), 2u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_TRUE(engine::Scene::FindObjectsOfType<DataBoard>().empty());
}

}  // namespace
}  // namespace noughts
