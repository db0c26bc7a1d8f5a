#pragma once

#include "engine/core/Vec2.h"
#include "engine/ui/Color.h"
#include "engine/ui/Picture.h"

namespace noughts::engine {

// Drawing into pictures at start-up: shapes are anti-aliased by coverage and blended over what
// is already there. Coordinates are in pixels, y down, (0, 0) the top-left corner.
struct Draw {
    static void Fill(Picture& p, Color c);
    static void FillCircle(Picture& p, Vec2 centre, float radius, Color c);
    static void Ring(Picture& p, Vec2 centre, float radius, float thickness, Color c);
    // A line with round ends.
    static void ThickLine(Picture& p, Vec2 from, Vec2 to, float width, Color c);
    static void RoundedRect(Picture& p, Vec2 topLeft, Vec2 size, float radius, Color c);
    // An outline of a rounded rectangle, `thickness` wide, inside the given bounds.
    static void RoundedFrame(Picture& p, Vec2 topLeft, Vec2 size, float radius, float thickness,
                             Color c);
    // Top to bottom from `top` to `bottom`, over the whole picture.
    static void VerticalGradient(Picture& p, Color top, Color bottom);
    // A picture filled by a signed-distance function: coverage from the distance at each pixel
    // centre (negative inside).
    template <typename Sdf>
    static void Shape(Picture& p, Color c, Sdf sdf);

    static void BlendPixel(Picture& p, int x, int y, Color c, float coverage);
    // Signed distance from `q` to a rounded rectangle of half-size `half` around `centre`
    // (negative inside).
    static float RoundedBoxDistance(Vec2 q, Vec2 centre, Vec2 half, float radius);
};

template <typename Sdf>
void Draw::Shape(Picture& p, Color c, Sdf sdf) {
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            float d = sdf(Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            float cov = 0.5f - d;
            if (cov > 0) {
                BlendPixel(p, x, y, c, cov > 1 ? 1 : cov);
            }
        }
    }
}

}  // namespace noughts::engine
