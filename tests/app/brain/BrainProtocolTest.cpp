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

    // A position with bad lines in it (malformed, off the board, a bad field, a cell twice): one
    // ERROR answers the block at DONE, naming the first fault, and nothing before it.
    brain.Send("BOARD\n3,3,1\nnot a stone\n8,8,1\n2,2,7\n3,3,2\n4,4,2\n");
    EXPECT_EQ(brain.Ask("DONE"), "ERROR expected x,y,field");
    EXPECT_EQ(brain.Ask("FROBNICATE"), "UNKNOWN") << "in step again after the refused block";
    // The same position without its bad lines is taken.
    brain.Send("BOARD\n");
    brain.Send("3,3,1\n");
    brain.Send("3,4,2\n");
    brain.Send("4,4,2\n");
    auto answer = ParseMove(brain.Ask("DONE\r"));
    ASSERT_TRUE(answer);
    EXPECT_NE(*answer, std::make_pair(3, 3));
    EXPECT_NE(*answer, std::make_pair(3, 4));
    EXPECT_NE(*answer, std::make_pair(4, 4));

    brain.Send("END\n");
    EXPECT_EQ(brain.Wait(), 0);
}

// A manager reads one answer per command, a BOARD block being one command: a block sent before
// START is read through DONE and refused once, and the session stays in step.
TEST(BrainProtocol, APositionBeforeStartIsRefusedWithOneAnswer) {
    BrainProcess brain("easy", 3);
    brain.Send("BOARD\n1,1,1\n2,2,2\n");
    EXPECT_EQ(brain.Ask("DONE"), "ERROR no game started: send START first");
    EXPECT_TRUE(StartsWith(brain.Ask("ABOUT"), "name=")) << "the next answer is the next command's";
    EXPECT_EQ(brain.Ask("START 3"), "OK");
    brain.Send("BOARD\n1,1,2\n");
    EXPECT_TRUE(ParseMove(brain.Ask("DONE"))) << "a position after START is played";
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

// A 9x9 board as the manager keeps it: 0 empty, 1 ours (the manager's), 2 the brain's.
struct ManagerBoard {
    int cells[9][9] = {};

    bool Empty(int x, int y) const { return cells[y][x] == 0; }
    bool Full() const {
        for (const auto& row : cells) {
            for (int v : row) {
                if (v == 0) {
                    return false;
                }
            }
        }
        return true;
    }
    // Whether `side` has five or more in a row.
    bool HasFive(int side) const {
        const int steps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 9; ++x) {
                for (const auto& [dx, dy] : steps) {
                    int run = 0;
                    for (int i = 0; i < 5; ++i) {
                        const int cx = x + dx * i;
                        const int cy = y + dy * i;
                        if (cx < 0 || cx >= 9 || cy < 0 || cy >= 9 || cells[cy][cx] != side) {
                            break;
                        }
                        ++run;
                    }
                    if (run == 5) {
                        return true;
                    }
                }
            }
        }
        return false;
    }
    std::pair<int, int> FirstEmpty() const {
        for (int i = 0; i < 81; ++i) {
            if (cells[i / 9][i % 9] == 0) {
                return {i % 9, i / 9};
            }
        }
        return {-1, -1};
    }
};

std::string CellText(std::pair<int, int> cell) {
    return std::to_string(cell.first) + "," + std::to_string(cell.second);
}

// The brain's answer as a move onto an empty cell of `board`, recorded there.
void TakeAnswer(ManagerBoard& board, const std::string& answer) {
    auto move = ParseMove(answer);
    ASSERT_TRUE(move) << answer;
    ASSERT_GE(move->first, 0);
    ASSERT_LT(move->first, 9);
    ASSERT_GE(move->second, 0);
    ASSERT_LT(move->second, 9);
    ASSERT_TRUE(board.Empty(move->first, move->second)) << answer;
    board.cells[move->second][move->first] = 2;
}

