/*
 * Checks how a match in progress is kept, offered again after a restart, and moved to the history
 * once finished. Finishing clears the resumable match, so a match is either in progress or in the
 * history. The second test stores unusable texts under the in-progress key and follows the log to
 * the side key where the old text went.
 */
#include "data/DataMatches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreFixture.h"
#include "engine/services/Log.h"
#include "engine/store/Prefs.h"

namespace noughts {
namespace {

using testing::StoreFixture;

// Two moves into a match on a board of 5 with runs of 4.
MatchRecord InPlay() {
    MatchRecord r;
    r.level = DataLevel(5, 4);
    r.opener = 1;
    r.moves = {12, 0};
    r.state = 2;  // playerO_turn
    return r;
}

using DataMatchesTest = StoreFixture;

TEST_F(DataMatchesTest, AKeptMatchSurvivesARestartAndAFinishedOneGoesToTheHistory) {
    DataMatches::Instance()->KeepInProgress(InPlay());
    Restart();
    ASSERT_TRUE(DataMatches::Instance()->Resumable().has_value());
    EXPECT_EQ(*DataMatches::Instance()->Resumable(), InPlay());

    MatchRecord done = InPlay();
    // The sides take turns, so the opener holds 12, 13, 14 and 11: four adjacent cells, the run
    // that this level asks for.
    done.moves = {12, 0, 13, 1, 14, 2, 11};
    done.winSide = 1;
    DataMatches::Instance()->Finish(done);
    Restart();
    EXPECT_FALSE(DataMatches::Instance()->Resumable().has_value());
    ASSERT_EQ(DataMatches::Instance()->History().size(), 1u);
    EXPECT_EQ(DataMatches::Instance()->History()[0].moves, done.moves);
    EXPECT_FALSE(DataMatches::Instance()->History()[0].finishedAt.empty());
}

// A stored match that cannot be read or resumed is not offered, and is kept aside, byte for
// byte, when the next match is kept under its key.
TEST_F(DataMatchesTest, AnUnusableKeptMatchIsKeptAsideNotSavedOver) {
    struct Case {
        const char* name;
        std::string text;
    };
    // The long text exceeds the cap because its padding alone is 1048576 bytes. The last one is
    // readable, but cell 3 is played twice, so it cannot be resumed.
    const std::vector<Case> cases = {
        {"not JSON", "{\"moves\":[1,2"},
        {"another shape", "[1,2,3]"},
        {"a member of the wrong type", R"({"moves":"a3"})"},
        {"over the size cap", "{\"finishedAt\":\"" + std::string(1 << 20, 'x') + "\"}"},
        {"a repeated move", R"({"level":{"RowNum":5,"LinkNum":4,"GameMode":1},"moves":[3,3]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Store(DataMatches::keyInProgress, c.text);
        EXPECT_FALSE(DataMatches::Instance()->Resumable().has_value());
        // Opened after Resumable(), so the line found below comes from KeepInProgress().
        engine::LogCapture log;
        DataMatches::Instance()->KeepInProgress(InPlay());
        std::string side;
        for (const engine::LogLine& line : log.Lines()) {
            if (auto at = line.text.find(" kept under "); at != std::string::npos) {
                // 12 is the length of " kept under "; the rest of the line is the side key.
                side = line.text.substr(at + 12);
            }
        }
        ASSERT_FALSE(side.empty());
        EXPECT_EQ(Stored(side), c.text);
        Restart();
        EXPECT_EQ(DataMatches::Instance()->Resumable(), InPlay());
        engine::Prefs writer(dir_.path() / engine::Prefs::kFileName);
        writer.SetString(side, "");  // the next case's side key starts clean
        writer.Commit();
    }
}

}  // namespace
}  // namespace noughts
