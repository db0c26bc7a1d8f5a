/*
 * Keeps the object tree: each object owns its children and components, while roots are handed to
 * the Scene. Create, SetParent and SetSiblingIndex change the owning pointers in children_ and
 * then rebuild childView_, the plain-pointer copy that children() hands out, so the two must
 * change together. SetActive and SetParent note the hierarchy state before the change and pass it
 * to PropagateActive, which sends OnEnable or OnDisable through the subtree. The path look-ups
 * share WalkPath and differ only in the step taken for each name.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace noughts::engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), rect_(this) {}

GameObject::~GameObject() {
    // Children first, so a component's destructor never sees a half-freed parent.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    if (parent != nullptr) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(object));
        parent->RebuildChildView();
    } else {
        Scene::AddRoot(std::move(object));
    }
    return raw;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->activeSelf_) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) {
        return;
    }
    // Taken before the flag flips, because PropagateActive acts only on a difference: under an
    // inactive parent both states are false and no callback runs.
    bool was = activeInHierarchy();
    activeSelf_ = on;
    PropagateActive(was);
}

// Delivers OnEnable/OnDisable below this object after its hierarchy state may have changed from
// `wasActive`, and stops the routines of everything that went inactive.
void GameObject::PropagateActive(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive) {
        return;
    }
    // Everything below that follows this object's state: children whose own flag is on.
    std::vector<Component*> affected;
    // Pushing children in reverse onto the stack yields parents first and siblings in order. A
    // child whose own flag is off is left out with its subtree: it was inactive before and stays
    // so.
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        for (const auto& c : o->components_) {
            affected.push_back(c.get());
        }
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) {
            if ((*it)->activeSelf_) {
                stack.push_back(it->get());
            }
        }
    }
    // Callbacks may change the tree; each is checked against the state at its own moment.
    for (Component* c : affected) {
        if (now) {
            // enabledCalled_ prevents a second OnEnable when an earlier callback in this loop has
            // already enabled the component.
            if (!c->enabledCalled_ && c->isActiveAndEnabled() && !c->destroyPending_) {
                c->enabledCalled_ = true;
                c->OnEnable();
            }
        } else {
            // Done even for a disabled component, whose OnDisable has already run, since disabling
            // alone leaves its routines running.
            Scene::StopRoutines(c);
            if (c->enabledCalled_ && !c->isActiveAndEnabled()) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    }
}

void GameObject::SetParent(GameObject* parent, int index) {
    assert(parent == nullptr || !parent->IsChildOf(this) ||
           !"SetParent: an object cannot be placed under itself or its own descendant");
    bool was = activeInHierarchy();
    std::unique_ptr<GameObject> self;
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [this](const auto& p) { return p.get() == this; });
        // Ownership moves out before the erase; erasing the slot while it still owned this object
        // would destroy it.
        self = std::move(*it);
        siblings.erase(it);
        parent_->RebuildChildView();
    } else {
        self = Scene::TakeRoot(this);
    }
    parent_ = parent;
    if (parent != nullptr) {
        auto& siblings = parent->children_;
        // The index counts siblings after the removal above. With children A, B, C, moving A to
        // index 1 under the same parent gives B, A, C; a negative index, or 2 and more, appends.
        auto pos = index < 0 || index >= static_cast<int>(siblings.size())
                       ? siblings.end()
                       : siblings.begin() + index;
        siblings.insert(pos, std::move(self));
        parent->RebuildChildView();
    } else {
        Scene::AddRoot(std::move(self));
    }
    PropagateActive(was);
}

GameObject* GameObject::GetChild(int i) const {
    assert(i >= 0 && i < childCount() && "GetChild: index outside the children");
    return children_[static_cast<size_t>(i)].get();
}

int GameObject::GetSiblingIndex() const {
    const auto& siblings = parent_ != nullptr ? parent_->childView_ : Scene::Roots();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return static_cast<int>(it - siblings.begin());
}

void GameObject::SetSiblingIndex(int index) {
    if (parent_ == nullptr) {
        return;  // roots keep creation order
    }
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    // Clamped after the removal, so the upper bound is the last place: with three children the
    // size is now 2, and the 1 << 30 from SetAsLastSibling becomes 2.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, std::move(self));
    parent_->RebuildChildView();
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (o == ancestor) {
            return true;
        }
    }
    return false;
}

void GameObject::RebuildChildView() {
    childView_.clear();
    for (const auto& c : children_) {
        childView_.push_back(c.get());
    }
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner is set and the component stored before Awake runs, so Awake can already use
    // gameObject() and find its siblings and itself through GetComponent.
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    Scene::RegisterComponent(raw);
    raw->Awake();
    // Awake may already have led to OnEnable, for example by calling SetEnabled(false) and then
    // SetEnabled(true) on an active object; the flag keeps it from being delivered twice.
    if (!raw->enabledCalled_ && raw->isActiveAndEnabled()) {
        raw->enabledCalled_ = true;
        raw->OnEnable();
    }
    return raw;
}

void GameObject::CollectComponents(std::vector<Component*>& out, bool includeInactive) const {
    // Ancestors need checking only here; further down, each child's own flag decides.
    if (!includeInactive && !activeInHierarchy()) {
        return;
    }
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        for (const auto& c : o->components_) {
            out.push_back(c.get());
        }
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) {
            if (includeInactive || (*it)->activeSelf_) {
                stack.push_back(it->get());
            }
        }
    }
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) {
            return c.get();
        }
    }
    return nullptr;
}

namespace {
// Empty parts are skipped, so "/a//b/" walks like "a/b", while an empty path gives null rather
// than the starting object. There is no backtracking: with FindDeep, "a/b" fails when the first a
// has no b below it, even if a later a does.
template <typename Step>
GameObject* WalkPath(const GameObject* from, std::string_view path, Step step) {
    const GameObject* at = from;
    GameObject* found = nullptr;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) {
            continue;
        }
        found = step(at, part);
        if (found == nullptr) {
            return nullptr;
        }
        at = found;
    }
    return found;
}
}  // namespace

GameObject* GameObject::Find(std::string_view path) const {
    return WalkPath(this, path,
                    [](const GameObject* at, std::string_view n) { return at->FindChild(n); });
}

// A child's whole subtree is searched before its next sibling, so a deep match under an earlier
// child wins over a direct child that comes later.
GameObject* GameObject::FindDescendant(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) {
            return c.get();
        }
        if (GameObject* g = c->FindDescendant(name)) {
            return g;
        }
    }
    return nullptr;
}

GameObject* GameObject::FindDeep(std::string_view path) const {
    return WalkPath(this, path,
                    [](const GameObject* at, std::string_view n) { return at->FindDescendant(n); });
}

std::string GameObject::Path() const {
    std::string out = name_;
    for (const GameObject* o = parent_; o != nullptr; o = o->parent_) {
        out = o->name_ + "/" + out;
    }
    return out;
}

}  // namespace noughts::engine
