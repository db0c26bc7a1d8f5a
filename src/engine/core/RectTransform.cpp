/*
 * Works out a view's size, position and canvas matrix from its anchors, pivot, offsets, scale and
 * rotation. Nothing is cached: each call climbs the parents again, so a change to an ancestor
 * shows at once and the cost grows with depth.
 */
#include "engine/core/RectTransform.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"

namespace noughts::engine {

Affine Affine::Then(const Affine& in) const {
    return {a * in.a + c * in.b, b * in.a + d * in.b,        a * in.c + c * in.d,
            b * in.c + d * in.d, a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
}

bool Affine::Invert(Affine& out) const {
    float det = a * d - b * c;
    // A zero scale on either axis ends here, with out untouched, so callers must check the answer.
    if (std::fabs(det) < 1e-12f) {
        return false;
    }
    float inv = 1.0f / det;
    out.a = d * inv;
    out.b = -b * inv;
    out.c = -c * inv;
    out.d = a * inv;
    // Uses the inverted terms just written to out, so out must not be this same object.
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    return true;
}

const RectTransform* RectTransform::Parent() const {
    GameObject* p = owner_ != nullptr ? owner_->parent() : nullptr;
    return p != nullptr ? &p->rectTransform() : nullptr;
}

Vec2 RectTransform::size() const {
    const RectTransform* p = Parent();
    Vec2 parentSize = p != nullptr ? p->size() : Vec2{};
    // With equal anchors the parent's size drops out. Anchors 0 and 1, a parent width of 200 and a
    // sizeDelta of -20 give 180.
    return parentSize * (anchorMax - anchorMin) + sizeDelta;
}

void RectTransform::SetSize(Vec2 s) {
    const RectTransform* p = Parent();
    Vec2 parentSize = p != nullptr ? p->size() : Vec2{};
    sizeDelta = s - parentSize * (anchorMax - anchorMin);
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

static Vec2 AnchorReference(const RectTransform& self, const RectTransform* parent) {
    if (parent == nullptr) {
        return {};
    }
    Vec2 psize = parent->size();
    // Between separate anchors the pivot picks the point: anchors 0.2 and 0.6 with pivot 0.5 give
    // 0.4 of the parent.
    Vec2 anchor = self.anchorMin + (self.anchorMax - self.anchorMin) * self.pivot;
    return parent->rectMin() + psize * anchor;
}

Vec2 RectTransform::localPosition() const {
    return AnchorReference(*this, Parent()) + anchoredPosition;
}

void RectTransform::SetLocalPosition(Vec2 p) {
    anchoredPosition = p - AnchorReference(*this, Parent());
}

Vec2 RectTransform::rectMin() const {
    return (size() * pivot) * -1.0f;
}

Affine RectTransform::LocalToCanvas() const {
    Vec2 pos = localPosition();
    float rad = rotation * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(rad);
    float sn = std::sin(rad);
    // Scale acts before rotation, so a view is stretched along its own axes.
    Affine local{
        cs * localScale.x, sn * localScale.x, -sn * localScale.y, cs * localScale.y, pos.x, pos.y};
    const RectTransform* p = Parent();
    return p != nullptr ? p->LocalToCanvas().Then(local) : local;
}

Vec2 RectTransform::CanvasCentre() const {
    Vec2 mn = rectMin();
    return LocalToCanvas().Apply(mn + size() * 0.5f);
}

bool RectTransform::ContainsCanvasPoint(Vec2 p) const {
    Affine inv;
    if (!LocalToCanvas().Invert(inv)) {
        return false;
    }
    Vec2 q = inv.Apply(p);
    Vec2 mn = rectMin();
    Vec2 sz = size();
    // All four edges count as inside.
    return q.x >= mn.x && q.y >= mn.y && q.x <= mn.x + sz.x && q.y <= mn.y + sz.y;
}

}  // namespace noughts::engine
