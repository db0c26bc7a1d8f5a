// The colour theme chosen in the options: stored, and the game built again in it with the
// options still open over the menu; "as the system" follows what the system asks for.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ScreensFixture.h"
#include "app/scene/art/GameArt.h"
#include "data/DataTheme.h"
#include "engine/services/Device.h"

namespace noughts::testing {
namespace {

struct ThemePick {
    const char* name;
    int item;  // in the list: Light, Dark, As the system
    bool systemDark;
    DataTheme::Theme stored;
    bool dark;
};

void PrintTo(const ThemePick& p, std::ostream* os) {
    *os << p.name;
}

// A fresh installation is "as the system": it starts dark exactly when the system asks.
class ThemePicks : public ScreensTest, public ::testing::WithParamInterface<ThemePick> {
protected:
    void SetUp() override {
        engine::Device::SetPrefersDark(GetParam().systemDark);
        ScreensTest::SetUp();
    }
    void TearDown() override { engine::Device::SetPrefersDark(false); }
};

TEST_P(ThemePicks, TheGameIsDrawnAgainInThePickedTheme) {
    const ThemePick& p = GetParam();
    ASSERT_EQ(app::Palette::IsDark(), p.systemDark);
    Press("UIMenu/Options");
    Press("UITipOptions/mDropdownTheme");
    Press("DropdownList/Item" + std::to_string(p.item));

    EXPECT_EQ(DataTheme::Instance()->Get(), p.stored);
    EXPECT_EQ(app::Palette::IsDark(), p.dark);
    EXPECT_EQ(h->LogContains("Application: the scene starts again"), p.dark != p.systemDark)
        << "built again exactly when the colours change";
    EXPECT_TRUE(h->IsActive("UIMenu"));
    EXPECT_TRUE(h->IsActive("UITipOptions")) << "the player is where the choice was made";

    // And at the next start.
    h.reset();
    Start(Options());
    EXPECT_EQ(app::Palette::IsDark(), p.dark);
    EXPECT_FALSE(h->IsActive("UITipOptions"));
}

INSTANTIATE_TEST_SUITE_P(
    Choices, ThemePicks,
    ::testing::Values(ThemePick{"Dark", 1, false, DataTheme::kDark, true},
                      ThemePick{"Light", 0, true, DataTheme::kLight, false},
                      ThemePick{"SystemDark", 2, true, DataTheme::kAsTheSystem, true},
                      ThemePick{"SystemLight", 2, false, DataTheme::kAsTheSystem, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Chosen during a match, the theme waits: the match goes on in its colours, the options say
// when the new ones come, and leaving the match draws the game in them.
TEST_F(ScreensTest, AThemeChosenDuringAMatchIsDrawnOnceTheMatchIsLeft) {
    Press("UIMenu/TowPlayers");
    Press("UITipTowPlayer/Play");
    ASSERT_TRUE(h->Click("UIGame/Cell0")) << h->LastError();
    Press("UIGame/Options");
    Press("UITipOptions/mDropdownTheme");
    Press("DropdownList/Item1");
    EXPECT_FALSE(h->LogContains("Application: the scene starts again"));
    EXPECT_TRUE(h->IsActive("UITipOptions/mThemeNote"));
    EXPECT_EQ(TextAt("UITipOptions/mThemeNote"), "Shown once this match is left");
    BackAndSettle();
    EXPECT_TRUE(h->IsActive("UIGame"));
    EXPECT_FALSE(app::Palette::IsDark()) << "the match goes on as it was";

    BackAndSettle();  // leaves the match for the menu
    EXPECT_TRUE(h->LogContains("Application: the scene starts again"));
    EXPECT_TRUE(app::Palette::IsDark());
    EXPECT_TRUE(h->IsActive("UIMenu"));
    EXPECT_FALSE(h->IsActive("UITipOptions"));
}

}  // namespace
}  // namespace noughts::testing
