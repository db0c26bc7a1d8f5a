#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace noughts::engine {

// A value tween on its own view: the anchored position, the local scale or the opacity (through
// a CanvasGroup on the object) runs between `from` (factor 0) and `to` (factor 1) over
// `duration` seconds of game time, after `delay` seconds.
//
// The tween runs while it is enabled. PlayForward runs the factor up towards 1, PlayReverse down
// towards 0, each from where it is now; both enable the tween. Style Once: on reaching the end
// it applies the end value, turns itself off (enabled false) and calls onFinished. Loop starts
// over, PingPong turns round; neither ends. Enabling a tween that was off restarts its delay.
// A freshly added tween is enabled, so it plays forward at once unless turned off.
class Tween : public Component {
public:
    enum class Kind { Position, Scale, Alpha };
    enum class Style { Once, Loop, PingPong };

    explicit Tween(Kind k = Kind::Position) : kind(k) {}

    Kind kind;
    Style style = Style::Once;
    Vec2 from{0, 0};  // position or scale; for Alpha only .x is used
    Vec2 to{0, 0};
    double delay = 0;
    double duration = 1;
    std::function<void()> onFinished;

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    // Factor back to the start of the current direction (0 forward, 1 reverse) and applied.
    void ResetToBeginning();
    // Applies the value at `factor` (0..1) without changing the play state.
    void Sample(float factor);
    float factor() const { return factor_; }
    bool forward() const { return direction_ > 0; }

    void OnEnable() override;
    void Update() override;

private:
    void Advance();
    float factor_ = 0;
    int direction_ = 1;
    bool started_ = false;
    double startTime_ = 0;
    double lastTime_ = 0;
};

// Tween helpers with values set in one line.
inline Tween* MakePositionTween(GameObject* go, Vec2 from, Vec2 to, double duration);
inline Tween* MakeScaleTween(GameObject* go, Vec2 from, Vec2 to, double duration);
inline Tween* MakeAlphaTween(GameObject* go, float from, float to, double duration);

}  // namespace noughts::engine

#include "engine/core/GameObject.h"

namespace noughts::engine {
inline Tween* MakeTween(GameObject* go, Tween::Kind kind, Vec2 from, Vec2 to, double duration) {
    Tween* t = go->AddComponent<Tween>(kind);
    t->from = from;
    t->to = to;
    t->duration = duration;
    return t;
}
inline Tween* MakePositionTween(GameObject* go, Vec2 from, Vec2 to, double duration) {
    return MakeTween(go, Tween::Kind::Position, from, to, duration);
}
inline Tween* MakeScaleTween(GameObject* go, Vec2 from, Vec2 to, double duration) {
    return MakeTween(go, Tween::Kind::Scale, from, to, duration);
}
inline Tween* MakeAlphaTween(GameObject* go, float from, float to, double duration) {
    return MakeTween(go, Tween::Kind::Alpha, {from, 0}, {to, 0}, duration);
}
}  // namespace noughts::engine