// Whole 9x9 games through the master engine at a small turn budget: from the empty board to its
// five, and from a position of the game's early draw (a quarter of the board empty, no line left
// for either side) on to the full board, the manager refereeing.
TEST(BrainProtocol, TheMasterEnginePlaysWholeGamesToAFiveOrAFullBoard) {
    BrainProcess brain("master", 5);
    EXPECT_NE(brain.Ask("ABOUT").find("follows INFO rule 1"), std::string::npos);
    EXPECT_EQ(brain.Ask("START 9"), "OK");
    brain.Send("INFO timeout_match 0\nINFO timeout_turn 30\nINFO time_left 2147483647\n");

    ManagerBoard game;
    TakeAnswer(game, brain.Ask("BEGIN"));
    while (!game.HasFive(2) && !game.Full()) {
        const std::pair<int, int> ours = game.FirstEmpty();
        game.cells[ours.second][ours.first] = 1;
        ASSERT_FALSE(game.HasFive(1)) << "the manager's scan should never make five";
        TakeAnswer(game, brain.Ask("TURN " + CellText(ours)));
        if (HasFailure()) {
            return;
        }
    }
    EXPECT_TRUE(game.HasFive(2)) << "the master engine beats a scan of the board";
    EXPECT_EQ(brain.Ask("TURN " + CellText(game.FirstEmpty())), "ERROR the game is over");

    // 'X' the brain's stones (field 1), 'O' the manager's (field 2): every row, column and
    // diagonal window of five holds both, and 24 cells of 81 are empty.
    const char* position[9] = {"X__O_XOOX", "O__XOOXXO", "X_O_X__OX", "OOX_OOXXO", "_XOOXXO_X",
                               "OOXXO__X_", "XXOO_XOO_", "___XOOX_O", "XXOO_XO__"};
    EXPECT_EQ(brain.Ask("RESTART"), "OK");
    ManagerBoard drawn;
    std::string block = "BOARD\n";
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            if (position[y][x] != '_') {
                const bool brains = position[y][x] == 'X';
                drawn.cells[y][x] = brains ? 2 : 1;
                block += std::to_string(x) + "," + std::to_string(y) + (brains ? ",1\n" : ",2\n");
            }
        }
    }
    brain.Send(block);
    TakeAnswer(drawn, brain.Ask("DONE"));
    while (true) {
        const std::pair<int, int> ours = drawn.FirstEmpty();
        ASSERT_NE(ours.first, -1) << "the brain filled the last cell";
        drawn.cells[ours.second][ours.first] = 1;
        const std::string answer = brain.Ask("TURN " + CellText(ours));
        if (drawn.Full()) {
            EXPECT_EQ(answer, "ERROR the game is over");
            break;
        }
        TakeAnswer(drawn, answer);
        if (HasFailure()) {
            return;
        }
    }
    EXPECT_FALSE(drawn.HasFive(1) || drawn.HasFive(2));
    brain.Send("END\n");
    EXPECT_EQ(brain.Wait(), 0);
}

// Under INFO rule 1 only exactly five wins for the master engine's games: a six is no end.
TEST(BrainProtocol, ExactlyFiveIsHonouredByTheMasterEngineOnly) {
    for (const std::string engine : {"master", "hard"}) {
        SCOPED_TRACE(engine);
        BrainProcess brain(engine, 5);
        if (engine != "master") {
            EXPECT_NE(brain.Ask("ABOUT").find("keeps its own rule"), std::string::npos);
        }
        EXPECT_EQ(brain.Ask("START 9"), "OK");
        brain.Send("INFO timeout_turn 30\nINFO rule 1\n");
        // The manager's stones on 0..3 and 5 of the top row; the brain's scattered below.
        brain.Send("BOARD\n0,0,2\n1,0,2\n2,0,2\n3,0,2\n5,0,2\n0,8,1\n2,8,1\n4,8,1\n6,8,1\n8,6,1\n");
        auto answer = ParseMove(brain.Ask("DONE"));
        ASSERT_TRUE(answer);
        const std::string six = brain.Ask("TURN 4,0");
        if (*answer == std::make_pair(4, 0)) {
            EXPECT_TRUE(StartsWith(six, "ERROR")) << "the cell is taken";
        } else if (engine == "master") {
            EXPECT_TRUE(ParseMove(six)) << "six in a row ends nothing under rule 1: " << six;
        } else {
            EXPECT_EQ(six, "ERROR the game is over");
        }
        brain.Send("END\n");
        EXPECT_EQ(brain.Wait(), 0);
    }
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
