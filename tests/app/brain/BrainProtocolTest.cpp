#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// `noughts brain` as a child process: lines written to its standard input, answers read from
// its standard output.
class BrainProcess {
public:
    BrainProcess(const std::string& engine, int link) {
        int in[2];
        int out[2];
        EXPECT_EQ(pipe(in), 0);
        EXPECT_EQ(pipe(out), 0);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            close(in[1]);
            close(out[0]);
            const std::string linkText = std::to_string(link);
            execl(NOUGHTS_EXE, NOUGHTS_EXE, "brain", "--engine", engine.c_str(), "--link",
                  linkText.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toChild_ = in[1];
        fromChild_ = out[0];
    }
    ~BrainProcess() {
        if (toChild_ >= 0) {
            close(toChild_);
        }
        close(fromChild_);
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    void Send(const std::string& text) {
        ASSERT_EQ(write(toChild_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    // The next answer line, or nothing when none comes within the time limit.
    std::optional<std::string> Read(int timeoutMs = 20000) {
        while (true) {
            auto newline = buffer_.find('\n');
            if (newline != std::string::npos) {
                std::string line = buffer_.substr(0, newline);
                buffer_.erase(0, newline + 1);
                return line;
            }
            pollfd p{fromChild_, POLLIN, 0};
            if (poll(&p, 1, timeoutMs) <= 0) {
                return std::nullopt;
            }
            char chunk[512];
            const ssize_t n = read(fromChild_, chunk, sizeof chunk);
            if (n <= 0) {
                return std::nullopt;
            }
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }
    void CloseInput() {
        close(toChild_);
        toChild_ = -1;
    }
    std::string Ask(const std::string& line) {
        Send(line + "\n");
        return Read().value_or("<no answer>");
    }
    // The exit status once the process has ended.
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    bool waited_ = false;
    std::string buffer_;
};

std::optional<std::pair<int, int>> ParseMove(const std::string& answer) {
    std::istringstream in(answer);
    int x = 0;
    int y = 0;
    char comma = 0;
    if (!(in >> x >> comma >> y) || comma != ',' || !in.eof()) {
        return std::nullopt;
    }
    return std::pair{x, y};
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

TEST(BrainProtocol, AWholeSessionWithPositionsTakebacksAndBadLines) {
    BrainProcess brain("hard", 4);

    EXPECT_TRUE(StartsWith(brain.Ask("ABOUT\r"), "name=\"noughts\", version=\""));
    EXPECT_TRUE(StartsWith(brain.Ask("TURN 1,1"), "ERROR"));  // before START
    EXPECT_TRUE(StartsWith(brain.Ask("START 2"), "ERROR"));
    EXPECT_TRUE(StartsWith(brain.Ask("START 10"), "ERROR"));
    EXPECT_TRUE(StartsWith(brain.Ask("START 3"), "ERROR"));  // link 4 does not fit
    EXPECT_TRUE(StartsWith(brain.Ask("START x"), "ERROR"));
    EXPECT_EQ(brain.Ask("START 7\r"), "OK");
    // INFO answers nothing: the next answer belongs to the next command.
    brain.Send("INFO timeout_turn 1000\n");
    brain.Send("INFO some_future_key 1\n");
    EXPECT_EQ(brain.Ask("FROBNICATE"), "UNKNOWN");
    EXPECT_TRUE(StartsWith(brain.Ask("TURN a,b"), "ERROR"));
    EXPECT_TRUE(StartsWith(brain.Ask("TURN 7,0"), "ERROR"));
    EXPECT_TRUE(StartsWith(brain.Ask("TURN 1"), "ERROR"));

    // A whole game: we open, the engine answers on empty cells until the board says it is over.
    std::set<std::pair<int, int>> taken;
    auto play = [&](std::pair<int, int> cell) { EXPECT_TRUE(taken.insert(cell).second); };
    auto opening = ParseMove(brain.Ask("BEGIN"));
    ASSERT_TRUE(opening);
    play(*opening);
    bool over = false;
    for (int turn = 0; turn < 49 && !over; ++turn) {
        std::pair<int, int> ours{-1, -1};
        for (int i = 0; i < 49; ++i) {
            std::pair<int, int> cell{i % 7, i / 7};
            if (!taken.count(cell)) {
                ours = cell;
                break;
            }
        }
        ASSERT_NE(ours.first, -1);
        play(ours);
        const std::string answer =
            brain.Ask("TURN " + std::to_string(ours.first) + "," + std::to_string(ours.second));
        if (answer == "ERROR the game is over") {
            over = true;
            break;
        }
        auto move = ParseMove(answer);
        ASSERT_TRUE(move) << answer;
        EXPECT_GE(move->first, 0);
        EXPECT_LT(move->first, 7);
        EXPECT_GE(move->second, 0);
        EXPECT_LT(move->second, 7);
        play(*move);
        // Once the engine's move ended the game, a further turn is refused.
        const std::string probe =
            brain.Ask("TURN " + std::to_string(move->first) + "," + std::to_string(move->second));
        EXPECT_TRUE(StartsWith(probe, "ERROR")) << "an occupied cell is refused";
    }
    EXPECT_TRUE(over || taken.size() >= 10);

    // A new game; our own stone is taken back, then taking it back again is refused.
    EXPECT_EQ(brain.Ask("RESTART"), "OK");
    auto first = ParseMove(brain.Ask("BEGIN"));
    ASSERT_TRUE(first);
    const std::string firstText =
        std::to_string(first->first) + "," + std::to_string(first->second);
    EXPECT_EQ(brain.Ask("TAKEBACK " + firstText), "OK");
    EXPECT_TRUE(StartsWith(brain.Ask("TAKEBACK " + firstText), "ERROR"));
    EXPECT_TRUE(StartsWith(brain.Ask("TAKEBACK 9"), "ERROR"));
    // After the takeback the board is empty again, so BEGIN is allowed.
    EXPECT_TRUE(ParseMove(brain.Ask("BEGIN")));

    // A position: the manager's stones and ours, one line malformed, one off the board.
    brain.Send("BOARD\n");
    brain.Send("3,3,1\n");
    brain.Send("3,4,2\n");
    EXPECT_TRUE(StartsWith(brain.Ask("not a stone"), "ERROR"));
    EXPECT_TRUE(StartsWith(brain.Ask("8,8,1"), "ERROR"));
    EXPECT_TRUE(StartsWith(brain.Ask("2,2,7"), "ERROR"));
    EXPECT_TRUE(StartsWith(brain.Ask("3,3,2"), "ERROR"));  // the same cell twice
    brain.Send("4,4,2\n");
    auto answer = ParseMove(brain.Ask("DONE\r"));
    ASSERT_TRUE(answer);
    EXPECT_NE(*answer, std::make_pair(3, 3));
    EXPECT_NE(*answer, std::make_pair(3, 4));
    EXPECT_NE(*answer, std::make_pair(4, 4));

    brain.Send("END\n");
    EXPECT_EQ(brain.Wait(), 0);
}

TEST(BrainProtocol, TheSearchEngineCompletesItsRunFromAGivenPosition) {
    BrainProcess brain("minmax", 4);
    EXPECT_EQ(brain.Ask("START 6"), "OK");
    // Ours (field 1) on 1..3 of the top row, theirs scattered: (0,0) blocks the left end.
    brain.Send("BOARD\n0,0,2\n1,0,1\n2,0,1\n3,0,1\n0,5,2\n5,5,2\n");
    EXPECT_EQ(brain.Ask("DONE"), "4,0");
    // The game is won: no further move.
    EXPECT_TRUE(StartsWith(brain.Ask("TURN 2,2"), "ERROR"));
    brain.Send("END\n");
    EXPECT_EQ(brain.Wait(), 0);
}

TEST(BrainProtocol, EndOfInputEndsTheSession) {
    BrainProcess brain("random", 3);
    EXPECT_EQ(brain.Ask("START 3"), "OK");
    auto move = ParseMove(brain.Ask("BEGIN"));
    ASSERT_TRUE(move);
    EXPECT_LT(move->first, 3);
    // Closing standard input ends the process cleanly, without END.
    brain.CloseInput();
    EXPECT_EQ(brain.Read(), std::nullopt);
    EXPECT_EQ(brain.Wait(), 0);
}

}  // namespace
