#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace noughts::engine {

// The root of a drawn view tree. A canvas measures `referenceSize` canvas units (720 x 1280,
// portrait) whatever the window: the renderer scales it to fit and letterboxes the rest. Its
// RectTransform spans (0, 0) to referenceSize with y up, so canvas space is this object's
// space. Canvases draw by sortingOrder (then creation order), the higher on top.
class Canvas : public Component {
public:
    static constexpr Vec2 kReferenceSize{720, 1280};

    explicit Canvas(int order = 0) : sortingOrder(order) {}
    int sortingOrder = 0;

    void Awake() override;
    float width() const;
    float height() const;

    // The canvas of the scene that draws this object (the outermost Canvas above it).
    static Canvas* Of(const GameObject* object);
    // Active root canvases in drawing order.
    static std::vector<Canvas*> DrawOrder();
};

}  // namespace noughts::engine
