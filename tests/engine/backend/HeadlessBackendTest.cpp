/*
 * Drives the engine without a window and checks how input, pausing and quitting pass through the
 * backend. The fixture builds a canvas with one button and a pause recorder, then the tests act
 * through the backend or the device and read the results from the click counter, the recorder, the
 * log and the application's state. That state is global, so the engine is reset before and after
 * each test.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include "engine/backend/Application.h"
#include "engine/backend/PauseLog.h"
#include "engine/backend/ResetEngine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace noughts::engine {
namespace {

using testing::PauseLog;

class HeadlessBackendTest : public ::testing::Test {
protected:
    // The backend is made before SetUp: the reset keeps the handler it gave the device.
    void SetUp() override {
        ResetEngine();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        probe = canvas->AddComponent<PauseLog>();
        GameObject* go = GameObject::Create("Play", canvas);
        go->AddComponent<Image>();
        go->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        play = go;
    }
    // Runs before the fixture's members are destroyed, so the backend still exists while the
    // engine is reset.
    void TearDown() override { ResetEngine(); }
    HeadlessBackend backend;
    PauseLog* probe = nullptr;
    GameObject* play = nullptr;
    int clicks = 0;
};

TEST_F(HeadlessBackendTest, EachClickIsOneFixedFrame) {
    backend.Frame();
    // Read after a first frame, so the difference below measures the click alone.
    int64_t frames = Time::frameCount();
    EXPECT_FALSE(backend.Click(play).has_value());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Time::frameCount(), frames + 1);
    EXPECT_DOUBLE_EQ(Time::deltaTime(), Time::kFixedStep);
}

TEST_F(HeadlessBackendTest, MoveToBackEndsTheRun) {
    LogCapture log;
    Device::MoveToBack();
    EXPECT_TRUE(log.Contains("MoveToBack"));
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(HeadlessBackendTest, APressWhilePausedBringsTheApplicationBack) {
    Application::SetPaused(true);
    // Three frames pass in the paused state, yet the recorder hears of the pause once.
    backend.Frames(3);
    EXPECT_EQ(probe->calls, std::vector<bool>{true});
    // The press does two things: it resumes the application, and it still reaches the button, so
    // the click is not lost.
    EXPECT_FALSE(backend.Click(play).has_value());
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(HeadlessBackendTest, BackQuitsUnlessTheGameHandlesIt) {
    backend.Back();
    EXPECT_TRUE(Application::quitRequested());
    // Clears the quit request of the first half; otherwise the last check would fail whatever Back
    // did.
    Application::Reset();
    Application::quitOnBack = false;
    backend.Back();
    EXPECT_FALSE(Application::quitRequested());
}

TEST_F(HeadlessBackendTest, OpenUrlIsLoggedAndRecordedWithoutAHandler) {
    LogCapture log;
    // With no handler the call answers false, but the address is still logged and kept.
    EXPECT_FALSE(Device::OpenUrl("market://details?id=org.noughts.game"));
    EXPECT_TRUE(log.Contains("OpenUrl: market://details?id=org.noughts.game"));
    EXPECT_EQ(Device::OpenedUrls().size(), 1u);
    EXPECT_EQ(Device::PackageId(), "org.noughts.game");
}

}  // namespace
}  // namespace noughts::engine
