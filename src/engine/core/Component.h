#pragma once

#include <cstdint>

#include "engine/core/Routine.h"

namespace noughts::engine {

class GameObject;
class RectTransform;

// A behaviour attached to a GameObject. The scene calls, in this order over its life:
//   Awake      at once inside GameObject::AddComponent
//   OnEnable   whenever it becomes enabled on an object active in the hierarchy (first time
//              right after Awake when the object is already active)
//   Start      once, in the Start phase of the first frame in which it is active and enabled
//   Update     every frame while it is active and enabled (after Start)
//   OnDisable  whenever it stops being active and enabled (deactivation, destruction)
//   OnDestroy  when its object (or the component itself) is destroyed at the end of a frame
// OnApplicationPause(true/false) reaches every component of an active object when the
// application goes to the background and comes back.
//
// Routines belong to their component: deactivating the object (or any parent) and destroying
// the component stop them; disabling the component alone does not.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnDestroy() {}

    GameObject* gameObject() const { return gameObject_; }
    RectTransform& rectTransform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and on an object active in the hierarchy: the state in which Update runs.
    bool isActiveAndEnabled() const;

    // Runs `routine` at once up to its first wait, then on the frame loop. On an object that
    // is not active in the hierarchy the routine is not started (logged) and 0 is answered.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // Shortcuts to the same look-ups of the owning object.
    template <typename T>
    T* GetComponent() const;

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    uint64_t serial_ = 0;  // creation order across the scene
    bool enabled_ = true;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered without a matching OnDisable yet
    bool destroyPending_ = false;
};

}  // namespace noughts::engine

// Component::GetComponent is defined in GameObject.h, which every user of it includes.
#include "engine/core/GameObject.h"
