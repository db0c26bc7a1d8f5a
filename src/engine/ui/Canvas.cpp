#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace noughts::engine {

void Canvas::Awake() {
    auto& r = rectTransform();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.anchoredPosition = {0, 0};
    r.sizeDelta = kReferenceSize;
}

Vec2 Canvas::ReferenceFor(int pixelW, int pixelH) {
    if (pixelW <= pixelH || pixelH <= 0) {
        return kReferenceSize;
    }
    const float w = kReferenceSize.y * static_cast<float>(pixelW) / static_cast<float>(pixelH);
    return {std::round(w), kReferenceSize.y};
}

void Canvas::FitAll(Vec2 reference) {
    for (GameObject* root : Scene::Roots()) {
        if (Canvas* c = root->GetComponent<Canvas>(); c != nullptr) {
            if (!(c->rectTransform().sizeDelta == reference)) {
                c->rectTransform().sizeDelta = reference;
                // The screens lay themselves out for the new shape in the next frame's update:
                // that frame must come even when nothing else asks for one.
                Scene::RequestFrame();
            }
        }
    }
}

float Canvas::width() const {
    return rectTransform().size().x;
}
float Canvas::height() const {
    return rectTransform().size().y;
}

Canvas* Canvas::Of(const GameObject* object) {
    Canvas* found = nullptr;
    for (const GameObject* o = object; o != nullptr; o = o->parent()) {
        if (Canvas* c = o->GetComponent<Canvas>()) {
            found = c;
        }
    }
    return found;
}

std::vector<Canvas*> Canvas::DrawOrder() {
    std::vector<Canvas*> out;
    for (GameObject* root : Scene::Roots()) {
        if (!root->activeSelf()) {
            continue;
        }
        if (Canvas* c = root->GetComponent<Canvas>(); c != nullptr && c->enabled()) {
            out.push_back(c);
        }
    }
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

}  // namespace noughts::engine
