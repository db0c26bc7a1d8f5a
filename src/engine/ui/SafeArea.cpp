/*
 * Combines the insets reported by each source and fits the enabled views into what remains of the
 * canvas. A changed inset raises a version number and lays out the registered views at once. Each
 * view also compares that version and the canvas size in its Update, which catches window resizes.
 * Views enter the shared list in OnEnable and leave it in OnDisable.
 */
#include "engine/ui/SafeArea.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace noughts::engine {
namespace {

struct State {
    std::array<Insets, 2> bySource{};
    uint64_t version = 0;
    std::vector<SafeAreaFit*> shown;  // the fitted views now active, laid out on every change
};

State& TheState() {
    static State state;
    return state;
}

}  // namespace

void SafeArea::Set(Source source, Insets insets) {
    State& s = TheState();
    Insets& slot = s.bySource[static_cast<size_t>(source)];
    if (slot == insets) {
        return;
    }
    slot = insets;
    // Raised before the loop, because Apply records the version it was laid out for; the other
    // order would make each view lay out again in its next Update.
    ++s.version;
    // Now, not at their next update: a banner that appears in this frame never covers a control
    // in a drawn frame.
    for (SafeAreaFit* fit : std::vector<SafeAreaFit*>(s.shown)) {
        fit->Apply();
    }
}

Insets SafeArea::Current() {
    Insets out;
    for (const Insets& i : TheState().bySource) {
        // Insets overlap rather than add up: a device bottom of 30 and a banner bottom of 100 give
        // 100, not 130.
        out.top = std::max(out.top, i.top);
        out.bottom = std::max(out.bottom, i.bottom);
        out.left = std::max(out.left, i.left);
        out.right = std::max(out.right, i.right);
    }
    return out;
}

uint64_t SafeArea::Version() {
    return TheState().version;
}

void SafeArea::Reset() {
    State& s = TheState();
    s.bySource = {};
    s.shown.clear();
    ++s.version;
}

void SafeAreaFit::OnEnable() {
    TheState().shown.push_back(this);
    Apply();
}

void SafeAreaFit::OnDisable() {
    auto& shown = TheState().shown;
    shown.erase(std::remove(shown.begin(), shown.end(), this), shown.end());
}

void SafeAreaFit::Update() {
    const Canvas* canvas = Canvas::Of(gameObject());
    const Vec2 size =
        canvas != nullptr ? Vec2{canvas->width(), canvas->height()} : Canvas::kReferenceSize;
    if (appliedVersion_ != SafeArea::Version() || !(appliedCanvas_ == size)) {
        Apply();
    }
}

void SafeAreaFit::Apply() {
    const Canvas* canvas = Canvas::Of(gameObject());
    const Vec2 c =
        canvas != nullptr ? Vec2{canvas->width(), canvas->height()} : Canvas::kReferenceSize;
    appliedVersion_ = SafeArea::Version();
    appliedCanvas_ = c;
    const Insets in = SafeArea::Current();
    // At least a quarter of each side counts as free, so on a canvas of positive size the scale
    // stays at 0.25 or above and the divisions by `s` below hold.
    const float freeW = std::max(c.x - in.left - in.right, c.x * 0.25f);
    const float freeH = std::max(c.y - in.top - in.bottom, c.y * 0.25f);
    const float s = std::min({1.0f, freeW / c.x, freeH / c.y});
    // On a 1000 × 2000 canvas with a bottom inset of 200, `s` is min(1, 1, 0.9) = 0.9 and the
    // centre moves up by 100. The view then spans 200 to 2000 in height.
    const Vec2 centre{(in.left - in.right) / 2, (in.bottom - in.top) / 2};

    RectTransform& r = rectTransform();
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    r.sizeDelta = c;
    r.anchoredPosition = centre;
    r.localScale = {s, s};
    for (GameObject* cover : fullCanvas) {
        RectTransform& f = cover->rectTransform();
        f.anchorMin = f.anchorMax = f.pivot = {0.5f, 0.5f};
        // Undoes the view's scale and shift for a cover placed directly in it. With scale 0.9 and
        // centre 100, the offset is -111.1, which scales to -100 and cancels the shift; a width of
        // 1111.1 scales back to 1000.
        f.sizeDelta = {c.x / s, c.y / s};
        f.anchoredPosition = {-centre.x / s, -centre.y / s};
        f.localScale = {1, 1};
    }
}

}  // namespace noughts::engine

#ifdef __EMSCRIPTEN__
// The page reports its safe-area insets (CSS env(safe-area-inset-*)) as fractions of the canvas
// element's height and width; a canvas that fills the page then loses that much of each edge.
extern "C" EMSCRIPTEN_KEEPALIVE void noughts_set_safe_area(float top, float right, float bottom,
                                                           float left) {
    using noughts::engine::Canvas;
    const auto clamp = [](float f) { return std::clamp(f, 0.0f, 0.4f); };
    // Insets lists top, bottom, left, right, unlike this function's parameters, so the order here
    // matters.
    noughts::engine::SafeArea::Set(
        noughts::engine::SafeArea::Source::Device,
        {clamp(top) * Canvas::kReferenceSize.y, clamp(bottom) * Canvas::kReferenceSize.y,
         clamp(left) * Canvas::kReferenceSize.x, clamp(right) * Canvas::kReferenceSize.x});
}
#endif
