/*
 * Checks which object a pointer press reaches and when it becomes a click. The fixture lays out
 * two overlapping buttons whose listeners append their names to one shared list, so a test clicks
 * a point and reads from that list who answered, in order. Single tests then put an image, a
 * label, a group or a second canvas in the way.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace noughts::engine::testing {
namespace {

class EventSystemTest : public UiTest {
protected:
    // Two overlapping buttons; "front" is created later, so it lies on top where they overlap.
    void SetUp() override {
        UiTest::SetUp();
        // Both are 200 wide, so "back" spans x 200 to 400 and "front" 300 to 500. Hence x 250 hits
        // only "back", 450 only "front", and 350 both.
        back = MakeButton("back", {300, 600});
        front = MakeButton("front", {400, 600});
    }
    Button* MakeButton(const std::string& name, Vec2 centre) {
        GameObject* go = View(name, centre, {200, 100});
        go->AddComponent<Image>();
        auto* b = go->AddComponent<Button>();
        // The name is captured by value, since the parameter is a reference that may be gone by
        // the time a click comes.
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    std::vector<std::string> clicks;
    Button* back = nullptr;
    Button* front = nullptr;
};

TEST_F(EventSystemTest, TheTopmostButtonTakesThePress) {
    EventSystem::Click({350, 600});  // both cover this point
    EventSystem::Click({250, 600});  // only "back"
    EventSystem::Click({600, 600});  // none
    EXPECT_EQ(clicks, (std::vector<std::string>{"front", "back"}));
}

TEST_F(EventSystemTest, AnImageOverAButtonBlocksIt) {
    GameObject* cover = View("cover", {250, 600}, {60, 60});
    cover->AddComponent<Image>();
    EventSystem::Click({250, 600});
    EXPECT_TRUE(clicks.empty());
    // The image is still drawn over the button, but the raycast now passes it by and finds "back".
    cover->GetComponent<Image>()->raycastTarget = false;
    EventSystem::Click({250, 600});
    EXPECT_EQ(clicks, std::vector<std::string>{"back"});
}

TEST_F(EventSystemTest, ALabelPassesThePressToItsButton) {
    GameObject* label = View("label", {400, 600}, {200, 100}, front->gameObject());
    label->AddComponent<Text>("Play");
    // With this set the label itself is what the pointer hits. It has no Button, so the press has
    // to climb to its parent, "front".
    label->GetComponent<Text>()->raycastTarget = true;
    EventSystem::Click({450, 600});
    EXPECT_EQ(clicks, std::vector<std::string>{"front"});
}

TEST_F(EventSystemTest, HiddenDisabledOrGroupedOutButtonsTakeNoPress) {
    front->gameObject()->SetActive(false);
    EventSystem::Click({450, 600});
    EXPECT_TRUE(clicks.empty()) << "an inactive button is not under the pointer";
    front->gameObject()->SetActive(true);

    front->interactable = false;
    EventSystem::Click({350, 600});
    EXPECT_TRUE(clicks.empty()) << "a non-interactable button still covers the one below";
    front->interactable = true;

    auto* group = front->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    // Both buttons cover this point. The group takes "front" out of the raycast altogether, unlike
    // interactable = false above, which left it in the way.
    EventSystem::Click({350, 600});
    EXPECT_EQ(clicks, std::vector<std::string>{"back"}) << "a group that lets presses through";
}

TEST_F(EventSystemTest, AReleaseAwayFromThePressedButtonDoesNotClick) {
    EventSystem::PointerDown({250, 600});
    EXPECT_TRUE(back->pressed());
    // Null means that no object was clicked, although the press had begun on a button.
    EXPECT_EQ(EventSystem::PointerUp({600, 600}), nullptr);
    EXPECT_FALSE(back->pressed());
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventSystemTest, ALaterCanvasWithAHigherOrderLiesOnTop) {
    GameObject* overlay = GameObject::Create("Overlay");
    overlay->AddComponent<Canvas>(5);
    GameObject* shade = GameObject::Create("shade", overlay);
    // Stretched over its whole canvas, the shade covers "back" too. It has no button, so the press
    // ends there instead of falling through to the canvas below.
    shade->rectTransform().StretchToParent();
    shade->AddComponent<Image>();
    EventSystem::Click({250, 600});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(EventSystem::Raycast({250, 600}), shade);
}

}  // namespace
}  // namespace noughts::engine::testing
