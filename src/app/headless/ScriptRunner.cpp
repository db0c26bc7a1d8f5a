/*
 * Interprets a text script against a harness, one command a line. Run reads the lines in order and
 * hands each to RunLine, which cuts off the comment, takes the first word as the command and
 * treats the rest as its argument. An empty optional means the line passed; a text says what
 * failed, and Run puts the line number before it and stops. State between lines lives in the
 * harness, so each command acts on what the earlier ones left behind.
 */
#include "app/headless/ScriptRunner.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <istream>
#include <ostream>

#include "app/headless/Harness.h"
#include "engine/core/GameObject.h"
#include "engine/core/Key.h"
#include "engine/services/FloatText.h"
#include "engine/services/Log.h"

namespace noughts::app {
namespace {

// The longest a wait-active or wait-inactive line waits.
constexpr std::chrono::seconds kLongestWait{120};

// The carriage return counts as a blank because std::getline removes only the newline, so a script
// with Windows line ends reads the same.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// Splits off the first word.
std::string_view Word(std::string_view& rest) {
    // `rest` is moved past the word and trimmed: "click  UIMenu/Levels" answers "click" and leaves
    // "UIMenu/Levels". When there is no further word, `rest` ends up empty.
    rest = Trim(rest);
    size_t end = rest.find_first_of(" \t");
    std::string_view w = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : Trim(rest.substr(end));
    return w;
}

std::optional<double> Seconds(std::string_view s) {
    std::optional<double> v = engine::ParseDouble(s);
    // Infinity and NaN are refused here, since a comparison with a limit would let NaN through.
    if (!v || !std::isfinite(*v) || *v < 0) {
        return std::nullopt;
    }
    return v;
}

std::optional<int> Count(std::string_view s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text has to be consumed, so "12x" is refused although 12 was read from it. Empty
    // text and numbers too large for an int come back as an error code.
    if (ec != std::errc{} || p != s.data() + s.size() || v < 0) {
        return std::nullopt;
    }
    return v;
}

}  // namespace

// The views taken from `line` are used only within this call, so the caller may reuse its buffer
// for the next line.
std::optional<std::string> ScriptRunner::RunLine(std::string_view line, bool& quit) {
    if (size_t hash = line.find('#'); hash != std::string_view::npos) {
        // A comment starts at '#' at the line's start or after a blank (texts may hold '#').
        if (hash == 0 || line[hash - 1] == ' ' || line[hash - 1] == '\t') {
            line = line.substr(0, hash);
        }
    }
    std::string_view rest = Trim(line);
    if (rest.empty()) {
        return std::nullopt;
    }
    std::string_view cmd = Word(rest);
    using engine::Str;

    // Captures by reference, so it tests `rest` as it stands after the command word was taken off.
    auto needOne = [&](std::string_view what) -> std::optional<std::string> {
        if (rest.empty()) {
            return Str(cmd, ": ", what, " missing");
        }
        return std::nullopt;
    };

    if (cmd == "wait" || cmd == "pause") {
        auto s = Seconds(rest);
        if (!s) {
            return Str(cmd, ": '", rest, "' is not a number of seconds");
        }
        // A wait runs frames, so it is bounded by what a script can mean (a day); a pause moves
        // the clock, so it is bounded by what the clock holds (ten years).
        const double limit = cmd == "wait" ? 86400.0 : 10 * 365.25 * 86400.0;
        // The longest pause works out at 10 * 365.25 * 86400 = 315576000 seconds.
        if (*s > limit) {
            return Str(cmd, ": ", rest, " s is more than the ", limit, " s a script may ask for");
        }
        cmd == "wait" ? harness_.Advance(*s) : harness_.Pause(*s);
        return std::nullopt;
    }
    if (cmd == "frames") {
        auto n = Count(rest);
        if (!n) {
            return Str("frames: '", rest, "' is not a frame count");
        }
        // That is 5184000 frames, a day at 60 frames a second.
        constexpr int kDayOfFrames = 86400 * 60;  // as long as the longest wait
        if (*n > kDayOfFrames) {
            return Str("frames: ", *n, " is more than the ", kDayOfFrames, " a script may ask for");
        }
        harness_.Frames(*n);
        return std::nullopt;
    }
    if (cmd == "click") {
        if (auto e = needOne("PATH")) {
            return e;
        }
        // The whole rest of the line is the path, so view names with blanks in them work here.
        if (!harness_.Click(rest)) {
            return Str("click ", rest, ": ", harness_.LastError());
        }
        return std::nullopt;
    }
    if (cmd == "hover") {
        if (auto e = needOne("PATH")) {
            return e;
        }
        if (!harness_.Hover(rest)) {
            return Str("hover ", rest, ": ", harness_.LastError());
        }
        return std::nullopt;
    }
    if (cmd == "key") {
        if (auto e = needOne("NAME")) {
            return e;
        }
        auto press = engine::ParseKeyPress(rest);
        if (!press) {
            return Str("key: '", rest,
                       "' is not a key (Return, Space, Tab, Up, Down, Left, Right, a letter or a "
                       "digit, after Shift+ or Ctrl+)");
        }
        harness_.PressKey(*press);
        return std::nullopt;
    }
    if (cmd == "play-any") {
        if (!harness_.PlayAny()) {
            return Str("play-any: ", harness_.LastError());
        }
        return std::nullopt;
    }
    if (cmd == "back") {
        harness_.Back();
        return std::nullopt;
    }
    if (cmd == "expect-active" || cmd == "expect-inactive") {
        if (auto e = needOne("PATH")) {
            return e;
        }
        bool active = harness_.IsActive(rest);
        if (cmd == "expect-active" && !active) {
            return Str("expect-active ", rest, ": no active view there");
        }
        if (cmd == "expect-inactive" && active) {
            // FindActive cannot answer null here: IsActive has just made the same look-up and
            // found a view.
            return Str("expect-inactive ", rest, ": ", harness_.FindActive(rest)->Path(),
                       " is active");
        }
        return std::nullopt;
    }
    if (cmd == "wait-active" || cmd == "wait-inactive") {
        // For work done away from the frame (a review's judging): frames run until the view is
        // (or is no longer) active, for at most kLongestWait of the wall clock.
        if (auto e = needOne("PATH")) {
            return e;
        }
        const bool wanted = cmd == "wait-active";
        const auto until = std::chrono::steady_clock::now() + kLongestWait;
        // The view is tested before a frame is run, so a condition that already holds costs no
        // frame.
        while (harness_.IsActive(rest) != wanted) {
            // An application that asks to quit ends the wait as a failure too, instead of using up
            // the remaining time.
            if (std::chrono::steady_clock::now() > until || harness_.QuitRequested()) {
                return Str(cmd, " ", rest, ": still ", wanted ? "not active" : "active", " after ",
                           kLongestWait.count(), " s");
            }
            harness_.Frames(1);
        }
        return std::nullopt;
    }
    if (cmd == "expect-text") {
        // Here the path is a single word, because the expected text follows it: "expect-text
        // UIGame/Title Your turn" compares the view at "UIGame/Title" with "Your turn". A path
        // holding blanks would be cut at the first one.
        std::string_view path = Word(rest);
        if (path.empty()) {
            return std::string("expect-text: PATH missing");
        }
        auto text = harness_.Text(path);
        if (!text) {
            return Str("expect-text ", path, ": no text view there");
        }
        // The comparison is exact, but `rest` has lost its outer blanks, so a text that begins or
        // ends with a blank cannot match. With nothing after the path, the view's text has to be
        // empty.
        if (*text != rest) {
            return Str("expect-text ", path, ": the text is '", *text, "', not '", rest, "'");
        }
        return std::nullopt;
    }
    if (cmd == "expect-log") {
        if (auto e = needOne("TEXT")) {
            return e;
        }
        if (!harness_.LogContains(rest)) {
            return Str("expect-log: no log line holds '", rest, "'");
        }
        return std::nullopt;
    }
    if (cmd == "screenshot") {
        if (auto e = needOne("FILE")) {
            return e;
        }
        std::filesystem::path file{std::string(rest)};
        // An absolute file is used as given, whatever the screenshot directory is.
        if (file.is_relative() && !shotsDir_.empty()) {
            file = shotsDir_ / file;
        }
        if (!harness_.Screenshot(file)) {
            return Str("screenshot: ", harness_.LastError());
        }
        return std::nullopt;
    }
    if (cmd == "quit") {
        quit = true;
        return std::nullopt;
    }
    return Str("unknown command '", cmd, "'");
}

int ScriptRunner::Run(std::istream& script, std::ostream& errors) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        // Fresh for each line, as RunLine only ever sets it to true.
        bool quit = false;
        if (auto failure = RunLine(line, quit)) {
            errors << "script line " << number << ": " << *failure << '\n';
            return 1;
        }
        if (quit) {
            break;
        }
        // Tested after the line has passed. An application that quits by itself is no failure: the
        // remaining lines are skipped and the answer is still 0.
        if (harness_.QuitRequested()) {
            engine::Log::Info(engine::Str("script: the application quit at line ", number));
            break;
        }
    }
    return 0;
}

}  // namespace noughts::app
