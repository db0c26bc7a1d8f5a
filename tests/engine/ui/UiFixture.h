#pragma once

#include <gtest/gtest.h>

#include "engine/backend/ResetEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Resources.h"

namespace noughts::engine::testing {

// A fresh scene (and engine) with one canvas of the reference size.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override { ResetEngine(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Scene::Step(Time::kFixedStep);
        }
    }
    // A view of `size` centred at canvas point `centre` under `parent` (the canvas by default).
    GameObject* View(const std::string& name, Vec2 centre, Vec2 size,
                     GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent != nullptr ? parent : canvas);
        auto& r = go->rectTransform();
        r.sizeDelta = size;
        // The canvas's own space is canvas space; a centred parent's is offset by its centre.
        r.SetLocalPosition(parent != nullptr ? centre - parent->rectTransform().CanvasCentre()
                                             : centre);
        return go;
    }
    GameObject* canvas = nullptr;
};

}  // namespace noughts::engine::testing
