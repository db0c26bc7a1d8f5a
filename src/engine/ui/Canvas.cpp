#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace noughts::engine {

void Canvas::Awake() {
    auto& r = rectTransform();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.anchoredPosition = {0, 0};
    r.sizeDelta = kReferenceSize;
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
