/*
 * Routes a key press to one selectable in the topmost focus layer and keeps track of which one
 * that is. HandleKey asks whether the layer takes keys, then Act tries button shortcuts, Tab, the
 * focused selectable's own keys, submit and arrows in turn. The list of candidates is rebuilt from
 * the object tree when needed, so the stored focus counts only while it is found there. Pointer
 * presses change the same focus and ring state that the keys use.
 */
#include "engine/ui/Focus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Selectable.h"

namespace noughts::engine {
namespace {

// May point at something outside the topmost layer or no longer interactable; Current and Act
// accept it only when the order contains it.
Selectable* gFocused = nullptr;
bool gRing = false;

// The focus each layer had last, most recent first, so that a layer shown again (a dialog over
// it closed) gets its focus back. Entries are only compared, never followed, until the selectable
// is found alive in a layer's order.
struct Remembered {
    const GameObject* scope;
    Selectable* focus;
};
std::vector<Remembered> gRemembered;
// Beyond this many the layer focused longest ago is dropped, and it then starts again from its
// preferred or first selectable.
constexpr size_t kRememberedLayers = 16;

// Null stands for a selectable outside any scope, and is a valid scope in gRemembered too.
const GameObject* ScopeOf(const Selectable* s) {
    for (const GameObject* o = s->gameObject(); o != nullptr; o = o->parent()) {
        if (o->GetComponent<FocusScope>() != nullptr) {
            return o;
        }
    }
    return nullptr;
}

void Assign(Selectable* s) {
    gFocused = s;
    if (s == nullptr) {
        return;
    }
    const GameObject* scope = ScopeOf(s);
    // One entry per layer: the old one goes before the new one is put in front.
    std::erase_if(gRemembered, [scope](const Remembered& r) { return r.scope == scope; });
    gRemembered.insert(gRemembered.begin(), {scope, s});
    if (gRemembered.size() > kRememberedLayers) {
        gRemembered.pop_back();
    }
}

// Centres closer than this in height read as one row.
constexpr float kRowTolerance = 16;

// Overwrites the result while walking in drawing order, so the last shown scope wins and a scope
// nested in another beats the outer one.
void FindTopmost(GameObject* o, GameObject*& top) {
    if (!o->shownSelf()) {
        return;
    }
    if (auto* scope = o->GetComponent<FocusScope>(); scope != nullptr && scope->enabled()) {
        top = o;
    }
    for (GameObject* child : o->children()) {
        FindTopmost(child, top);
    }
}

void Collect(GameObject* o, const GameObject* scope, std::vector<Selectable*>& out) {
    if (!o->shownSelf()) {
        return;
    }
    // The layer's own root carries a FocusScope as well; without the comparison with scope the
    // walk would stop there and collect nothing.
    if (o != scope && o->GetComponent<FocusScope>() != nullptr) {
        return;  // a layer of its own
    }
    for (const auto& c : o->components()) {
        if (auto* s = dynamic_cast<Selectable*>(c.get());
            s != nullptr && s->navigable && s->IsInteractable()) {
            out.push_back(s);
        }
    }
    for (GameObject* child : o->children()) {
        Collect(child, scope, out);
    }
}

void CollectButtons(GameObject* o, const GameObject* scope, std::vector<Button*>& out) {
    if (!o->shownSelf() || (o != scope && o->GetComponent<FocusScope>() != nullptr)) {
        return;
    }
    for (const auto& c : o->components()) {
        // Unlike Collect this does not look at navigable, so a button that Tab skips can still
        // have a shortcut.
        if (auto* b = dynamic_cast<Button*>(c.get());
            b != nullptr && b->shortcut && b->IsInteractable()) {
            out.push_back(b);
        }
    }
    for (GameObject* child : o->children()) {
        CollectButtons(child, scope, out);
    }
}

std::vector<GameObject*> Roots() {
    if (GameObject* scope = Focus::TopmostScope()) {
        return {scope};
    }
    std::vector<GameObject*> roots;
    for (Canvas* c : Canvas::DrawOrder()) {
        roots.push_back(c->gameObject());
    }
    return roots;
}

bool ScopeTakesKeys() {
    GameObject* scope = Focus::TopmostScope();
    if (scope == nullptr) {
        return true;
    }
    // Not null, as TopmostScope answers only objects that carry this component.
    auto* s = scope->GetComponent<FocusScope>();
    return !s->takesKeys || s->takesKeys();
}

// Reading order: rows from the top (canvas y points up), left to right within a row.
void SortReading(std::vector<Selectable*>& list) {
    auto centre = [](const Selectable* s) { return s->rectTransform().CanvasCentre(); };
    // Sorts by height alone. The row tolerance cannot go into this comparison, because "close
    // enough" is not transitive and would give the sort no consistent order; rows are cut
    // afterwards.
    std::stable_sort(list.begin(), list.end(),
                     [&](Selectable* a, Selectable* b) { return centre(a).y > centre(b).y; });
    size_t rowStart = 0;
    // The index runs one past the end to close the last row. Height is measured from the row's
    // first member, not from the neighbour: centres at 300, 290 and 280 give a row of the first
    // two, as 300 - 280 = 20 exceeds 16.
    for (size_t i = 1; i <= list.size(); ++i) {
        if (i == list.size() || centre(list[rowStart]).y - centre(list[i]).y > kRowTolerance) {
            std::stable_sort(
                list.begin() + static_cast<std::ptrdiff_t>(rowStart),
                list.begin() + static_cast<std::ptrdiff_t>(i),
                [&](Selectable* a, Selectable* b) { return centre(a).x < centre(b).x; });
            rowStart = i;
        }
    }
}

// The nearest selectable from `from` in direction `dir` (a unit axis), or null: distance along
// the direction counts once, distance across it twice, so a neighbour in line wins over a
// closer one off to the side.
Selectable* Nearest(const std::vector<Selectable*>& order, const Selectable* from, Vec2 dir) {
    Vec2 at = from->rectTransform().CanvasCentre();
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* s : order) {
        if (s == from) {
            continue;
        }
        Vec2 v = s->rectTransform().CanvasCentre() - at;
        float along = v.x * dir.x + v.y * dir.y;
        float across = std::fabs(v.x * dir.y - v.y * dir.x);
        // Skips what lies behind, level with the start, or no more than one unit ahead.
        if (along <= 1) {
            continue;
        }
        // Going right, a centre at offset (100, 0) scores 100, while one at (60, 30) scores 60 + 2
        // * 30 = 120 and loses although it is closer. On equal scores the earlier one in reading
        // order stays.
        float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

std::optional<Vec2> Direction(const KeyPress& press) {
    if (press.shift || press.ctrl) {
        return std::nullopt;
    }
    switch (press.key) {
        case Key::Up:
            return Vec2{0, 1};
        case Key::Down:
            return Vec2{0, -1};
        case Key::Left:
            return Vec2{-1, 0};
        case Key::Right:
            return Vec2{1, 0};
        default:
            return std::nullopt;
    }
}

bool IsTab(const KeyPress& press) {
    return press.key == Key::Tab && !press.ctrl;
}

bool IsSubmit(const KeyPress& press) {
    return (press.key == Key::Return || press.key == Key::Space) && !press.shift && !press.ctrl;
}

// Tries the layer's remembered focus, then the first one marked preferredFocus, then the first in
// order; null only for an empty order. A remembered pointer must be found in the order before it
// is answered, so a stale one is passed over.
Selectable* Preferred(const std::vector<Selectable*>& order) {
    const GameObject* scope = Focus::TopmostScope();
    for (const Remembered& r : gRemembered) {
        if (r.scope == scope && std::find(order.begin(), order.end(), r.focus) != order.end()) {
            return r.focus;
        }
    }
    for (Selectable* s : order) {
        if (s->preferredFocus) {
            return s;
        }
    }
    return order.empty() ? nullptr : order.front();
}

bool Shortcut(const KeyPress& press) {
    std::vector<Button*> buttons;
    for (GameObject* root : Roots()) {
        CollectButtons(root, Focus::TopmostScope(), buttons);
    }
    for (Button* b : buttons) {
        // The first match in tree order wins. Nothing collected is touched after the click, which
        // may change or destroy the buttons.
        if (*b->shortcut == press) {
            b->OnPointerClick();
            return true;
        }
    }
    return false;
}

// The key shows the ring on `target` and acts no further.
bool Reveal(Selectable* target) {
    if (target == nullptr) {
        return false;
    }
    Assign(target);
    gRing = true;
    return true;
}

bool Act(const KeyPress& press) {
    // Shortcuts come before the order is looked at, so they work in a layer with nothing to focus
    // and while the ring is hidden.
    if (Shortcut(press)) {
        return true;
    }
    std::vector<Selectable*> order = Focus::Order();
    if (order.empty()) {
        return false;
    }
    auto found = std::find(order.begin(), order.end(), gFocused);
    if (found == order.end() && gRing) {
        // The ring already shows on the preferred one (a layer just opened): keys act there.
        found = std::find(order.begin(), order.end(), Preferred(order));
        Assign(*found);
    }
    Selectable* focused = found != order.end() ? *found : nullptr;
    if (IsTab(press)) {
        if (focused == nullptr) {
            return Reveal(press.shift ? order.back() : order.front());
        }
        auto i = static_cast<size_t>(found - order.begin());
        size_t n = order.size();
        // Adding n first keeps the unsigned index from going below zero: with three entries,
        // Shift+Tab at 0 gives (0 + 3 - 1) % 3 = 2.
        return Reveal(order[press.shift ? (i + n - 1) % n : (i + 1) % n]);
    }
    bool ours = IsSubmit(press) || Direction(press).has_value();
    // While the ring is hidden a press only reveals it, and only if it is a submit key, an arrow
    // or a key the target wants; other keys are declined and stay unused.
    if (!gRing) {
        Selectable* target = focused != nullptr ? focused : Preferred(order);
        return (ours || target->WantsKey(press)) && Reveal(target);
    }
    // A shown ring without a valid focus was given one above, so focused is not null here. Its
    // OnKey runs before submit and arrows, which lets it take those keys for itself.
    if (focused->OnKey(press)) {
        return true;
    }
    if (IsSubmit(press)) {
        focused->OnSubmit();
        return true;
    }
    if (auto dir = Direction(press)) {
        if (Selectable* next = Nearest(order, focused, *dir)) {
            Assign(next);
        }
        return true;  // at the edge the focus stays, and the press is still spent on it
    }
    return false;
}

}  // namespace

bool Focus::HandleKey(const KeyPress& press) {
    if (!Input::GetKeyDown(press) || !ScopeTakesKeys()) {
        return false;
    }
    if (!Act(press)) {
        return false;
    }
    // Used up only after Act has spent it, so a declined press remains for other readers of Input.
    Input::UseKey(press);
    Scene::RequestFrame();
    return true;
}

void Focus::PointerPressed(Selectable* target) {
    gRing = false;
    // A press on empty space or on something not navigable hides the ring but keeps the earlier
    // focus, so a later key can resume there.
    if (target != nullptr && target->navigable) {
        Assign(target);
    }
}

// Does not assign anything: the fallback answered while the ring shows becomes the stored focus
// only when Act handles the next key.
Selectable* Focus::Current() {
    std::vector<Selectable*> order = Order();
    if (std::find(order.begin(), order.end(), gFocused) != order.end()) {
        return gFocused;
    }
    return gRing ? Preferred(order) : nullptr;
}

Selectable* Focus::RingTarget() {
    return gRing ? Current() : nullptr;
}

void Focus::Set(Selectable* s) {
    Assign(s);
}

// Both the focus and the memory are cleared, as a new selectable created at the same address would
// otherwise inherit them.
void Focus::Forget(const Selectable* s) {
    if (gFocused == s) {
        gFocused = nullptr;
    }
    std::erase_if(gRemembered, [s](const Remembered& r) { return r.focus == s; });
}

bool Focus::Reaches(const Selectable* s) {
    if (!ScopeTakesKeys()) {
        return false;
    }
    std::vector<Selectable*> order = Order();
    return std::find(order.begin(), order.end(), s) != order.end();
}

GameObject* Focus::TopmostScope() {
    GameObject* top = nullptr;
    for (Canvas* c : Canvas::DrawOrder()) {
        FindTopmost(c->gameObject(), top);
    }
    return top;
}

std::vector<Selectable*> Focus::Order() {
    std::vector<Selectable*> order;
    GameObject* scope = TopmostScope();
    for (GameObject* root : Roots()) {
        Collect(root, scope, order);
    }
    SortReading(order);
    return order;
}

void Focus::Reset() {
    gFocused = nullptr;
    gRemembered.clear();
    gRing = false;
}

}  // namespace noughts::engine
