#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace noughts::app {

class Harness;

// Runs a headless script, one command a line, on a harness:
//   wait S            let S seconds of game time pass
//   frames N          run N frames
//   click PATH        press the centre of the view at PATH (one frame)
//   play-any          press the first empty cell of the match screen (one frame)
//   back              one frame with the back key down
//   key NAME          one frame with a key press: Return, Space, Tab, Up, N, Shift+Tab, Ctrl+Z
//   hover PATH        the pointer moves over the centre of the view at PATH (one frame)
//   pause S           the application goes to the background for S seconds and comes back
//   expect-active PATH / expect-inactive PATH
//   wait-active PATH / wait-inactive PATH   run frames until the view is (no longer) active,
//                     for at most two minutes of the wall clock (work done off the frame)
//   expect-text PATH TEXT   the Text view's whole text is TEXT (the rest of the line)
//   expect-log TEXT         some log line so far holds TEXT
//   screenshot FILE         the current state as PNG
//   quit                    ends the script here
// '#' at the start of a line or after a blank starts a comment (so a text may hold "a#b");
// blank lines are skipped. The first failing line ends the run.
class ScriptRunner {
public:
    // Screenshots with a relative FILE go to `shotsDir` (the working directory when empty).
    explicit ScriptRunner(Harness& harness, std::filesystem::path shotsDir = {})
        : harness_(harness), shotsDir_(std::move(shotsDir)) {}

    // Runs every line; on the first failure writes "script line N: what failed" to `errors` and
    // answers 1, else 0.
    int Run(std::istream& script, std::ostream& errors);
    // One line; answers what failed, nothing when it passed. Sets `quit` on "quit".
    std::optional<std::string> RunLine(std::string_view line, bool& quit);

private:
    Harness& harness_;
    std::filesystem::path shotsDir_;
};

}  // namespace noughts::app
