#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Color.h"

namespace noughts::engine {

class UiRenderer;
struct DrawContext;

// Something drawn on a canvas (Image, Text). Graphics draw in tree order, so a later sibling
// lies over an earlier one; a raycast target catches pointer presses for itself and its parents
// (the nearest Button, Toggle or Dropdown above it gets the press) and blocks what lies under it.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    ~Graphic() override;
    // Draws the graphic into the context's renderer; the context carries the canvas-to-pixel
    // mapping and the opacity inherited from canvas groups above.
    virtual void Render(DrawContext& ctx) = 0;
};

}  // namespace noughts::engine
