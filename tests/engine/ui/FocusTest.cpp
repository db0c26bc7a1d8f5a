/*
 * Sends keys and pointer presses through the headless backend and checks where the focus ring
 * stands and which buttons click. The tests build layers of named buttons, each layer being a
 * focus scope, and the topmost shown layer is the one that gets the keys. Two things are observed:
 * the name of the view with the ring, and the shared list of clicked names. One test reads
 * rendered pixels instead, to see the ring itself.
 */
#include "engine/ui/Focus.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRenderer.h"

namespace noughts::engine::testing {
namespace {

const KeyPress kTab{Key::Tab};
// The second field is Shift, so this is Shift+Tab. A press with Shift and one without are
// different keys to the focus system.
const KeyPress kBackTab{Key::Tab, true};
const KeyPress kReturn{Key::Return};
const KeyPress kSpace{Key::Space};
const KeyPress kDown{Key::Down};
const KeyPress kUp{Key::Up};
const KeyPress kRight{Key::Right};

// Keys go in through the headless backend, as a script sends them: Input, then the focus system.
class FocusTest : public UiTest {
protected:
    // A layer over the whole canvas, marked as a focus scope.
    GameObject* Layer(const std::string& name) {
        // Centred on a 720 by 1280 canvas, this covers all of it. A layer made later lies on top,
        // so the order of the calls in a test decides which layer has the keys.
        GameObject* go = View(name, {360, 640}, {720, 1280});
        go->AddComponent<FocusScope>();
        return go;
    }
    Button* AddButton(GameObject* layer, const std::string& name, Vec2 centre,
                      Vec2 size = {200, 80}) {
        GameObject* go = View(name, centre, size, layer);
        go->AddComponent<Image>();
        auto* b = go->AddComponent<Button>();
        b->onClick.AddListener([this, name] { clicked.push_back(name); });
        return b;
    }
    // An empty answer means that no ring is shown, not that the place is forgotten: after a
    // pointer press the keys still go on from the pressed view.
    std::string Focused() const {
        Selectable* s = Focus::RingTarget();
        return s != nullptr ? s->gameObject()->name() : "";
    }
    void Keys(std::initializer_list<KeyPress> presses) {
        for (const KeyPress& p : presses) {
            backend.PressKey(p);
        }
    }
    HeadlessBackend backend;
    std::vector<std::string> clicked;
};

TEST_F(FocusTest, TabStepsThroughTheTopmostLayerInReadingOrderAndWraps) {
    GameObject* screen = Layer("Screen");
    AddButton(screen, "Under", {360, 200});
    GameObject* dialog = Layer("Dialog");
    // Made out of order: the order is read off the positions (rows from the top, then left).
    AddButton(dialog, "Bottom", {360, 300});
    AddButton(dialog, "TopRight", {500, 900});
    AddButton(dialog, "TopLeft", {220, 905});  // one row with TopRight
    // A button that cannot be used and one that is hidden both sit between the rows, and Tab must
    // step over them.
    Button* off = AddButton(dialog, "Off", {360, 600});
    off->interactable = false;
    AddButton(dialog, "Hidden", {360, 500})->gameObject()->SetActive(false);

    std::vector<std::string> seen;
    // Canvas y points up, so 900 comes before 300. The 5 units between TopLeft and TopRight still
    // count as one row, which is then read by x. Three stops and a fourth Tab show the wrap.
    for (int i = 0; i < 4; ++i) {
        backend.PressKey(kTab);
        seen.push_back(Focused());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"TopLeft", "TopRight", "Bottom", "TopLeft"}));
    Keys({kBackTab});
    EXPECT_EQ(Focused(), "Bottom") << "Shift+Tab wraps back from the first";
    Keys({kReturn});
    EXPECT_EQ(clicked, std::vector<std::string>{"Bottom"});

    dialog->SetActive(false);
    // "Under" is the only button left in reach, so Tab lands on it and Space clicks it.
    Keys({kTab, kSpace});
    EXPECT_EQ(clicked, (std::vector<std::string>{"Bottom", "Under"}))
        << "the screen takes keys once the dialog is gone";
}

