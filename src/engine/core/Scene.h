#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace noughts::engine {

// The one scene of the process: it owns the root objects, keeps every live component in
// creation order, schedules routines and runs frames.
//
// A frame, as Step runs it:
//   1. input            Time and Input begin the frame; the backend's input hook runs
//   2. Start            of components that are active and enabled and have not started
//   3. Update           of active, enabled, started components in creation order
//   4. routines         whose wait is over (seconds, next frame, predicate)
//   5. render           the backend's render hook
//   6. end of frame     routines waiting for WaitForEndOfFrame
//   7. destruction      objects and components passed to Destroy, OnDestroy called
class Scene {
public:
    struct FrameHooks {
        std::function<void()> input;   // poll events, feed Input, dispatch presses
        std::function<void()> render;  // draw the canvas
    };

    // Runs one frame of `deltaSeconds`.
    static void Step(double deltaSeconds, const FrameHooks& hooks = {});

    // Deferred destruction: the object (with its children) or component lives until the end of
    // this frame, then gets OnDisable (when it was enabled) and OnDestroy and is freed.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // The root object survives ChangeScene (it is detached from its parent into the roots).
    static void KeepAcrossScenes(GameObject* object);

    // Every live component of type T (not yet destroyed), in creation order, active or not.
    template <typename T>
    static std::vector<T*> FindObjectsOfType();
    template <typename T>
    static T* FindObjectOfType();

    static const std::vector<GameObject*>& Roots();
    // Like GameObject::FindDeep, starting from the roots: the first segment may be a root or
    // any descendant of one.
    static GameObject* FindDeep(std::string_view path);

    // Destroys every object not kept across scenes at once (between frames only).
    static void ChangeScene();
    // A fresh process state for tests and the harness: every object destroyed (kept ones too),
    // routines dropped, Time and Input reset. Between frames only.
    static void Reset();

    // OnApplicationPause(paused) to every component of an active object, in creation order.
    static void SendApplicationPause(bool paused);

    // When the scene next needs a frame, as seen after a frame: at once (something asked for
    // frames, a component has yet to start, a routine resumed or waits for the next frame, the
    // end of one or a predicate), at a game time (the earliest WaitForSeconds), or not before
    // new input (`at` empty). A window at rest sleeps until then.
    struct Wake {
        bool nextFrame = false;
        std::optional<double> at;
    };
    static Wake NextWake();
    // The component that runs now (a tween on its way) needs the next frame too.
    static void RequestFrame();

private:
    friend class GameObject;
    friend class Component;

    static void AddRoot(std::unique_ptr<GameObject> object);
    static std::unique_ptr<GameObject> TakeRoot(GameObject* object);
    static void RegisterComponent(Component* c);
    static void UnregisterComponent(Component* c);
    static const std::vector<Component*>& LiveComponents();
    static RoutineId StartRoutine(Component* owner, Routine routine);
    static void StopRoutine(Component* owner, RoutineId id);
    static void StopRoutines(Component* owner);
    static void DestroyNow(GameObject* object);
    static void DestroyComponentNow(Component* component);
    static void RunDestruction();
    static void RunStartPhase();
};

template <typename T>
std::vector<T*> Scene::FindObjectsOfType() {
    std::vector<T*> out;
    for (Component* c : LiveComponents()) {
        if (c != nullptr && !c->destroyPending_) {
            if (auto* t = dynamic_cast<T*>(c)) {
                out.push_back(t);
            }
        }
    }
    return out;
}

template <typename T>
T* Scene::FindObjectOfType() {
    for (Component* c : LiveComponents()) {
        if (c != nullptr && !c->destroyPending_) {
            if (auto* t = dynamic_cast<T*>(c)) {
                return t;
            }
        }
    }
    return nullptr;
}

}  // namespace noughts::engine
