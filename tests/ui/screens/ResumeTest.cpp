// A match survives the game being closed or killed: the menu offers Resume, and the match goes
// on exactly where it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <thread>
#include <vector>

#include "ScreensFixture.h"
#include "data/DataMatches.h"
#include "engine/backend/ResetEngine.h"

namespace noughts::testing {
namespace {

class ResumeTest : public ScreensTest {
protected:
    // A free match against the computer on 7x7 from the menu.
    void StartOnePlayer() {
        Press("UIMenu/OnePlayer");
        Press("UITipOnePlayer/Play");
        ASSERT_TRUE(h->IsActive("UIGame"));
    }
    // O's move on the first empty cell once it is O's turn.
    void PlayO() {
        for (int frame = 0; frame < 240 && Game().session.state() != UIGame::State::playerO_turn;
             ++frame) {
            h->Frames(1);
        }
        ASSERT_TRUE(h->PlayAny()) << h->LastError();
    }
    void Restart() {
        h.reset();
        engine::ResetEngine();
        Start(Options());
    }
};

// Half a match, the game closed, started again: Resume brings back the board, the side to move,
// the score and the last move's mark; the match then goes on to its end.
TEST_F(ResumeTest, AMatchLeftOrClosedResumesWhereItWas) {
    EXPECT_FALSE(h->IsActive("UIMenu/Resume")) << "nothing kept yet";
    StartOnePlayer();
    for (int i = 0; i < 2; ++i) {
        PlayO();
    }
    h->Advance(kSettle + 0.5);  // the computer answers
    const MatchRecord before = Game().session.ToRecord();
    ASSERT_EQ(before.moves.size(), 5u);
    for (bool closeTheGame : {false, true}) {
        SCOPED_TRACE(closeTheGame ? "game closed" : "match left");
        if (closeTheGame) {
            Restart();
        } else {
            BackAndSettle();
        }
        ASSERT_TRUE(h->IsActive("UIMenu/Resume"));
        EXPECT_FALSE(h->IsActive("UIMenu/Hint"));
        Press("UIMenu/Resume");
        ASSERT_TRUE(h->IsActive("UIGame"));
        EXPECT_EQ(Game().session.ToRecord(), before);
        const int32_t last = before.moves.back();
        EXPECT_TRUE(h->IsActive("UIGame/Cell" + std::to_string(last) + "/LastMove"));
        EXPECT_EQ(TextAt("UIGame/mTurnTxt"), "Your turn");
        if (!closeTheGame) {
            continue;
        }
        while (!Game().session.Over()) {
            PlayO();
            h->Advance(kSettle + 0.5);
        }
        h->Advance(1.0);
        EXPECT_TRUE(h->IsActive("UITipGameScore"));
    }
    // Finished: kept in the history, no longer offered.
    EXPECT_FALSE(DataMatches::Instance()->Resumable().has_value());
    ASSERT_FALSE(DataMatches::Instance()->History().empty());
    EXPECT_GE(DataMatches::Instance()->History().front().moves.size(), before.moves.size());
}

// Another match started replaces the one kept.
TEST_F(ResumeTest, AnotherMatchStartedIsNoLongerResumable) {
    StartOnePlayer();
    PlayO();
    BackAndSettle();
    ASSERT_TRUE(h->IsActive("UIMenu/Resume"));
    Press("UIMenu/TowPlayers");
    Press("UITipTowPlayer/Play");
    BackAndSettle();
    EXPECT_FALSE(h->IsActive("UIMenu/Resume"));
}

// Killed at random moments while it plays: what was kept before the kill is resumable, losing
// at most the move being made.
TEST_F(ResumeTest, AKillLosesAtMostTheMoveBeingMade) {
    h.reset();
    engine::ResetEngine();
    const app::PlayOptions options = Options();
    std::mt19937 rng(2026);
    std::uniform_int_distribution<int> delayMs(200, 1400);
    for (int round = 0; round < 6; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            // Plays two-player matches, reporting after each move the moves a resumed match
            // must have (0 once it is over: nothing to resume).
            Start(options);
            Press("UIMenu/TowPlayers");
            Press("UITipTowPlayer/Play");
            for (;;) {
                if (!h->PlayAny()) {
                    _exit(3);
                }
                h->Frames(1);
                const bool over = Game().session.Over();
                const auto moves =
                    over ? 0 : static_cast<int32_t>(Game().session.Board().Moves().size());
                if (write(fds[1], &moves, sizeof moves) != static_cast<ssize_t>(sizeof moves)) {
                    _exit(4);
                }
                if (over) {
                    h->Advance(1.2);
                    if (!h->Click("UITipGameScore/TryAgain")) {
                        _exit(5);
                    }
                    h->Advance(kSettle);
                }
            }
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own, round " << round;
        int32_t reported = 0;
        for (int32_t n = 0; read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);) {
            reported = n;
        }
        close(fds[0]);

        Start(options);
        const std::optional<MatchRecord>& kept = DataMatches::Instance()->Resumable();
        if (!kept.has_value()) {
            // Nothing in play: the match was over, or the move being made ended it.
            EXPECT_TRUE(
                reported == 0 ||
                (!DataMatches::Instance()->History().empty() &&
                 static_cast<int32_t>(DataMatches::Instance()->History().front().moves.size()) ==
                     reported + 1))
                << "round " << round << ", reported " << reported;
        } else {
            EXPECT_GE(static_cast<int32_t>(kept->moves.size()), reported) << "round " << round;
            EXPECT_LE(static_cast<int32_t>(kept->moves.size()), reported + 1) << "round " << round;
            Press("UIMenu/Resume");
            EXPECT_EQ(Game().session.Board().Moves(), kept->moves);
        }
        h.reset();
        engine::ResetEngine();
    }
}

}  // namespace
}  // namespace noughts::testing
