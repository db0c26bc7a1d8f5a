/*
 * Keeps OnEnable and OnDisable paired through enabledCalled_ as a component's own flag changes,
 * and forwards its routine calls to the scene with the component as their owner.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace noughts::engine {

Component::~Component() = default;

RectTransform& Component::rectTransform() const {
    return gameObject_->rectTransform();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) {
        return;
    }
    enabled_ = on;
    // On an inactive object only the flag changes; GameObject::PropagateActive delivers OnEnable
    // once the object becomes active.
    if (on && !enabledCalled_ && isActiveAndEnabled() && !destroyPending_) {
        enabledCalled_ = true;
        OnEnable();
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

RoutineId Component::StartCoroutine(Routine routine) {
    return Scene::StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
    Scene::StopRoutine(this, id);
}

void Component::StopAllCoroutines() {
    Scene::StopRoutines(this);
}

}  // namespace noughts::engine
