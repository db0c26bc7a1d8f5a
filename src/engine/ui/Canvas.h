#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace noughts::engine {

// The root of a drawn view tree. A canvas measures kReferenceSize canvas units (720 x 1280,
// portrait) in a window that is not wider than tall: the renderer scales it to fit and
// letterboxes the rest. In a landscape window it stays 1280 units tall and widens to the
// window's shape (ReferenceFor), so that screens may use the width. Its RectTransform spans
// (0, 0) to its size with y up, so canvas space is this object's space. Canvases draw by
// sortingOrder (then creation order), the higher on top.
class Canvas : public Component {
public:
    static constexpr Vec2 kReferenceSize{720, 1280};

    explicit Canvas(int order = 0) : sortingOrder(order) {}
    int sortingOrder = 0;

    void Awake() override;
    float width() const;
    float height() const;

    // The canvas's size for an output of `pixelW` x `pixelH`: kReferenceSize unless the output
    // is wider than tall; then kReferenceSize's height and the output's shape.
    static Vec2 ReferenceFor(int pixelW, int pixelH);
    // Gives every root canvas that size (the renderer, before it lays out a frame).
    static void FitAll(Vec2 reference);

    // The canvas of the scene that draws this object (the outermost Canvas above it).
    static Canvas* Of(const GameObject* object);
    // Active root canvases in drawing order.
    static std::vector<Canvas*> DrawOrder();
};

}  // namespace noughts::engine
