#pragma once

#include "engine/core/Vec2.h"

namespace noughts::engine {

class GameObject;

// 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine Then(const Affine& inner) const;  // this ∘ inner
    bool Invert(Affine& out) const;
};

// The geometry of a view, y up. The parent's rectangle is the reference: the anchors pick a point
// or a stretch of it (0..1 per axis), the pivot is the point of this rectangle that sits at the
// anchor reference point plus `anchoredPosition`, and the size is the anchor stretch plus
// `sizeDelta`. Scale and rotation (degrees, counter-clockwise) turn about the pivot.
//
// Defaults: anchors and pivot at the middle, so anchoredPosition is the offset of the centre from
// the parent's centre and sizeDelta is the size.
class RectTransform {
public:
    explicit RectTransform(GameObject* owner) : owner_(owner) {}

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 localScale{1, 1};
    float rotation = 0;  // degrees about the axis out of the screen

    // The rectangle's size once the anchors are resolved against the parent.
    Vec2 size() const;
    // Sets sizeDelta so that size() becomes `s`.
    void SetSize(Vec2 s);
    // Fills the parent: anchors at its corners, no size difference, centred.
    void StretchToParent();
    // The pivot's position in the parent's local space (origin at the parent's pivot).
    Vec2 localPosition() const;
    // Moves the view so that localPosition() becomes `p`.
    void SetLocalPosition(Vec2 p);

    // This rectangle in its own space: lower-left corner and size (origin at the pivot).
    Vec2 rectMin() const;
    // From this view's own space to canvas space.
    Affine LocalToCanvas() const;
    // Centre of the rectangle in canvas space.
    Vec2 CanvasCentre() const;
    // Whether a canvas-space point lies inside the (scaled, rotated) rectangle.
    bool ContainsCanvasPoint(Vec2 p) const;

private:
    const RectTransform* Parent() const;
    GameObject* owner_;
};

}  // namespace noughts::engine
