/*
 * Checks how the picks in the setup dialogs become the level of a match. The first tests call the
 * SetupChoice functions directly: size text to side, side to run lengths, text to grade. The rest
 * drive the running game by object paths, from a menu button through the lists to Play, and then
 * read the level that the controller presents. The size has to be picked before the run length,
 * because a new size rebuilds the run-length list. Later tests restart the game or prepare stored
 * preferences before it starts.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "ScreensFixture.h"
#include "engine/core/GameObject.h"
#include "engine/store/Prefs.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Picture.h"
#include "match/Define.h"
#include "ui/SetupChoice.h"
#include "ui/UITipGameScore.h"

namespace noughts::testing {
namespace {

// A size text and the side it must give; 0 is the result for text that does not begin with a
// digit.
struct SideCase {
    const char* text;
    int side;
};

// Google Test finds this by argument type, so it has to stay in the namespace of SideCase. Without
// it a failure would show the raw bytes of the struct.
void PrintTo(const SideCase& c, std::ostream* os) {
    *os << "\"" << c.text << "\" reads as side " << c.side;
}

class SideOfSizeText : public ::testing::TestWithParam<SideCase> {};

// The whole leading number counts, so "10X10" gives 10 and not 1, and reading stops at the "X".
// "X3" gives 0 because digits further on are not searched for.
TEST_P(SideOfSizeText, ReadsTheLeadingDigits) {
    EXPECT_EQ(SetupChoice::SideOf(GetParam().text), GetParam().side);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SideOfSizeText,
                         ::testing::Values(SideCase{"3X3", 3}, SideCase{"9X9", 9}, SideCase{"4", 4},
                                           SideCase{"10X10", 10}, SideCase{"12X12", 12},
                                           SideCase{"1", 1}, SideCase{"X3", 0}, SideCase{"", 0}),
                         [](const ::testing::TestParamInfo<SideCase>& testCase) {
                             // Google Test wants unique names made of letters, digits and
                             // underscores, so the raw text goes through CaseName first.
                             return CaseName(testCase.param.text) + "Is" +
                                    std::to_string(testCase.param.side);
                         });

// The list runs from 3 up to the smaller of the side and 5: side 4 gives "3" and "4", side 9 still
// ends at "5", and side 2 gives an empty list.
TEST(SetupChoice, RunLengthsFollowTheSide) {
    auto mark = engine::Picture::Create(4, 4);
    const std::vector<std::pair<int, std::vector<std::string>>> cases = {
        {2, {}}, {3, {"3"}}, {4, {"3", "4"}}, {5, {"3", "4", "5"}}, {9, {"3", "4", "5"}},
    };
    for (const auto& [side, expected] : cases) {
        // A leftover entry shows that the list is replaced. Were the new options appended, "old"
        // would lead the texts and its null picture would fail the image check too.
        std::vector<engine::Dropdown::OptionData> options = {{"old", nullptr}};
        SetupChoice::BuildLinkOptions(options, side, mark);
        std::vector<std::string> texts;
        for (const auto& o : options) {
            texts.push_back(o.text);
            EXPECT_EQ(o.image, mark) << "side " << side;
        }
        EXPECT_EQ(texts, expected) << "side " << side;
    }
}

TEST(SetupChoice, GradeTextsOutsideTheFourKnownOnesAreEasy) {
    EXPECT_EQ(SetupChoice::GradeOf("Easy"), Define::LevelGrade::easy);
    EXPECT_EQ(SetupChoice::GradeOf("Medium"), Define::LevelGrade::medium);
    EXPECT_EQ(SetupChoice::GradeOf("Hard"), Define::LevelGrade::hard);
    EXPECT_EQ(SetupChoice::GradeOf("Master"), Define::LevelGrade::master);
    // The match is exact, including case: "hard" and "master" differ from known grades by one
    // capital letter and still come out as easy.
    for (const char* other : {"hard", "Expert", "master", ""}) {
        EXPECT_EQ(SetupChoice::GradeOf(other), Define::LevelGrade::easy) << other;
    }
}

// The setup dialogs as a player uses them.
class SetupDialog : public ScreensTest {
protected:
    // Gives null both when the path finds no object and when the object has no Dropdown.
    engine::Dropdown* List(const std::string& path) {
        engine::GameObject* view = h->Find(path);
        return view != nullptr ? view->GetComponent<engine::Dropdown>() : nullptr;
    }
    // Reads the options from the component itself, so the list does not have to be open. The path
    // must lead to a Dropdown.
    std::vector<std::string> Texts(const std::string& path) {
        std::vector<std::string> out;
        for (const auto& o : List(path)->options) {
            out.push_back(o.text);
        }
        return out;
    }
    // The first press opens the list, the second takes an entry from it. The path of the entry
    // does not name the dialog, so the order matters: it reaches whichever list is open. Items
    // count from 0, so in the size list item 0 is 3X3 and item 4 is 7X7.
    void Pick(const std::string& list, int item) {
        Press(list);
        Press("DropdownList/Item" + std::to_string(item));
    }
    // Asks the controller anew on each call, so it shows the level of the latest match. Use it
    // once a match has been started.
    const DataLevel& Level() { return *Ctrl().GetPresentLevel(); }
    void PlayTwoPlayerWinForO();
};

TEST_F(SetupDialog, OnePlayerFirstShowingBuildsSixByFourAtMediumOverTheMenu) {
    Press("UIMenu/OnePlayer");
    EXPECT_EQ(TextAt("UITipOnePlayer/mDropdowmSize/Caption"), "6X6");
    EXPECT_EQ(TextAt("UITipOnePlayer/mDropdowmAlign/Caption"), "4");
    EXPECT_EQ(TextAt("UITipOnePlayer/mDropDownDifficulty/Caption"), "Medium");
    // Side 6 would have room for a run of six, but the choices end at five.
    EXPECT_EQ(Texts("UITipOnePlayer/mDropdowmAlign"), (std::vector<std::string>{"3", "4", "5"}));

    Press("UITipOnePlayer/Play");
    EXPECT_TRUE(h->LogContains("RowNum: 6.....LinkNum: 4.....Grade: 2.....GameMode: 2"));
    EXPECT_TRUE(h->IsActive("UIGame"));
    EXPECT_FALSE(h->IsActive("UITipOnePlayer"));
    EXPECT_EQ(Level().ID, 0);
    EXPECT_FALSE(Level().Lock);
    EXPECT_EQ(Level().RowNum, 6);
    EXPECT_EQ(Level().LinkNum, 4);
    EXPECT_EQ(Level().Grade, Define::LevelGrade::medium);
    EXPECT_EQ(Level().GameMode, Define::GameMode::PtoAI);

    // The match was opened over the menu: back leads there.
    BackAndSettle();
    EXPECT_TRUE(h->IsActive("UIMenu"));
}

// One pick in the size list and what must follow from it. The default run length of 4 survives
// wherever it is still offered; for side 3 the list holds just "3", so link is 3 there.
struct SizePick {
    int item;
    int side;
    std::vector<std::string> runLengths;
    int link;  // the run length kept from the default pick of "4"
};

// The second case prints as "item 1: side 4, run lengths 3 4, run length 4 kept".
void PrintTo(const SizePick& pick, std::ostream* os) {
    *os << "item " << pick.item << ": side " << pick.side << ", run lengths";
    for (const std::string& run : pick.runLengths) {
        *os << " " << run;
    }
    *os << ", run length " << pick.link << " kept";
}

// The fixture is already a Google Test class, so the parameter comes in through
// WithParamInterface. TestWithParam would bring a second Test base and make its members ambiguous.
class SizePicks : public SetupDialog, public ::testing::WithParamInterface<SizePick> {};

TEST_P(SizePicks, RunLengthsAreRebuiltForThePickedSizeAndTheMatchUsesThem) {
    const SizePick& pick = GetParam();
    Press("UIMenu/OnePlayer");
    Pick("UITipOnePlayer/mDropdowmSize", pick.item);
    EXPECT_EQ(Texts("UITipOnePlayer/mDropdowmAlign"), pick.runLengths);
    EXPECT_EQ(TextAt("UITipOnePlayer/mDropdowmAlign/Caption"), std::to_string(pick.link));

    Press("UITipOnePlayer/Play");
    EXPECT_EQ(Level().RowNum, pick.side);
    EXPECT_EQ(Level().LinkNum, pick.link);
    // A run longer than the side could not fit on the board, whatever the expected numbers in the
    // table say.
    EXPECT_LE(Level().LinkNum, Level().RowNum);
}

// The side is the item plus 3. Sides 3, 4 and 5 are where the run lengths grow from one entry to
// three; side 9 shows that they grow no further. Item 3 is the default 6X6, which the test above
// covers.
INSTANTIATE_TEST_SUITE_P(Sizes, SizePicks,
                         ::testing::Values(SizePick{0, 3, {"3"}, 3}, SizePick{1, 4, {"3", "4"}, 4},
                                           SizePick{2, 5, {"3", "4", "5"}, 4},
                                           SizePick{6, 9, {"3", "4", "5"}, 4}),
                         [](const ::testing::TestParamInfo<SizePick>& testCase) {
                             const std::string side = std::to_string(testCase.param.side);
                             return "Item" + std::to_string(testCase.param.item) + "Is" + side +
                                    "X" + side;
                         });

// Item 2 of the run lengths is "5", which exists while the board is 6X6. Shrinking to 4X4 leaves
// "3" and "4", so position 2 is gone and the choice moves to the last one left. Picking the size
// first would leave no "5" to pick.
TEST_F(SetupDialog, RunLengthFiveFallsBackToFourWhenTheBoardShrinksToFour) {
    Press("UIMenu/OnePlayer");
    Pick("UITipOnePlayer/mDropdowmAlign", 2);
    EXPECT_EQ(TextAt("UITipOnePlayer/mDropdowmAlign/Caption"), "5");
    Pick("UITipOnePlayer/mDropdowmSize", 1);
    EXPECT_EQ(TextAt("UITipOnePlayer/mDropdowmAlign/Caption"), "4");
    Press("UITipOnePlayer/Play");
    EXPECT_EQ(Level().RowNum, 4);
    EXPECT_EQ(Level().LinkNum, 4);
}

// The dialog is left with back, not Play, so the choices must be kept without a match being
// started. The game keeps running here; a restart is tested further down.
TEST_F(SetupDialog, PickedGradeAndSizeAreKeptForTheNextShowing) {
    Press("UIMenu/OnePlayer");
    Pick("UITipOnePlayer/mDropDownDifficulty", 2);
    Pick("UITipOnePlayer/mDropdowmSize", 4);
    BackAndSettle();
    EXPECT_TRUE(h->IsActive("UIMenu"));

    Press("UIMenu/OnePlayer");
    EXPECT_EQ(TextAt("UITipOnePlayer/mDropdowmSize/Caption"), "7X7");
    EXPECT_EQ(TextAt("UITipOnePlayer/mDropDownDifficulty/Caption"), "Hard");
    Press("UITipOnePlayer/Play");
    EXPECT_EQ(Level().RowNum, 7);
    EXPECT_EQ(Level().Grade, Define::LevelGrade::hard);
}

TEST_F(SetupDialog, TheLastGradeIsTheMasterEngine) {
    Press("UIMenu/OnePlayer");
    Pick("UITipOnePlayer/mDropDownDifficulty", 3);
    EXPECT_EQ(TextAt("UITipOnePlayer/mDropDownDifficulty/Caption"), "Master");
    Press("UITipOnePlayer/Play");
    EXPECT_TRUE(h->IsActive("UIGame"));
    EXPECT_EQ(Level().Grade, Define::LevelGrade::master);
    EXPECT_EQ(Level().ID, 0) << "a free match, not a campaign level";
}

// No grade is picked on this path, yet the level still carries one, and the run length and size
// start from the same defaults as in the one-player dialog.
TEST_F(SetupDialog, TwoPlayerDialogBuildsATwoPlayerSetting) {
    Press("UIMenu/TowPlayers");
    EXPECT_EQ(TextAt("UITipTowPlayer/mDropdowmSize/Caption"), "6X6");
    EXPECT_EQ(TextAt("UITipTowPlayer/mDropdowmAlign/Caption"), "4");
    Press("UITipTowPlayer/Play");
    EXPECT_TRUE(h->IsActive("UIGame"));
    EXPECT_EQ(Level().ID, 0);
    EXPECT_EQ(Level().RowNum, 6);
    EXPECT_EQ(Level().LinkNum, 4);
    EXPECT_EQ(Level().Grade, 1);
    EXPECT_EQ(Level().GameMode, Define::GameMode::PtoP);
}

// A button under UIMenu and the root object of the dialog it opens. The spellings are those of the
// object paths and have to match them.
struct SetupWay {
    const char* menuButton;
    const char* dialog;
};

void PrintTo(const SetupWay& way, std::ostream* os) {
    *os << way.menuButton << " opens " << way.dialog;
}

class SetupWays : public SetupDialog, public ::testing::WithParamInterface<SetupWay> {};

TEST_P(SetupWays, PlayBuildsTheLevelFromTheChoicesAsTheyStandOnceTheDialogHasClosed) {
    const std::string dialog = GetParam().dialog;
    Press(std::string("UIMenu/") + GetParam().menuButton);
    // Click is used in place of Press because Press lets the dialog finish closing, and this test
    // needs the moment in between.
    ASSERT_TRUE(h->Click(dialog + "/Play")) << h->LastError();
    h->Frames(1);
    // If the dialog had already closed, the pick below would come too late and the test would
    // prove nothing.
    ASSERT_TRUE(h->IsActive(dialog)) << "the dialog is still closing";
    // A new size picked while the dialog closes: the run lengths follow it to "3".
    List(dialog + "/mDropdowmSize")->SetValue(0);
    h->Advance(kSettle);

    ASSERT_TRUE(h->IsActive("UIGame"));
    // The defaults would have given 6 and 4. Getting 3 and 3 shows that the level was built after
    // the late pick, not at the click.
    EXPECT_EQ(Level().RowNum, 3);
    EXPECT_EQ(Level().LinkNum, 3);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, SetupWays,
                         ::testing::Values(SetupWay{"OnePlayer", "UITipOnePlayer"},
                                           SetupWay{"TowPlayers", "UITipTowPlayer"}),
                         [](const auto& testCase) { return std::string(testCase.param.dialog); });

// A two-player match on the default 6x6 board, four in a row, that O wins on the top row. The
// first match of an installation is opened by X.
void SetupDialog::PlayTwoPlayerWinForO() {
    Press("UIMenu/TowPlayers");
    Press("UITipTowPlayer/Play");
    // Cells count row by row from 0, so on this board 0 to 3 lie in the top row and 6 to 8 in the
    // second. X already has three in a row there; a fourth at 9 would win before O does, so X goes
    // to 30, at the start of the last row.
    const std::pair<UIGame::State, int> moves[] = {
        {UIGame::State::playerX_turn, 6},  {UIGame::State::playerO_turn, 0},
        {UIGame::State::playerX_turn, 7},  {UIGame::State::playerO_turn, 1},
        {UIGame::State::playerX_turn, 8},  {UIGame::State::playerO_turn, 2},
        {UIGame::State::playerX_turn, 30}, {UIGame::State::playerO_turn, 3}};
    for (const auto& [turn, cell] : moves) {
        PlayWhenTurn(turn, cell);
    }
    // Callers look at the result dialog straight away, so the time it needs to appear has to pass
    // here.
    h->Advance(kSettle + 0.5);
}

TEST_F(SetupDialog, ATwoPlayerWinShowsTheWinnerAndNeverAsksForARating) {
    PlayTwoPlayerWinForO();

    ASSERT_TRUE(h->IsActive("UITipGameScore"));
    EXPECT_TRUE(h->IsActive("UITipGameScore/uiTwoPlayer"));
    EXPECT_TRUE(h->IsActive("UITipGameScore/uiTowPlayerWinO"));
    EXPECT_FALSE(h->IsActive("UITipGameScore/uiOnePlayer"));
    EXPECT_FALSE(h->IsActive("UITipGameScore/uiOnPlayerTotalWin"));
    EXPECT_EQ(TextAt("UITipGameScore/uiScore"), "1 : 0");
    EXPECT_TRUE(h->IsActive("UITipGameScore/uiWinBtn"));
    EXPECT_FALSE(h->IsActive("UITipGameScore/uiNextBtn"));
    EXPECT_FALSE(h->IsActive("UITipRate"));
    // A rating dialog that stays hidden could still have been considered. The missing log line
    // shows that the question did not come up.
    EXPECT_FALSE(h->LogContains("RateController IsShowRate"));

    // A repeat keeps the score and the players.
    Press("UITipGameScore/TryAgain");
    EXPECT_FALSE(h->IsActive("UITipGameScore"));
    EXPECT_TRUE(h->IsActive("UIGame"));
    EXPECT_EQ(TextAt("UIGame/mScoreTxt"), "1 : 0");
}

class ResultSound : public SetupDialog, public ::testing::WithParamInterface<bool> {};

TEST_P(ResultSound, TheWinnersSoundPlaysExactlyWhenSoundIsOn) {
    const bool soundOn = GetParam();
    // Sound is on at the start, and the button flips the setting, so it is pressed just for the
    // "off" case. This happens before the match, and back returns to the menu where the match is
    // opened.
    if (!soundOn) {
        Press("UIMenu/Options");
        Press("UITipOptions/ToggleSound");
        BackAndSettle();
    }
    PlayTwoPlayerWinForO();
    // Has to stop the test on failure, since the object is looked up and used on the next line.
    ASSERT_TRUE(h->IsActive("UITipGameScore/uiTowPlayerWinO"));
    auto* sound = h->Find("UITipGameScore/uiTowPlayerWinO")->GetComponent<engine::AudioSource>();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->enabled(), soundOn);
    // An exact count also catches a sound that plays twice for one win.
    EXPECT_EQ(sound->timesPlayed(), soundOn ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Setting, ResultSound, ::testing::Bool(),
                         [](const auto& testCase) { return testCase.param ? "On" : "Off"; });

// What a player picked in a setup dialog is there again after a restart; each dialog keeps its
// own choices.
struct Remembered {
    // Becomes the last part of the test's name, so it must differ between the cases.
    const char* name;
    const char* dialog;  // the menu button and the dialog's root share the operation's name
    const char* opener;
    std::vector<std::pair<const char*, int>> picks;          // list and item, in order
    std::vector<std::pair<const char*, const char*>> shown;  // list caption after the restart
    const char* otherDialog;                                 // still shows its first choices
    const char* otherOpener;
};

void PrintTo(const Remembered& r, std::ostream* os) {
    *os << r.name;
}

class RememberedSetup : public SetupDialog, public ::testing::WithParamInterface<Remembered> {};

TEST_P(RememberedSetup, ThePicksAreThereAfterARestart) {
    const Remembered& r = GetParam();
    const std::string dialog = r.dialog;
    Press(std::string("UIMenu/") + r.opener);
    // The order of the picks counts: the size rebuilds the run lengths, so it comes before them in
    // the table.
    for (const auto& [list, item] : r.picks) {
        Pick(dialog + "/" + list, item);
    }
    BackAndSettle();  // left without playing
    // The old game goes before the new one starts. Its lists go with it, so the captions below
    // have to come from what was stored.
    h.reset();
    Start(Options());

    Press(std::string("UIMenu/") + r.opener);
    for (const auto& [list, caption] : r.shown) {
        EXPECT_EQ(TextAt(dialog + "/" + list + "/Caption"), caption) << list;
    }
    BackAndSettle();
    // The other dialog must still be at 6X6 and 4. Both cases pick a different size and end with a
    // different run length, so choices shared between the dialogs would show up here.
    Press(std::string("UIMenu/") + r.otherOpener);
    EXPECT_EQ(TextAt(std::string(r.otherDialog) + "/mDropdowmSize/Caption"), "6X6");
    EXPECT_EQ(TextAt(std::string(r.otherDialog) + "/mDropdowmAlign/Caption"), "4");
}

// The second case picks a size alone and still expects a run length of "3": on a 3X3 board the
// default 4 is not offered, and the adjusted choice must come back after the restart.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, RememberedSetup,
    ::testing::Values(
        Remembered{
            "OnePlayer",
            "UITipOnePlayer",
            "OnePlayer",
            {{"mDropdowmSize", 6}, {"mDropdowmAlign", 2}, {"mDropDownDifficulty", 3}},
            {{"mDropdowmSize", "9X9"}, {"mDropdowmAlign", "5"}, {"mDropDownDifficulty", "Master"}},
            "UITipTowPlayer",
            "TowPlayers"},
        Remembered{"TwoPlayers",
                   "UITipTowPlayer",
                   "TowPlayers",
                   {{"mDropdowmSize", 0}},
                   {{"mDropdowmSize", "3X3"}, {"mDropdowmAlign", "3"}},
                   "UITipOnePlayer",
                   "OnePlayer"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A stored choice the lists do not offer (a side or grade from elsewhere, a record of another
// shape) leaves the dialog at its first choices.
TEST_F(SetupDialog, AStoredChoiceTheListsDoNotOfferIsIgnored) {
    // The first record has named fields with values outside the lists; the second is an array
    // where an object with fields is expected.
    for (const char* stored : {R"({"oneSide":12,"oneLink":7,"oneGrade":9})", R"([1,2,3])"}) {
        // The record is written between two games: after the old one has gone, so that it cannot
        // save over it, and before the new one starts and reads it.
        h.reset();
        engine::Prefs::Default().SetString("DataSetupSave", stored);
        engine::Prefs::Default().Commit();
        Start(Options());
        Press("UIMenu/OnePlayer");
        EXPECT_EQ(TextAt("UITipOnePlayer/mDropdowmSize/Caption"), "6X6") << stored;
        EXPECT_EQ(TextAt("UITipOnePlayer/mDropdowmAlign/Caption"), "4") << stored;
        EXPECT_EQ(TextAt("UITipOnePlayer/mDropDownDifficulty/Caption"), "Medium") << stored;
    }
    // The captions would be the same if the stored record had not been looked at, so the log has
    // to show that it was.
    EXPECT_TRUE(h->LogContains("DataSetupSave")) << "the record of another shape was read";
}

// Each run length shows its own picture, in both dialogs.
TEST_F(SetupDialog, ThreeFourAndFiveInARowHaveTheirOwnPictures) {
    for (const char* dialog : {"TowPlayers", "OnePlayer"}) {
        Press(std::string("UIMenu/") + dialog);
        const std::string root =
            std::string(dialog) == "OnePlayer" ? "UITipOnePlayer" : "UITipTowPlayer";
        const auto& options = List(root + "/mDropdowmAlign")->options;
        // Both dialogs stand at the default 6X6 here, which offers all three run lengths.
        ASSERT_EQ(options.size(), 3u);
        for (size_t i = 0; i < options.size(); ++i) {
            EXPECT_NE(options[i].image, nullptr) << dialog << " " << options[i].text;
            // Comparing with the earlier options is enough to cover all three pairs: 1 with 0,
            // then 2 with 0 and 2 with 1.
            for (size_t j = 0; j < i; ++j) {
                EXPECT_NE(options[i].image, options[j].image) << dialog << " " << options[i].text;
            }
        }
        // Back to the menu, where the button for the next dialog is.
        BackAndSettle();
    }
}

}  // namespace
}  // namespace noughts::testing
