#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace noughts::engine {

class GameObject;

// How far in from each edge of the canvas something other than the screens covers it, in
// canvas units.
struct Insets {
    float top = 0;
    float bottom = 0;
    float left = 0;
    float right = 0;

    bool operator==(const Insets&) const = default;
};

// The part of the canvas the screens may use: what a docked ad banner and the device's own edges
// (a phone's notch, the browser page's safe-area insets) leave. Each source reports its insets;
// they cover from the same edges, so per edge the largest counts.
class SafeArea {
public:
    enum class Source { Device, Banner };

    static void Set(Source source, Insets insets);
    static Insets Current();
    // Raised by every change of Current(): a view laid out for an older value lays out again.
    static uint64_t Version();
    // No insets from any source (the engine's reset).
    static void Reset();
};

// Keeps a screen inside the safe area: the view it sits on (a screen's root, whose parent is the
// canvas) is scaled down uniformly and centred in the area the insets leave, so every control
// keeps its place relative to the others and none lies under an ad. The views in `fullCanvas`
// (the screen's background, a dialog's shade) still cover the whole canvas.
class SafeAreaFit : public Component {
public:
    std::vector<GameObject*> fullCanvas;

    void OnEnable() override;
    void OnDisable() override;
    // A canvas whose size changed since the last layout (a window turned landscape).
    void Update() override;
    // Lays the view out for the current insets now.
    void Apply();

private:
    uint64_t appliedVersion_ = ~uint64_t{0};
    Vec2 appliedCanvas_{0, 0};
};

}  // namespace noughts::engine