TEST_F(FocusTest, ArrowsMoveToTheNearestInTheirDirectionAndStopAtTheEdge) {
    GameObject* dialog = Layer("Dialog");
    // A and B form the top row, C lies below B, and D is a wide bar at the bottom, spanning x 60
    // to 660.
    AddButton(dialog, "A", {200, 900});
    AddButton(dialog, "B", {520, 900});
    AddButton(dialog, "C", {520, 700});
    AddButton(dialog, "D", {360, 400}, {600, 80});

    Keys({kDown});
    EXPECT_EQ(Focused(), "A") << "the first key only shows where the focus is";
    Keys({kRight});
    EXPECT_EQ(Focused(), "B");
    Keys({kRight});
    EXPECT_EQ(Focused(), "B") << "nothing further right";
    Keys({kDown});
    EXPECT_EQ(Focused(), "C");
    // D's centre is 160 to the left of C's, yet the bar runs beneath C and is the only view
    // further down.
    Keys({kDown});
    EXPECT_EQ(Focused(), "D");
    // C at y 700 is nearer than A and B at 900, so Up returns to it.
    Keys({kUp});
    EXPECT_EQ(Focused(), "C");
    EXPECT_TRUE(clicked.empty());
}

TEST_F(FocusTest, SubmitFlipsAToggleAndWorksADropdownList) {
    GameObject* dialog = Layer("Dialog");
    GameObject* t = View("Music", {360, 1000}, {120, 60}, dialog);
    t->AddComponent<Image>();
    auto* toggle = t->AddComponent<Toggle>();
    GameObject* d = View("Rows", {360, 800}, {300, 80}, dialog);
    d->AddComponent<Image>();
    auto* dropdown = d->AddComponent<Dropdown>();
    dropdown->AddOptions({"3x3", "4x4", "5x5"});
    // Starts on "4x4", so that opening on the chosen item can be told apart from opening on the
    // first.
    dropdown->SetValueWithoutNotify(1);

    // The toggle lies higher (y 1000 against 800), so Tab reaches it first, and Space turns it
    // from on to off.
    Keys({kTab, kSpace});
    EXPECT_FALSE(toggle->isOn());
    Keys({kDown, kReturn});
    ASSERT_TRUE(dropdown->IsExpanded());
    EXPECT_EQ(Focused(), "Item1") << "the list opens on the chosen item";
    Keys({kDown});
    EXPECT_EQ(Focused(), "Item2");
    Keys({kTab});
    EXPECT_EQ(Focused(), "Item0") << "Tab stays in the list, past its blocker";
    // From Item0 one step down is Item1, and Return takes it, so the value ends where it began.
    Keys({kDown, kReturn});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(Focused(), "Rows") << "the focus comes back to the dropdown";
    Keys({kReturn, kReturn});
    EXPECT_FALSE(dropdown->IsExpanded()) << "Return on an open list's dropdown closes it";
    EXPECT_EQ(dropdown->value(), 1);
}

TEST_F(FocusTest, AShortcutClicksOnlyOnTheTopmostLayerAndWhileInteractable) {
    const KeyPress n{Key::N};
    GameObject* dialog = Layer("Dialog");
    Button* again = AddButton(dialog, "Again", {360, 640});
    again->shortcut = n;
    GameObject* over = Layer("Over");
    AddButton(over, "Other", {360, 300});

    Keys({n});
    EXPECT_TRUE(clicked.empty()) << "a layer lies over the button's";
    // The focus system marks a press as used only when something acts on it, so game code polling
    // Input can still see this one.
    EXPECT_TRUE(Input::GetKeyDown(n)) << "a press nobody took is left for the game";
    over->SetActive(false);
    again->interactable = false;
    Keys({n});
    EXPECT_TRUE(clicked.empty());
    again->interactable = true;
    Keys({KeyPress{Key::N, true}});
    EXPECT_TRUE(clicked.empty()) << "Shift+N is not N";
    Keys({n});
    EXPECT_EQ(clicked, std::vector<std::string>{"Again"});
    // Were the press still visible here, game code reading the same key would act on it a second
    // time.
    EXPECT_FALSE(Input::GetKeyDown(n)) << "the press is used up";
}

