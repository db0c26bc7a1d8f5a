/*
 * Feeds short scripts to the script runner, over a harness on the test scene, and checks both the
 * returned value and the text on the error stream. A script that holds returns 0; one that fails
 * returns 1 and writes a single line naming the place. Each call of the fixture's Run makes a new
 * runner on the same harness, so scene state would carry over between calls within one test.
 */
#include "app/headless/ScriptRunner.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>

#include "CaseNames.h"
#include "TempDir.h"
#include "TestScene.h"
#include "app/headless/Harness.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"

namespace noughts::app::testing {
namespace {

class ScriptRunnerTest : public ::testing::Test {
protected:
    // Options and Settings are static because they run while the fixture is still being
    // constructed; dir_ is declared before h and is therefore ready to be read.
    ScriptRunnerTest() : h(Options(dir_), Settings()) {}
    static PlayOptions Options(const noughts::testing::TempDir& dir) {
        PlayOptions o = Harness::DefaultOptions();
        o.dataDir = dir.path();
        return o;
    }
    static HarnessSettings Settings() {
        HarnessSettings s;
        s.buildScene = BuildTestScene;
        return s;
    }
    int Run(const std::string& script) {
        std::istringstream in(script);
        // Drops what an earlier call left, since the tests compare the whole text.
        errors.str("");
        return ScriptRunner(h).Run(in, errors);
    }
    noughts::testing::TempDir dir_;  // outlives the harness
    Harness h;
    std::ostringstream errors;
};

// Also covers what the parser must skip: a comment line, an empty line and a comment after a
// command. The single press of Levels brings mCount from 0 to 1, back closes UILevel again, and
// play-any takes Cell0 because no cell has been played before.
TEST_F(ScriptRunnerTest, AScriptThatHoldsRunsToTheEnd) {
    EXPECT_EQ(Run("# open the level select\n"
                  "frames 2\n"
                  "\n"
                  "expect-inactive UILevel\n"
                  "expect-inactive Nowhere   # a missing view counts as inactive\n"
                  "click UIMenu/Levels\n"
                  "expect-active UILevel\n"
                  "expect-text UILevel/mTitle Levels\n"
                  "expect-text mCount 1\n"
                  "expect-log Levels pressed\n"
                  "back\n"
                  "expect-inactive UILevel\n"
                  "wait 0.5\n"
                  "pause 61\n"
                  "expect-log paused False\n"
                  "play-any\n"
                  "expect-active Cell0/Opieces\n"),
              0)
        << errors.str();
    EXPECT_EQ(errors.str(), "");
}

struct Failing {
    const char* name;
    const char* script;
    const char* message;  // the whole first line on stderr
};

void PrintTo(const Failing& f, std::ostream* os) {
    *os << f.name << ": \"" << f.message << "\"";
}

class ScriptFailureTest : public ScriptRunnerTest, public ::testing::WithParamInterface<Failing> {};

TEST_P(ScriptFailureTest, TheFirstFailingLineIsNamed) {
    EXPECT_EQ(Run(GetParam().script), 1);
    // Comparing the whole output also shows that the runner stops at the first failure: the first
    // case has a second line that would fail too, and it must not be reported.
    EXPECT_EQ(errors.str(), std::string(GetParam().message) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ScriptFailureTest,
    ::testing::Values(
        Failing{"ExpectActiveOnAnInactiveView",
                "frames 1\nexpect-active UILevel\nexpect-active Nowhere\n",
                "script line 2: expect-active UILevel: no active view there"},
        Failing{"ExpectInactiveOnAnActiveView",
                "# comment\n\nclick Levels\nexpect-inactive UILevel\n",
                "script line 4: expect-inactive UILevel: Canvas/UILevel is active"},
        Failing{"ExpectTextOfAnotherText", "expect-text mCount 7\n",
                "script line 1: expect-text mCount: the text is '0', not '7'"},
        Failing{"ExpectTextOfNoText", "expect-text Levels/Label\n",
                "script line 1: expect-text Levels/Label: the text is 'Levels', not ''"},
        Failing{"ExpectLogOfALineNeverWritten", "expect-log never written\n",
                "script line 1: expect-log: no log line holds 'never written'"},
        Failing{"ClickOnACoveredButton", "frames 1\nclick Covered\n",
                "script line 2: click Covered: the press at Canvas/UIMenu/Covered lands on "
                "Canvas/UIMenu/Cover, which takes no presses"},
        Failing{"WaitWithoutANumber", "wait soon\n",
                "script line 1: wait: 'soon' is not a number of seconds"},
        Failing{"NegativeFrames", "frames -3\n",
                "script line 1: frames: '-3' is not a frame count"},
        Failing{"UnknownCommand", "jump\n", "script line 1: unknown command 'jump'"},
        Failing{"ClickWithoutAPath", "click\n", "script line 1: click: PATH missing"},
        Failing{"KeyOfNoKey", "key Escape\n",
                "script line 1: key: 'Escape' is not a key (Return, Space, Tab, Up, Down, Left, "
                "Right, a letter or a digit, after Shift+ or Ctrl+)"},
        Failing{"KeyWithoutAName", "key\n", "script line 1: key: NAME missing"},
        Failing{"HoverOverNoView", "hover Nowhere\n",
                "script line 1: hover Nowhere: no active view at Nowhere"},
        Failing{"HoverWithoutAPath", "hover\n", "script line 1: hover: PATH missing"}),
    noughts::testing::ByName{});

// Tab moves the focus to Levels and return presses it, which the log line confirms. The lower-case
// "return" shows that key names ignore case there, and Ctrl+Shift+Z that modifiers can be
// combined; nothing in the scene answers that key, so it only has to be accepted.
TEST_F(ScriptRunnerTest, KeysReachTheFocusAndHoverMovesThePointer) {
    EXPECT_EQ(Run("frames 1\n"
                  "key Tab\n"
                  "key return\n"
                  "expect-log Levels pressed\n"
                  "key Ctrl+Shift+Z\n"
                  "hover UIGame/Cell1\n"),
              0)
        << errors.str();
    std::optional<engine::Vec2> pointer = engine::Input::PointerPosition();
    // The optional must hold a value before it is dereferenced below.
    ASSERT_TRUE(pointer.has_value());
    EXPECT_EQ(*pointer, h.Find("UIGame/Cell1")->rectTransform().CanvasCentre());
}

// The line after quit would fail and return 1 if it ran, so 0 proves that the rest of the script
// is skipped.
TEST_F(ScriptRunnerTest, QuitEndsTheScriptSuccessfully) {
    EXPECT_EQ(Run("quit\nexpect-active Nowhere\n"), 0);
}

}  // namespace
}  // namespace noughts::app::testing
