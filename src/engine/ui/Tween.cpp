/*
 * Moves a factor between 0 and 1 by elapsed game time and writes the value it stands for to the
 * object's position, scale or group opacity. Play and Update both go through Advance, which works
 * out the new factor and hands it to Sample to be applied. Update asks for another frame while the
 * tween stays enabled, so the animation keeps itself going and falls silent once finished.
 */
#include "engine/ui/Tween.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace noughts::engine {

void Tween::Play(bool fwd) {
    direction_ = fwd ? 1 : -1;
    SetEnabled(true);
    Advance();
    Scene::RequestFrame();
}

void Tween::ResetToBeginning() {
    started_ = false;
    factor_ = direction_ > 0 ? 0.0f : 1.0f;
    Sample(factor_);
}

void Tween::Sample(float f) {
    f = std::clamp(f, 0.0f, 1.0f);
    Vec2 v = from + (to - from) * f;
    auto& r = rectTransform();
    switch (kind) {
        case Kind::Position:
            r.anchoredPosition = v;
            break;
        case Kind::Scale:
            r.localScale = v;
            break;
        case Kind::Alpha: {
            auto* group = GetComponent<CanvasGroup>();
            if (group == nullptr) {
                group = gameObject()->AddComponent<CanvasGroup>();
            }
            group->alpha = v.x;
            break;
        }
    }
}

void Tween::OnEnable() {
    started_ = false;
    Scene::RequestFrame();
}

void Tween::Update() {
    Advance();
    if (enabled()) {
        Scene::RequestFrame();  // still on its way (or in its delay)
    }
}

void Tween::Advance() {
    double now = Time::time();
    if (!started_) {
        started_ = true;
        startTime_ = now + delay;
        // Counting from the end of the delay keeps the delay out of the first step: a delay of 0.5
        // begun at 10.0 and next updated at 10.52 moves by 0.02 seconds.
        lastTime_ = startTime_;
    }
    if (now < startTime_) {
        Sample(factor_);  // hold the starting value through the delay
        return;
    }
    double dt = now - lastTime_;
    lastTime_ = now;
    float step = duration > 0 ? static_cast<float>(dt / duration) : 1.0f;
    if (duration <= 0) {
        factor_ = direction_ > 0 ? 1.0f : 0.0f;
    } else {
        factor_ += step * static_cast<float>(direction_);
    }
    bool finished = false;
    if (style == Style::Once) {
        // Steps summed in float can stop just short of 1, so the last 0.0001 counts as arrived.
        if (factor_ >= 1.0f - 1e-4f && direction_ > 0) {
            factor_ = 1;
            finished = true;
        } else if (factor_ <= 1e-4f && direction_ < 0) {
            factor_ = 0;
            finished = true;
        }
        factor_ = std::clamp(factor_, 0.0f, 1.0f);
    } else if (style == Style::Loop) {
        while (factor_ > 1) {
            factor_ -= 1;
        }
        while (factor_ < 0) {
            factor_ += 1;
        }
    } else {
        if (factor_ > 1) {
            factor_ = 2 - factor_;
            direction_ = -1;
        } else if (factor_ < 0) {
            factor_ = -factor_;
            direction_ = 1;
        }
    }
    Sample(factor_);
    if (finished) {
        // Turned off before the callback, so a callback that calls Play again leaves the tween
        // running.
        SetEnabled(false);
        if (onFinished) {
            onFinished();
        }
    }
}

}  // namespace noughts::engine
