/*
 * Feeds the static Input state by hand, as a frame loop would, and checks what it reports before
 * and after BeginFrame. Presses and the motion flag last one frame, while the pointer position
 * stays until it is replaced or cleared. A second, table-driven suite turns key names into
 * KeyPress values with ParseKeyPress and, where that succeeds, back into text with KeyPressName.
 */
#include "engine/core/Input.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/core/Key.h"

namespace noughts::engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    // Input is static and outlives a test, so it is reset on both sides of each one: the first
    // pointer check below relies on starting with no position.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, AKeyPressHasOneEffectAndLastsOneFrame) {
    const KeyPress n{Key::N};
    // The two flags after the key are Shift, then Ctrl, as the name table further down shows.
    const KeyPress ctrlN{Key::N, false, true};
    Input::AddKey(n);
    EXPECT_TRUE(Input::GetKeyDown(n));
    EXPECT_FALSE(Input::GetKeyDown(ctrlN)) << "modifiers must match exactly";
    Input::UseKey(n);
    EXPECT_FALSE(Input::GetKeyDown(n));
    EXPECT_EQ(Input::KeyPresses().size(), 1u) << "a used press is still listed";

    // The list now holds three presses, the first already used. UseKey takes one press and not
    // every press of that key, so one is left for GetKeyDown.
    Input::AddKey(n);
    Input::AddKey(n);
    Input::UseKey(n);
    EXPECT_TRUE(Input::GetKeyDown(n)) << "two presses, one used";
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(n));
    EXPECT_TRUE(Input::KeyPresses().empty());
}

TEST_F(InputTest, ThePointerPositionOutlivesItsFrameAndMotionDoesNot) {
    EXPECT_FALSE(Input::PointerPosition().has_value());
    Input::MovePointer(Vec2{10, 20});
    EXPECT_TRUE(Input::PointerMoved());
    Input::BeginFrame();
    EXPECT_FALSE(Input::PointerMoved());
    EXPECT_EQ(Input::PointerPosition(), (Vec2{10, 20}));
    Input::MovePointer(Vec2{10, 20});
    EXPECT_FALSE(Input::PointerMoved()) << "the same place is no motion";
    Input::AddPress({30, 40});
    EXPECT_EQ(Input::PointerPosition(), (Vec2{30, 40})) << "a press is where the pointer is";
    Input::MovePointer(std::nullopt);
    EXPECT_TRUE(Input::PointerMoved()) << "leaving counts as motion";
    EXPECT_FALSE(Input::PointerPosition().has_value());
}

struct NameCase {
    const char* name;
    std::optional<KeyPress> press;
    const char* printed;  // what KeyPressName gives back
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << "'" << c.name << "'";
}

class KeyNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(KeyNameTest, ReadsAndPrints) {
    const NameCase& c = GetParam();
    EXPECT_EQ(ParseKeyPress(c.name), c.press);
    // Refused names have no press to print, so their empty `printed` is not compared.
    if (c.press) {
        EXPECT_EQ(KeyPressName(*c.press), c.printed);
    }
}

// Names are read without regard to case ("home", "shift+tab") but printed in one fixed form.
// "Enter" and "Return" give the same key, which prints as "Return", so printing need not give back
// the text that was read. A repeated modifier, or a modifier with no key after it, is refused.
INSTANTIATE_TEST_SUITE_P(
    Names, KeyNameTest,
    ::testing::Values(
        NameCase{"Tab", KeyPress{Key::Tab}, "Tab"},
        NameCase{"shift+tab", KeyPress{Key::Tab, true}, "Shift+Tab"},
        NameCase{"Enter", KeyPress{Key::Return}, "Return"},
        NameCase{"Return", KeyPress{Key::Return}, "Return"},
        NameCase{"Space", KeyPress{Key::Space}, "Space"}, NameCase{"Up", KeyPress{Key::Up}, "Up"},
        NameCase{"Ctrl+Z", KeyPress{Key::Z, false, true}, "Ctrl+Z"},
        NameCase{"Ctrl+Shift+Tab", KeyPress{Key::Tab, true, true}, "Ctrl+Shift+Tab"},
        NameCase{"home", KeyPress{Key::Home}, "Home"}, NameCase{"End", KeyPress{Key::End}, "End"},
        NameCase{"n", KeyPress{Key::N}, "N"}, NameCase{"7", KeyPress{Key::Digit7}, "7"},
        NameCase{"Escape", std::nullopt, ""}, NameCase{"", std::nullopt, ""},
        NameCase{"Shift+", std::nullopt, ""}, NameCase{"Shift+Shift+A", std::nullopt, ""},
        NameCase{"Alt+A", std::nullopt, ""}, NameCase{"NN", std::nullopt, ""},
        NameCase{"+", std::nullopt, ""}));

}  // namespace
}  // namespace noughts::engine
