/*
 * Checks the menu as the starting point of the program: what shows at start-up, where its buttons
 * lead, how back and the quit prompt behave, and how the option switches take effect. The ways out
 * of the menu and the switches are tables of cases run through one test body each. Results are
 * read from the active screens, the log, the stored settings and the audio players.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "ScreensFixture.h"
#include "app/scene/art/MenuArt.h"
#include "data/DataSetting.h"
#include "engine/backend/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "ui/UIQuitWindow.h"

namespace noughts::testing {
namespace {

// The list names the other screens one by one, so a new screen has to be added here to be covered.
TEST_F(ScreensTest, StartUpLeavesOnlyTheMenuActive) {
    EXPECT_TRUE(h->IsActive("UIMenu"));
    for (const char* screen : {"UILevel", "UITipOnePlayer", "UITipTowPlayer", "UIGame",
                               "UITipGameScore", "UITipOptions", "UITipRate", "UIQuitWindow"}) {
        EXPECT_FALSE(h->IsActive(screen)) << screen;
    }
}

// One menu button with the screen it opens and the traces it should leave.
struct MenuWay {
    const char* button;
    const char* screen;
    const char* event;  // analytics event id, or null
    bool overTheMenu;   // a dialog over the menu, which stays beneath it
};

// Writes "none" for a missing event, since streaming a null char pointer is undefined.
void PrintTo(const MenuWay& way, std::ostream* os) {
    *os << way.button << " opens " << way.screen << ", event "
        << (way.event != nullptr ? way.event : "none");
}

class MenuWays : public ScreensTest, public ::testing::WithParamInterface<MenuWay> {};

// Goes one step out and one step back. The menu's own state while the screen is open depends on
// the case: it stays active under a dialog and is inactive behind a full screen.
TEST_P(MenuWays, ButtonOpensItsScreenOverTheMenuAndBackReturnsToIt) {
    const MenuWay& way = GetParam();
    Press(std::string("UIMenu/") + way.button);
    EXPECT_TRUE(h->IsActive(way.screen));
    EXPECT_EQ(h->IsActive("UIMenu"), way.overTheMenu);
    if (way.event != nullptr) {
        EXPECT_TRUE(h->LogContains(std::string("AdSdk OnEvent ") + way.event));
    } else {
        // Looks for the prefix alone, so an event with any id would fail a way that should send
        // none.
        EXPECT_FALSE(h->LogContains("AdSdk OnEvent"));
    }

    BackAndSettle();
    EXPECT_TRUE(h->IsActive("UIMenu"));
    EXPECT_FALSE(h->IsActive(way.screen));
    EXPECT_FALSE(h->IsActive("UIQuitWindow")) << "the back press belongs to the closing screen";
}

// Options is the odd one out: it is a dialog over the menu and sends no event, while the other
// three replace the menu and send one.
INSTANTIATE_TEST_SUITE_P(
    Menu, MenuWays,
    ::testing::Values(MenuWay{"Levels", "UILevel", "menu_level", false},
                      MenuWay{"OnePlayer", "UITipOnePlayer", "menu_oneplayer", false},
                      MenuWay{"TowPlayers", "UITipTowPlayer", "menu_twoplayer", false},
                      MenuWay{"Options", "UITipOptions", nullptr, true}),
    [](const auto& testCase) { return std::string(testCase.param.button); });

TEST_F(ScreensTest, BackOnTheMenuAsksToQuitAndBackOnThePromptOnlyClosesIt) {
    BackAndSettle();
    EXPECT_TRUE(h->IsActive("UIQuitWindow"));
    EXPECT_TRUE(h->IsActive("UIMenu"));

    // The menu leaves this press to the prompt: it must not open the prompt again.
    BackAndSettle();
    EXPECT_FALSE(h->IsActive("UIQuitWindow"));
    EXPECT_TRUE(h->IsActive("UIMenu"));
}

// Staying closes the prompt and nothing else; the pause check makes sure that the program was not
// put aside.
TEST_F(ScreensTest, QuitPromptStayKeepsTheApplicationOnTheMenu) {
    BackAndSettle();
    Press("UIQuitWindow/uiCloseBtn");
    EXPECT_FALSE(h->IsActive("UIQuitWindow"));
    EXPECT_TRUE(h->IsActive("UIMenu"));
    EXPECT_FALSE(engine::Application::isPaused());
}

// The exit button goes through the ad SDK's SentToBack, and on a desktop that has to end in a
// request to quit.
TEST_F(ScreensTest, QuitPromptExitEndsTheApplication) {
    BackAndSettle();
    Press("UIQuitWindow/uiExitBtn");
    EXPECT_TRUE(h->LogContains("AdSdk SentToBack"));
    EXPECT_TRUE(h->QuitRequested()) << "a desktop program has no background to go to";
}

// Describes one switch by pointers to members, so that one test body can read the right setting
// and the right audio player for both music and sound.
struct OptionSwitch {
    const char* toggle;
    const char* logName;
    // Called on the DataSetting instance to read the stored value, independently of what the
    // dialog shows.
    bool (DataSetting::*stored)() const;
    // The player on the game controller that must be enabled exactly when the switch is on.
    engine::AudioSource* GameContrl::*player;
    const char* icon;  // the switch's icon and its pictures on and off
    const char* iconOn;
    const char* iconOff;
};

void PrintTo(const OptionSwitch& sw, std::ostream* os) {
    *os << sw.toggle << " (logged as " << sw.logName << ")";
}

class OptionSwitches : public ScreensTest, public ::testing::WithParamInterface<OptionSwitch> {
protected:
    // Looks the switch up on every call, so that after a restart the test reads the view then in
    // the scene and not a pointer from before. Gives null if the view or its component is missing,
    // which the test checks once before using it.
    engine::Toggle* Toggle() {
        engine::GameObject* view = h->Find(std::string("UITipOptions/") + GetParam().toggle);
        return view != nullptr ? view->GetComponent<engine::Toggle>() : nullptr;
    }
};

// Follows one switch through a full round: on at first, off, still off after a restart, then on
// again. After each change the stored value and the player are compared, so neither can lag behind
// the other.
TEST_P(OptionSwitches, SwitchingOffIsStoredFollowedAtOnceAndKeptAcrossARestart) {
    const OptionSwitch& sw = GetParam();
    Press("UIMenu/Options");
    ASSERT_NE(Toggle(), nullptr);
    EXPECT_TRUE(Toggle()->isOn());
    EXPECT_TRUE(h->LogContains(std::string(sw.logName) + " is True"));

    // Finds the image anew each time, for the same reason as Toggle(): it is used on both sides of
    // the restart.
    auto icon = [&] {
        return h->Find(std::string("UITipOptions/") + sw.icon)
            ->GetComponent<engine::Image>()
            ->pictureName();
    };
    EXPECT_EQ(icon(), sw.iconOn);
    Press(std::string("UITipOptions/") + sw.toggle);
    EXPECT_FALSE(Toggle()->isOn());
    EXPECT_EQ(icon(), sw.iconOff) << "the icon shows the switch";
    EXPECT_TRUE(h->LogContains(std::string(sw.logName) + " is False"));
    // The parentheses are required, because a call binds tighter than ->* and would otherwise be
    // applied to the member pointer itself.
    EXPECT_FALSE((DataSetting::Instance()->*sw.stored)());
    EXPECT_FALSE((Ctrl().*sw.player)->enabled()) << "the player follows the switch at once";

    h->Restart();
    h->Advance(kSettle);
    // Read before the options dialog is opened, so it must be the start-up that applied the
    // setting and not the dialog.
    EXPECT_FALSE((Ctrl().*sw.player)->enabled()) << "the stored switch is applied at start-up";
    Press("UIMenu/Options");
    EXPECT_FALSE(Toggle()->isOn());
    EXPECT_EQ(icon(), sw.iconOff) << "a stored switch shows from the first showing";

    // The way back on matters as well: it shows that a switch restored as off still responds and
    // enables its player again.
    Press(std::string("UITipOptions/") + sw.toggle);
    EXPECT_TRUE((DataSetting::Instance()->*sw.stored)());
    EXPECT_TRUE((Ctrl().*sw.player)->enabled());
}

// Each case keeps the toggle, getter, player and icons of one switch together; mixing two rows
// would test one switch against the other's state.
INSTANTIATE_TEST_SUITE_P(
    Options, OptionSwitches,
    ::testing::Values(OptionSwitch{"ToggleMusic", "ToggleMusic", &DataSetting::GetGameMusic,
                                   &GameContrl::mAudioMusic, "MusicIcon", app::MenuArt::kIconMusic,
                                   app::MenuArt::kIconMusicOff},
                      OptionSwitch{"ToggleSound", "ToggleSound", &DataSetting::GetGameSound,
                                   &GameContrl::mAudioSound, "SoundIcon", app::MenuArt::kIconSound,
                                   app::MenuArt::kIconSoundOff}),
    [](const auto& testCase) { return std::string(testCase.param.toggle); });

}  // namespace
}  // namespace noughts::testing
