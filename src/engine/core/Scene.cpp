/*
 * Runs the frame loop and owns the root objects, the component list, the routines and the
 * destruction queues, all in one state that the static methods share. Step runs a frame in a fixed
 * order: Start, input, Start again, Update, routines, render, end-of-frame routines, destruction.
 * Destroy only marks and queues, and the freeing comes last, so raw pointers stay good through the
 * earlier phases. Lists that callbacks may touch during a walk keep nulls or empty entries until
 * they are compacted. NextWake then tells the caller whether and when another frame is needed.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"

namespace noughts::engine {
namespace {

struct RoutineEntry {
    RoutineId id = 0;
    Component* owner = nullptr;
    // Null once the frame is freed; CompactRoutines later drops the entry.
    Routine::Handle handle;
    bool running = false;  // inside resume(): its frame must not be destroyed now
    bool stopped = false;  // stop asked while running; destroyed once it suspends
};

// Seconds are compared with a little slack so that 30 fixed steps of 1/60 s count as 0.5 s.
constexpr double kTimeSlack = 1e-7;

struct SceneState {
    std::vector<std::unique_ptr<GameObject>> roots;
    // Raw-pointer mirror of roots, to be rebuilt after each change to it.
    std::vector<GameObject*> rootView;
    std::unordered_set<const GameObject*> kept;
    std::vector<Component*> components;  // creation order; null where destroyed
    // How many nulls components holds, which decides when it is compacted.
    size_t holes = 0;
    std::vector<Component*> pendingStart;
    // Held by pointer so that an entry stays put when a running routine starts another and the
    // vector grows.
    std::vector<std::unique_ptr<RoutineEntry>> routines;
    // The objects Destroy was called on; their descendants are marked but not queued.
    std::vector<GameObject*> destroyObjects;
    std::vector<Component*> destroyComponents;
    uint64_t nextSerial = 1;
    // Starts at 1 because 0 means no routine.
    RoutineId nextRoutineId = 1;
    bool inFrame = false;
    bool frameRequested = false;  // by a component in this frame, or by work the frame did
};

SceneState& S() {
    static SceneState state;
    return state;
}

void RebuildRootView() {
    auto& s = S();
    s.rootView.clear();
    for (const auto& r : s.roots) {
        s.rootView.push_back(r.get());
    }
}

void FreeEntry(RoutineEntry& e) {
    if (e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
    e.owner = nullptr;
}

// Runs the routine to its next co_await or its end. While running is set, a stop from inside the
// routine only sets stopped, and the frame is freed here once control is back; destroying a
// coroutine that is not suspended is undefined.
void Resume(RoutineEntry& e) {
    S().frameRequested = true;  // what it changed may be acted on in the next frame's Update
    e.running = true;
    e.handle.promise().wait = {};
    e.handle.resume();
    e.running = false;
    if (e.stopped || e.handle.done()) {
        FreeEntry(e);
        return;
    }
    // Stamped after the suspension, because the Awaiter replaces the whole wait, this field
    // included.
    e.handle.promise().wait.suspendedInFrame = Time::frameCount();
}

bool Ready(const RoutineWait& w) {
    // A NextFrame awaited in frame 10 is refused for the rest of frame 10 and accepted in frame
    // 11, even if the routine was started by an Update just before this phase.
    if (w.suspendedInFrame >= Time::frameCount()) {
        return false;
    }
    switch (w.kind) {
        case WaitKind::Seconds:
            return Time::time() + kTimeSlack >= w.resumeAt;
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Until:
            // An empty predicate counts as true; calling an empty std::function would throw.
            return !w.predicate || w.predicate();
        // Left to RunEndOfFramePhase, which looks for this kind itself.
        case WaitKind::EndOfFrame:
        case WaitKind::None:
            return false;
    }
    return false;
}

void CompactRoutines() {
    auto& r = S().routines;
    r.erase(std::remove_if(r.begin(), r.end(), [](const auto& e) { return !e->handle; }), r.end());
}

void CompactComponents() {
    auto& s = S();
    // Both limits must be passed: 70 holes among 200 entries stay, 70 among 130 are removed.
    // Removal shifts indexes, so this must not run during a walk over the list.
    if (s.holes > 64 && s.holes * 2 > s.components.size()) {
        s.components.erase(std::remove(s.components.begin(), s.components.end(), nullptr),
                           s.components.end());
        s.holes = 0;
    }
}

void RunRoutinePhase() {
    auto& s = S();
    // Routines started during the phase lie past this count; StartRoutine has already run them to
    // their first co_await. Stopped ones keep their slot until the compaction below, so the
    // indexes hold.
    size_t n = s.routines.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *s.routines[i];
        if (e.handle && !e.stopped && Ready(e.handle.promise().wait)) {
            Resume(e);
        }
    }
    CompactRoutines();
}

void RunEndOfFramePhase() {
    auto& s = S();
    // Gathered before any is resumed, so a routine that awaits the end of the frame again waits
    // for the next frame instead of looping here. One that began such a wait earlier in this frame
    // does resume in it.
    std::vector<RoutineEntry*> due;
    for (const auto& e : s.routines) {
        if (e->handle && e->handle.promise().wait.kind == WaitKind::EndOfFrame) {
            due.push_back(e.get());
        }
    }
    for (RoutineEntry* e : due) {
        // A routine resumed earlier in this loop may have stopped this one.
        if (e->handle && !e->stopped) {
            Resume(*e);
        }
    }
    CompactRoutines();
}

void CollectSubtree(GameObject* o, std::vector<GameObject*>& out) {
    out.push_back(o);
    for (GameObject* c : o->children()) {
        CollectSubtree(c, out);
    }
}

}  // namespace

void Scene::AddRoot(std::unique_ptr<GameObject> object) {
    S().roots.push_back(std::move(object));
    RebuildRootView();
}

// Hands ownership to the caller; dropping the result frees the object and what it owns.
std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* object) {
    auto& roots = S().roots;
    auto it = std::find_if(roots.begin(), roots.end(),
                           [object](const auto& p) { return p.get() == object; });
    assert(it != roots.end() && "TakeRoot: the object is not a root of the scene");
    std::unique_ptr<GameObject> out = std::move(*it);
    roots.erase(it);
    RebuildRootView();
    return out;
}

const std::vector<GameObject*>& Scene::Roots() {
    return S().rootView;
}

void Scene::RegisterComponent(Component* c) {
    auto& s = S();
    c->serial_ = s.nextSerial++;
    s.components.push_back(c);
    s.pendingStart.push_back(c);
}

void Scene::UnregisterComponent(Component* c) {
    auto& s = S();
    auto it = std::find(s.components.begin(), s.components.end(), c);
    // Leaves a null instead of closing the gap, so the others keep their index and creation order.
    // Readers of LiveComponents must skip nulls.
    if (it != s.components.end()) {
        *it = nullptr;
        ++s.holes;
    }
    std::erase(s.pendingStart, c);
    std::erase(s.destroyComponents, c);
}

const std::vector<Component*>& Scene::LiveComponents() {
    return S().components;
}

RoutineId Scene::StartRoutine(Component* owner, Routine routine) {
    if (!routine.valid()) {
        return 0;
    }
    if (!owner->gameObject()->activeInHierarchy()) {
        Log::Warning(Str("Coroutine couldn't be started because the game object '",
                         owner->gameObject()->name(), "' is inactive!"));
        return 0;  // the Routine destroys its frame
    }
    auto& s = S();
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = s.nextRoutineId++;
    entry->owner = owner;
    entry->handle = routine.Release();
    RoutineEntry* raw = entry.get();
    s.routines.push_back(std::move(entry));
    RoutineId id = raw->id;
    // The first part runs now, inside the caller. The id is returned even if the routine ends
    // here; stopping it later finds no handle and does nothing.
    Resume(*raw);
    return id;
}

void Scene::StopRoutine(Component* owner, RoutineId id) {
    for (const auto& e : S().routines) {
        // The owner must match as well as the id, so a component cannot stop another's routine.
        if (e->id == id && e->owner == owner && e->handle) {
            if (e->running) {
                e->stopped = true;
            } else {
                FreeEntry(*e);
            }
        }
    }
}

void Scene::StopRoutines(Component* owner) {
    for (const auto& e : S().routines) {
        if (e->owner == owner && e->handle) {
            if (e->running) {
                e->stopped = true;
            } else {
                FreeEntry(*e);
            }
        }
    }
}

void Scene::Destroy(GameObject* object) {
    // A second call does nothing, and neither does one on a descendant of an object already
    // marked.
    if (object == nullptr || object->destroyPending_) {
        return;
    }
    std::vector<GameObject*> all;
    CollectSubtree(object, all);
    // The whole subtree is marked at once, so its components get no further Start or Update in
    // this frame. Only the top is queued, since DestroyNow collects the subtree afresh.
    for (GameObject* o : all) {
        o->destroyPending_ = true;
        for (const auto& c : o->components_) {
            c->destroyPending_ = true;
        }
    }
    S().destroyObjects.push_back(object);
}

void Scene::Destroy(Component* component) {
    if (component == nullptr || component->destroyPending_) {
        return;
    }
    component->destroyPending_ = true;
    S().destroyComponents.push_back(component);
}

void Scene::KeepAcrossScenes(GameObject* object) {
    // ChangeScene looks only at roots, so a child has to become one to be kept; its own subtree
    // stays with it.
    if (object->parent() != nullptr) {
        object->SetParent(nullptr);
    }
    S().kept.insert(object);
}

// Tears the object and its subtree down at once: OnDisable, routines, OnDestroy, then freed.
void Scene::DestroyNow(GameObject* object) {
    std::vector<GameObject*> all;
    CollectSubtree(object, all);
    std::vector<Component*> comps;
    for (GameObject* o : all) {
        o->destroyPending_ = true;
        for (const auto& c : o->components_) {
            c->destroyPending_ = true;
            comps.push_back(c.get());
        }
    }
    // Separate passes over the whole subtree: each OnDisable due is sent before the first
    // OnDestroy, and nothing is unregistered or freed until every OnDestroy has returned.
    for (Component* c : comps) {
        StopRoutines(c);
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    }
    for (Component* c : comps) {
        c->OnDestroy();
    }
    for (Component* c : comps) {
        StopRoutines(c);  // OnDestroy may have started some
        UnregisterComponent(c);
    }
    auto& s = S();
    for (GameObject* o : all) {
        // A descendant may have been queued by its own Destroy before its ancestor was; left in
        // the list, it would dangle.
        std::erase(s.destroyObjects, o);
        s.kept.erase(o);
    }
    GameObject* parent = object->parent_;
    if (parent != nullptr) {
        auto& siblings = parent->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [object](const auto& p) { return p.get() == object; });
        // Moved out first, so the object is freed at the end of this block, after the parent's
        // list and child view have let go of it.
        std::unique_ptr<GameObject> doomed = std::move(*it);
        siblings.erase(it);
        parent->RebuildChildView();
    } else {
        std::unique_ptr<GameObject> doomed = TakeRoot(object);
    }
}

void Scene::DestroyComponentNow(Component* c) {
    StopRoutines(c);
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    c->OnDestroy();
    StopRoutines(c);
    UnregisterComponent(c);
    auto& owned = c->gameObject_->components_;
    auto it = std::find_if(owned.begin(), owned.end(), [c](const auto& p) { return p.get() == c; });
    // Keeps c alive until its slot is gone from the object's list; it is freed on return.
    std::unique_ptr<Component> doomed = std::move(*it);
    owned.erase(it);
}

void Scene::RunDestruction() {
    auto& s = S();
    // OnDestroy may ask for more destruction: loop until nothing is left. DestroyNow takes the
    // object and everything below it off both lists.
    while (!s.destroyObjects.empty() || !s.destroyComponents.empty()) {
        // Objects go first: a component queued on its own that also sits in a doomed subtree
        // leaves its queue with that subtree, so it is not torn down twice.
        if (!s.destroyObjects.empty()) {
            DestroyNow(s.destroyObjects.front());
            continue;
        }
        Component* c = s.destroyComponents.front();
        s.destroyComponents.erase(s.destroyComponents.begin());
        DestroyComponentNow(c);
    }
}

void Scene::RunStartPhase() {
    auto& s = S();
    std::vector<Component*> starting;
    // The swap leaves the queue empty, so components registered by a Start wait for the next Start
    // phase, and pushing them cannot disturb this loop.
    starting.swap(s.pendingStart);
    for (Component*& c : starting) {
        // A Start may destroy or deactivate others: look each one up again.
        if (c == nullptr || c->destroyPending_ || !c->isActiveAndEnabled()) {
            continue;
        }
        c->started_ = true;
        s.frameRequested = true;
        c->Start();
        c = nullptr;
    }
    // Not started yet (inactive or disabled): they wait. Nothing is freed during this phase
    // (destruction waits for the end of the frame), so every pointer here is still live.
    for (Component* c : starting) {
        // Those marked for destruction go back too; UnregisterComponent takes them out when they
        // are torn down.
        if (c != nullptr) {
            s.pendingStart.push_back(c);
        }
    }
}

void Scene::Step(double deltaSeconds, const FrameHooks& hooks) {
    auto& s = S();
    assert(!s.inFrame && "Scene::Step: a frame cannot be run from inside a frame");
    s.inFrame = true;

    // Time moves first, since the waits of this frame are measured against it. Old input is
    // cleared before the input hook delivers new presses.
    Time::BeginFrame(deltaSeconds);
    Input::BeginFrame();
    s.frameRequested = false;
    RunStartPhase();
    if (hooks.input) {
        hooks.input();
    }
    if (Input::GetBackKeyDown() || Input::GetPointerDown()) {
        s.frameRequested = true;
    }

    // Components shown since the last Start phase start before the input too: a press must not
    // reach a view whose Start has not run (a dialog shown by a routine in the frame before).
    RunStartPhase();
    // Components created by an Update are appended past this count and are first considered in the
    // next frame. Walking by index survives the vector growing.
    size_t n = s.components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = s.components[i];
        if (c != nullptr && c->started_ && !c->destroyPending_ && c->isActiveAndEnabled()) {
            c->Update();
        }
    }

    // Routines run before the render hook, so what they change is drawn in this frame; those
    // waiting for the end of the frame run after it. Destruction follows once no phase holds
    // pointers, and compaction once no walk is under way.
    RunRoutinePhase();
    if (hooks.render) {
        hooks.render();
    }
    RunEndOfFramePhase();
    RunDestruction();
    CompactComponents();
    s.inFrame = false;
}

void Scene::RequestFrame() {
    S().frameRequested = true;
}

Scene::Wake Scene::NextWake() {
    auto& s = S();
    Wake wake;
    // A Destroy called between frames also needs a frame, as only Step runs the queued
    // destruction.
    wake.nextFrame = s.frameRequested || !s.destroyObjects.empty() || !s.destroyComponents.empty();
    for (const Component* c : s.pendingStart) {
        // Inactive ones wait for their object to be shown, which takes a frame of its own.
        if (c != nullptr && !c->destroyPending_ && c->isActiveAndEnabled()) {
            wake.nextFrame = true;
        }
    }
    for (const auto& e : s.routines) {
        if (!e->handle || e->stopped) {
            continue;
        }
        const RoutineWait& w = e->handle.promise().wait;
        if (w.kind == WaitKind::Seconds) {
            // The earliest due time wins: waits due at 3.0 and 2.5 give 2.5.
            wake.at = wake.at ? std::min(*wake.at, w.resumeAt) : w.resumeAt;
        } else {
            // The other waits have no due time, so a routine on WaitUntil keeps frames coming for
            // as long as its predicate is false.
            wake.nextFrame = true;
        }
    }
    return wake;
}

GameObject* Scene::FindDeep(std::string_view path) {
    while (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
    }
    size_t slash = path.find('/');
    // For "/Menu/Buttons/Ok" the first part is "Menu" and the rest "Buttons/Ok". Without a slash,
    // substr takes the whole path.
    std::string_view first = path.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* root : S().rootView) {
        // The first root that is, or contains, the first name settles the search; the rest is
        // looked up below that match and no later root is tried.
        GameObject* at = root->name() == first ? root : root->FindDescendant(first);
        if (at != nullptr) {
            return rest.empty() ? at : at->FindDeep(rest);
        }
    }
    return nullptr;
}

void Scene::ChangeScene() {
    assert(!S().inFrame && "Scene::ChangeScene: only between frames");
    // Collected beforehand, because each DestroyNow rebuilds rootView.
    std::vector<GameObject*> doomed;
    for (GameObject* r : S().rootView) {
        if (!S().kept.contains(r)) {
            doomed.push_back(r);
        }
    }
    for (GameObject* r : doomed) {
        DestroyNow(r);
    }
}

void Scene::Reset() {
    auto& s = S();
    assert(!s.inFrame && "Scene::Reset: only between frames");
    // Newest roots first, so services created late (and kept) go before what they observe.
    while (!s.rootView.empty()) {
        // Read anew each round, so roots added by an OnDestroy are torn down as well.
        DestroyNow(s.rootView.back());
    }
    for (auto& e : s.routines) {
        FreeEntry(*e);
    }
    // The id and serial counters are not set back, so a RoutineId kept from before cannot match a
    // later routine.
    s.routines.clear();
    s.components.clear();
    s.holes = 0;
    s.pendingStart.clear();
    s.destroyObjects.clear();
    s.destroyComponents.clear();
    s.kept.clear();
    Time::Reset();
    Input::Reset();
}

void Scene::SendApplicationPause(bool paused) {
    // A handler may destroy others, which only marks them (freeing waits for the end of a frame),
    // and may add components, which hear of the pause next time.
    std::vector<Component*> all = S().components;
    for (Component* c : all) {
        // Disabled components and those not yet started are told too; only an inactive object or a
        // pending destruction keeps the call away.
        if (c != nullptr && !c->destroyPending_ && c->gameObject_->activeInHierarchy()) {
            c->OnApplicationPause(paused);
        }
    }
}

}  // namespace noughts::engine
