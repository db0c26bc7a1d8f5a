#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/ResetEngine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace noughts::engine::testing {

// A fresh scene (and engine) for every test, torn down afterwards so nothing leaks into the
// next one.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEngine(); }
    void TearDown() override { ResetEngine(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Scene::Step(Time::kFixedStep);
        }
    }
};

// Writes each lifecycle call as "<name>.<Call>" into a shared journal.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>* journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

    void Note(const std::string& what) { journal_->push_back(name_ + "." + what); }

private:
    std::vector<std::string>* journal_;
    std::string name_;
};

}  // namespace noughts::engine::testing
