#pragma once

#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"

namespace noughts::engine {

// A node of the scene: a name, an active flag, ordered children, components and a RectTransform.
// Objects are owned by their parent (roots by the scene) and handed out as plain pointers; a
// pointer stays valid until the end of the frame in which Scene::Destroy was called for the
// object or one of its parents.
class GameObject {
public:
    // Creates an object in the current scene, active, as the last child of `parent` (a root
    // when `parent` is null).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Activation. Components below an object whose hierarchy state flips get OnEnable/OnDisable;
    // turning off stops their routines (a routine that is running right now is stopped as soon
    // as it suspends or finishes).
    void SetActive(bool on);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;

    // Hierarchy. SetParent keeps the local geometry; `index` -1 appends as the last child.
    GameObject* parent() const { return parent_; }
    void SetParent(GameObject* parent, int index = -1);
    const std::vector<GameObject*>& children() const { return childView_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int i) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }  // clamped to the last place
    bool IsChildOf(const GameObject* ancestor) const;      // true for itself too

    RectTransform& rectTransform() { return rect_; }
    const RectTransform& rectTransform() const { return rect_; }

    // Components. AddComponent constructs T(args...), attaches it and calls Awake at once (and
    // OnEnable when the object is active in the hierarchy).
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    // Depth first, this object first, children in order.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The first component of type T on this object or its parents.
    template <typename T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Look-ups, active or not.
    // A direct child named `name`.
    GameObject* FindChild(std::string_view name) const;
    // Direct children step by step: "a/b" is child b of child a.
    GameObject* Find(std::string_view path) const;
    // The first descendant named `name` at any depth (depth first, children in order).
    GameObject* FindDescendant(std::string_view name) const;
    // Each name of "a/b" is the first descendant of that name at any depth below the previous.
    GameObject* FindDeep(std::string_view path) const;

    // "Root/Child/Leaf" from the scene root down to this object.
    std::string Path() const;
    bool destroyPending() const { return destroyPending_; }
    // Active and not waiting for its deferred destruction: what is drawn, laid out and pressed.
    // An object destroyed this frame leaves the picture at once, although it lives on until the
    // frame's end.
    bool shownSelf() const { return activeSelf() && !destroyPending_; }

private:
    friend class Scene;
    friend class Component;
    explicit GameObject(std::string name);

    Component* Attach(std::unique_ptr<Component> c);
    void RebuildChildView();
    void PropagateActive(bool wasActive);
    void CollectComponents(std::vector<Component*>& out, bool includeInactive) const;

    std::string name_;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<GameObject*> childView_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform rect_;
};

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            return t;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
        }
    }
    return out;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) {
        return nullptr;
    }
    if (T* t = GetComponent<T>()) {
        return t;
    }
    for (const auto& child : children_) {
        if (!includeInactive && !child->activeSelf_) {
            continue;
        }
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) {
            return t;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Component*> all;
    CollectComponents(all, includeInactive);
    std::vector<T*> out;
    for (Component* c : all) {
        if (auto* t = dynamic_cast<T*>(c)) {
            out.push_back(t);
        }
    }
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (T* t = o->GetComponent<T>()) {
            return t;
        }
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace noughts::engine