TEST_F(FocusTest, ALayerThatRefusesKeysGetsNoneAndPassesNoneOn) {
    GameObject* screen = Layer("Screen");
    AddButton(screen, "Under", {360, 200});
    GameObject* dialog = Layer("Dialog");
    AddButton(dialog, "Close", {360, 640});
    bool open = false;
    // The function is asked when a key arrives, not once when it is set, so changing the captured
    // flag below is enough to open the layer. The flag must outlive the layer's last key.
    dialog->GetComponent<FocusScope>()->takesKeys = [&open] { return open; };

    // The refusing layer still counts as the topmost, so "Under" beneath it gets neither the focus
    // nor the Return.
    Keys({kTab, kReturn});
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(Focused(), "");
    open = true;
    Keys({kTab, kReturn});
    EXPECT_EQ(clicked, std::vector<std::string>{"Close"});
}

TEST_F(FocusTest, APointerPressHidesTheRingAndTheKeysGoOnFromWhatItPressed) {
    GameObject* dialog = Layer("Dialog");
    AddButton(dialog, "First", {360, 900});
    AddButton(dialog, "Second", {360, 640});
    AddButton(dialog, "Third", {360, 300});

    Keys({kTab});
    EXPECT_EQ(Focused(), "First");
    backend.ClickAt({360, 640});
    EXPECT_EQ(Focused(), "") << "no ring after a press";
    EXPECT_EQ(clicked, std::vector<std::string>{"Second"});
    Keys({kReturn});
    EXPECT_EQ(Focused(), "Second") << "the first key shows the ring where the press was";
    EXPECT_EQ(clicked.size(), 1u) << "and does not act";
    // The ring is visible again by now, so this Tab moves it from Second to Third.
    Keys({kTab});
    EXPECT_EQ(Focused(), "Third");
    backend.ClickAt({360, 640});
    // Unlike Return, Tab does not spend its first press on showing the ring at Second. It moves
    // and shows in one go.
    Keys({kTab});
    EXPECT_EQ(Focused(), "Third") << "Tab moves on from the pressed one at once";
}

TEST_F(FocusTest, TheRingIsDrawnRoundTheFocusedViewUntilAPress) {
    GameObject* dialog = Layer("Dialog");
    AddButton(dialog, "Only", {360, 640});
    // Just left of the button's left edge (x 260), on its middle line: inside the ring's band.
    auto pixel = [this] {
        backend.Render();
        SDL_Surface* s = backend.surface();
        // The pitch is in bytes, so the row offset is added to a byte pointer before the row is
        // read as 32-bit pixels. Row 640 is the middle of the picture whichever way y runs.
        const auto* row = static_cast<const Uint8*>(s->pixels) + 640 * s->pitch;
        Uint32 argb = reinterpret_cast<const Uint32*>(row)[257];
        // The mask drops the alpha byte and keeps red, green and blue.
        return Color::Hex(argb & 0xffffff);
    };
    Color before = pixel();
    Keys({kTab});
    Color ring = pixel();
    EXPECT_NEAR(ring.r, UiRenderer::kFocusRingColor.r, 0.05);
    EXPECT_NEAR(ring.g, UiRenderer::kFocusRingColor.g, 0.05);
    EXPECT_NEAR(ring.b, UiRenderer::kFocusRingColor.b, 0.05);
    // This point is off the button: a press on nothing hides the ring as well, and the pixel must
    // return to exactly its earlier colour.
    backend.ClickAt({20, 20});
    EXPECT_EQ(pixel(), before);
}

TEST_F(FocusTest, WithoutAnyScopeEveryCanvasTakesKeys) {
    // The button goes straight onto the canvas and no FocusScope exists, so there is no topmost
    // scope to limit the keys to.
    AddButton(canvas, "Only", {360, 640});
    Keys({kTab, kReturn});
    EXPECT_EQ(clicked, std::vector<std::string>{"Only"});
}

}  // namespace
}  // namespace noughts::engine::testing
