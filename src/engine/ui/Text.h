#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace noughts::engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A line or block of text in DejaVu Sans, placed in the view's rectangle by `alignment`. Long
// text wraps at the rectangle's width when `wrap` is set; '\n' always breaks. When `bestFit` is
// set the size shrinks (down to half) until the text fits the rectangle.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    explicit Text(std::string t, int size = 32) : text(std::move(t)), fontSize(size) {
        raycastTarget = false;
    }

    std::string text;
    int fontSize = 32;  // canvas units
    bool bold = false;
    bool wrap = true;
    bool bestFit = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;

    void Render(DrawContext& ctx) override;
};

}  // namespace noughts::engine
