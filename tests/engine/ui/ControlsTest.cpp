/*
 * Drives a toggle, a dropdown and a sound source through the live scene and compares what they
 * report with what was done to them. The first two are clicked at canvas points, so their objects
 * carry an Image for the click to land on, and a listener collects each reported value in a
 * vector. The sound source is driven by showing and hiding its object instead.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace noughts::engine::testing {
namespace {

TEST_F(UiTest, ToggleFlipsOnPressAndReportsChangesOnly) {
    GameObject* go = View("ToggleMusic", {360, 640}, {100, 100});
    go->AddComponent<Image>();
    GameObject* check = GameObject::Create("check", go);
    auto* toggle = go->AddComponent<Toggle>();
    toggle->checkmark = check;
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });

    EventSystem::Click({360, 640});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->activeSelf());
    // The click has already turned it off, so this call changes nothing and must stay silent. The
    // next one does change the value and the checkmark but skips the listeners, which leaves the
    // click's single false in the list.
    toggle->SetIsOn(false);
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check->activeSelf());
    EXPECT_EQ(changes, std::vector<bool>{false});
}

TEST_F(UiTest, DropdownOpensAListAndTakesTheChosenItem) {
    GameObject* go = View("RowDropdown", {360, 900}, {300, 80});
    go->AddComponent<Image>();
    auto* caption = View("Label", {360, 900}, {300, 80}, go)->AddComponent<Text>();
    auto* dd = go->AddComponent<Dropdown>();
    dd->captionText = caption;
    dd->AddOptions({"3x3", "4x4", "5x5"});
    std::vector<int> changes;
    dd->onValueChanged.AddListener([&](int v) { changes.push_back(v); });
    EXPECT_EQ(caption->text, "3x3");

    EventSystem::Click({360, 900});
    ASSERT_TRUE(dd->IsExpanded());
    // The list hangs under the canvas, not under the dropdown, and its items are numbered from 0
    // like the options, so Item2 is "5x5" and gives the value 2.
    GameObject* item = canvas->FindDeep("DropdownList/Item2");
    ASSERT_NE(item, nullptr);
    EventSystem::Click(item->rectTransform().CanvasCentre());
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(dd->value(), 2);
    EXPECT_EQ(caption->text, "5x5");
    EXPECT_EQ(changes, std::vector<int>{2});
    Frames(1);
    EXPECT_EQ(canvas->FindChild("DropdownList"), nullptr) << "the list is gone after the frame";

    EventSystem::Click({360, 900});
    EventSystem::Click({20, 20});  // on the blocker, outside the list
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(UiTest, AudioSourcePlaysEachTimeItsObjectIsShown) {
    Resources::RegisterSound("click", Sound{{Sound::Note{}}});
    GameObject* piece = View("Opieces", {360, 640}, {10, 10});
    // Hidden before the source is added, so adding it plays nothing and the count starts at 0. The
    // two shows below then make exactly 2.
    piece->SetActive(false);
    auto* sound = piece->AddComponent<AudioSource>("click");
    EXPECT_EQ(sound->timesPlayed(), 0);
    piece->SetActive(true);
    piece->SetActive(false);
    piece->SetActive(true);
    EXPECT_EQ(sound->timesPlayed(), 2);
    sound->SetEnabled(false);
    piece->SetActive(false);
    piece->SetActive(true);
    EXPECT_EQ(sound->timesPlayed(), 2) << "a disabled source stays silent";
}

}  // namespace
}  // namespace noughts::engine::testing
