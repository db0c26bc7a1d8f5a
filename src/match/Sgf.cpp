/*
 * Turns a match into SGF text and back. Reading goes in three stages: a scanner cuts the main line
 * into nodes of properties, the root node gives the board, run and names, and then the moves are
 * played one by one on a fresh DataBoard, which tells a taken cell and the end of the match. Each
 * stage hands back either its result or a line saying why not, and the first such line ends the
 * read. The opener and the winner come from the replay, not from the record's own result. Writing
 * makes no checks: it puts the fields of the SgfGame out as they stand.
 */
#include "match/Sgf.h"

#include <cctype>
#include <optional>
#include <utility>

#include "engine/services/Log.h"
#include "match/DataBoard.h"
#include "match/DataLevel.h"
#include "match/Define.h"
#include "match/MoveList.h"

namespace noughts::inline match {

using engine::Str;

namespace {

// A player's name as the record keeps it; a longer one is cut.
constexpr size_t kMaxNameBytes = 64;

// A bare ']' would close the value early and a bare '\' would swallow the character after it, so
// both get a '\' in front: "a]b" is written as "a\]b". ReadValue takes the mark off again.
std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == ']' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out;
}

// Column letter first, then row letter, both counted from 'a' at the top left. Cell 17 on a board
// of 15 has column 17 % 15 = 2 and row 17 / 15 = 1, so it is "cb". One lower-case letter for each
// holds up to a side of 26.
std::string SgfPoint(int32_t cell, int32_t size) {
    return {static_cast<char>('a' + cell % size), static_cast<char>('a' + cell / size)};
}

// An identifier with its bracketed values in order: AB[aa][bb] has two. ReadNode stores a property
// after reading at least one value, though that value may be an empty string.
struct Property {
    std::string ident;
    std::vector<std::string> values;
};
using Node = std::vector<Property>;

// Reads the main line of the first game tree into its nodes: at each branch the first
// variation, the others skipped. Not recursive, so no depth of nesting can exhaust the stack.
class MainLine {
public:
    // Keeps a view, not a copy: the text must outlive the reader.
    explicit MainLine(std::string_view text) : text_(text) {}

    // Each open tree has a counter in branchesTaken of the variations met in it so far. In
    // "(;B[aa](;W[bb])(;W[cc]))" the first inner '(' finds 0 and is entered, the second finds 1
    // and is skipped, so the nodes are B[aa] and W[bb]. The loop ends when the outermost tree
    // closes; text after it is not looked at.
    std::variant<std::vector<Node>, std::string> Read() {
        SkipSpace();
        if (AtEnd() || text_[pos_] != '(') {
            return std::string("not an SGF record (it does not start with a game tree)");
        }
        ++pos_;
        std::vector<int> branchesTaken{0};
        std::vector<Node> nodes;
        while (!branchesTaken.empty()) {
            SkipSpace();
            if (AtEnd()) {
                return Unfinished();
            }
            const char c = text_[pos_];
            if (c == ';') {
                // By now the first variation's nodes are already in the list, so a node taken here
                // would be strung on after them as if it continued that line.
                if (branchesTaken.back() != 0) {
                    return std::string("a node follows the variations of its own branch");
                }
                ++pos_;
                Node node;
                if (std::optional<std::string> why = ReadNode(node)) {
                    return *why;
                }
                nodes.push_back(std::move(node));
            } else if (c == '(') {
                // The first node in the list is read as the root with the board's settings, so it
                // has to come before any branch.
                if (nodes.empty()) {
                    return std::string("a variation comes before the first node");
                }
                // The increment both asks whether this is the first variation and records it. An
                // entered variation has its '(' consumed here, while SkipTree must still find the
                // '(' at pos_.
                if (branchesTaken.back()++ == 0) {
                    ++pos_;
                    branchesTaken.push_back(0);
                } else if (!SkipTree()) {
                    return Unfinished();
                }
            } else if (c == ')') {
                // SkipTree consumes the ')' of what it skips, so this one closes the innermost
                // tree that was entered.
                ++pos_;
                branchesTaken.pop_back();
            } else {
                return Str("unexpected '", std::string(1, c), "' at byte ", pos_);
            }
        }
        // Reached by "()". ReadSgf takes nodes.front() without asking, so an empty list must not
        // get out.
        if (nodes.empty()) {
            return std::string("the game tree holds no node");
        }
        return nodes;
    }

private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    void SkipSpace() {
        // The cast matters: isspace is undefined for a negative char, which a byte of UTF-8 text
        // can be.
        while (!AtEnd() && std::isspace(static_cast<unsigned char>(text_[pos_]))) {
            ++pos_;
        }
    }
    static std::string Unfinished() {
        return "the record stops in the middle (a game tree or a value is not closed)";
    }

    // Past the closing ']' of the value that starts at pos_ ('['); false when it never closes.
    bool ReadValue(std::string* out) {
        ++pos_;
        while (!AtEnd()) {
            char c = text_[pos_++];
            if (c == ']') {
                return true;
            }
            // The character after a '\' is taken as it is, so "\]" puts a ']' in the value instead
            // of ending it.
            if (c == '\\') {
                if (AtEnd()) {
                    return false;
                }
                c = text_[pos_++];
                if (c == '\n' || c == '\r') {
                    continue;  // a soft line break
                }
            }
            // SkipTree passes null, to step over a value without keeping it.
            if (out != nullptr) {
                *out += c;
            }
        }
        return false;
    }

    // Properties until the next node, variation or the end of the tree.
    std::optional<std::string> ReadNode(Node& node) {
        // Stops at ';', '(' or ')' without consuming it, since Read decides by that character what
        // comes next.
        for (;;) {
            SkipSpace();
            if (AtEnd()) {
                return Unfinished();
            }
            const char c = text_[pos_];
            if (c == ';' || c == '(' || c == ')') {
                return std::nullopt;
            }
            if (!std::isalpha(static_cast<unsigned char>(c))) {
                return Str("unexpected '", std::string(1, c), "' at byte ", pos_);
            }
            Property property;
            while (!AtEnd() && std::isalpha(static_cast<unsigned char>(text_[pos_]))) {
                // Old records write identifiers with lower-case letters in between ("SiZe").
                if (std::isupper(static_cast<unsigned char>(text_[pos_]))) {
                    property.ident += text_[pos_];
                }
                ++pos_;
            }
            SkipSpace();
            // An identifier of lower-case letters alone leaves nothing after the filter and is
            // refused here. Running out of text is told apart from a missing '[', so that a
            // cut-off file gets its own message.
            if (property.ident.empty() || AtEnd() || text_[pos_] != '[') {
                return AtEnd() ? Unfinished() : Str("a property without a value at byte ", pos_);
            }
            while (!AtEnd() && text_[pos_] == '[') {
                std::string value;
                if (!ReadValue(&value)) {
                    return Unfinished();
                }
                property.values.push_back(std::move(value));
                SkipSpace();
            }
            node.push_back(std::move(property));
        }
    }

    // Past the variation that starts at pos_ ('('); false when it never closes.
    bool SkipTree() {
        // pos_ stands on the '(' of the variation, so depth is 1 after the first step and returns
        // to 0 at its matching ')', with pos_ just past it.
        int depth = 0;
        while (!AtEnd()) {
            const char c = text_[pos_];
            // Values are stepped over whole, because a bracket in a comment, as in C[:)], must not
            // count towards the depth.
            if (c == '[') {
                if (!ReadValue(nullptr)) {
                    return false;
                }
                continue;
            }
            ++pos_;
            if (c == '(') {
                ++depth;
            } else if (c == ')' && --depth == 0) {
                return true;
            }
        }
        return false;
    }

    std::string_view text_;
    size_t pos_ = 0;
};

// The first match wins when a property is repeated. The pointer leads into the node and lasts as
// long as the node is left unchanged.
const Property* Find(const Node& node, std::string_view ident) {
    for (const Property& p : node) {
        if (p.ident == ident) {
            return &p;
        }
    }
    return nullptr;
}

// One to three plain digits, so the sum stays at 999 or less and cannot overflow. A sign, a space
// or an empty text gives nothing.
std::optional<int32_t> SmallNumber(std::string_view text) {
    if (text.empty() || text.size() > 3) {
        return std::nullopt;
    }
    int32_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        n = n * 10 + (c - '0');
    }
    return n;
}

// Control characters become spaces, so a line break in a record cannot split the name. The
// unsigned cast keeps UTF-8 bytes from 0x80 up out of that test.
std::string Name(const Property* p, std::string fallback) {
    if (p == nullptr || p->values.empty() || p->values[0].empty()) {
        return fallback;
    }
    std::string name = p->values[0].substr(0, kMaxNameBytes);
    for (char& c : name) {
        if (static_cast<unsigned char>(c) < 0x20) {
            c = ' ';
        }
    }
    return name;
}

// The setting of the root node, or why it is not one we play.
std::variant<SgfGame, std::string> Setting(const Node& root) {
    SgfGame game;
    // A record without GM is let through; a GM with another value is refused.
    if (const Property* gm = Find(root, "GM");
        gm != nullptr && !gm->values.empty() && gm->values[0] != "4") {
        return Str("a record of another game (GM[", gm->values[0], "]), not of five in a row");
    }
    const Property* sz = Find(root, "SZ");
    if (sz != nullptr && !sz->values.empty()) {
        const std::string& value = sz->values[0];
        const size_t colon = value.find(':');
        std::optional<int32_t> side = SmallNumber(value.substr(0, colon));
        // Without a colon the whole value is the side. "15:15" gives 15 twice and passes, and
        // "15:x" differs and is refused as not square. "x:y" gives nothing twice, which compares
        // equal, and falls to the next check.
        if (colon != std::string::npos && SmallNumber(value.substr(colon + 1)) != side) {
            return Str("a board of ", value, ", which is not square");
        }
        if (!side) {
            return Str("SZ[", value, "] is not a board size");
        }
        game.size = *side;
    }
    if (const Property* rl = Find(root, "RL"); rl != nullptr && !rl->values.empty()) {
        std::optional<int32_t> link = SmallNumber(rl->values[0]);
        if (!link) {
            return Str("RL[", rl->values[0], "] is not a run length");
        }
        game.link = *link;
    }
    // SmallNumber lets through sizes such as 0 or 999, so the level has the last word. A missing
    // SZ or RL leaves the defaults of 15 and 5, which are checked here too.
    if (!DataLevel(game.size, game.link).IsPlayable()) {
        return Str("a board of ", game.size, "x", game.size, " with a run of ", game.link,
                   ", which the game does not play");
    }
    game.playerX = Name(Find(root, "PB"), "X");
    game.playerO = Name(Find(root, "PW"), "O");
    return game;
}

}  // namespace

// The cells in moves must lie on the board, as SgfPoint makes letters of whatever it gets. RE is
// left out of an unfinished match, and a finished one without a winner is written as the draw
// RE[0].
std::string WriteSgf(const SgfGame& game) {
    std::string out = Str("(;FF[4]GM[4]CA[UTF-8]AP[noughts]SZ[", game.size, "]RL[", game.link,
                          "]PB[", Escaped(game.playerX), "]PW[", Escaped(game.playerO), "]");
    if (game.finished) {
        out += game.winSide == Define::Pieces::X   ? "RE[B+]"
               : game.winSide == Define::Pieces::O ? "RE[W+]"
                                                   : "RE[0]";
    }
    for (size_t i = 0; i < game.moves.size(); ++i) {
        out += SideOfMove(i, game.opener) == Define::Pieces::X ? ";B[" : ";W[";
        out += SgfPoint(game.moves[i], game.size);
        out += ']';
        // Breaks the line after moves 10, 20 and so on; the reader skips white space between
        // nodes.
        if (i % 10 == 9) {
            out += '\n';
        }
    }
    out += ")\n";
    return out;
}

std::variant<SgfGame, std::string> ReadSgf(std::string_view text) {
    if (text.size() > kMaxSgfBytes) {
        return Str("the file is ", text.size(), " bytes, more than the ", kMaxSgfBytes,
                   " a game record may have");
    }
    auto read = MainLine(text).Read();
    if (auto* why = std::get_if<std::string>(&read)) {
        return *why;
    }
    const std::vector<Node>& nodes = std::get<std::vector<Node>>(read);
    auto setting = Setting(nodes.front());
    if (auto* why = std::get_if<std::string>(&setting)) {
        return *why;
    }
    SgfGame game = std::get<SgfGame>(setting);
    DataBoard board;
    board.StartGame(DataLevel(game.size, game.link));
    int32_t lastSide = 0;
    // The root is walked as well, so a move or a set-up stone written there is treated like one in
    // a later node.
    for (const Node& node : nodes) {
        for (const Property& p : node) {
            if (p.ident == "AB" || p.ident == "AW" || p.ident == "AE") {
                return Str("set-up stones (", p.ident, ") are not moves the game can replay");
            }
            if (p.ident != "B" && p.ident != "W") {
                continue;  // comments, times, anything else
            }
            const size_t number = game.moves.size() + 1;
            const int32_t side = p.ident == "B" ? Define::Pieces::X : Define::Pieces::O;
            const std::string value = p.values.empty() ? std::string() : p.values[0];
            if (value.empty() || value == "tt") {
                return Str("move ", number, " is a pass, which the game does not have");
            }
            // "hc" is column 7 and row 2, which on a board of 15 is cell 2 * 15 + 7 = 37. A single
            // letter gets row -1, and capitals come out negative, so both fail the range check
            // below.
            const int32_t col = value[0] - 'a';
            const int32_t row = value.size() > 1 ? value[1] - 'a' : -1;
            if (value.size() != 2 || col < 0 || col >= game.size || row < 0 || row >= game.size) {
                return Str("move ", number, " (", p.ident, "[", value.substr(0, 8),
                           "]) is off the ", game.size, "x", game.size, " board");
            }
            const int32_t cell = row * game.size + col;
            // lastSide is 0 until a move has been played, so either colour may open; from then on
            // the sides must alternate.
            if (side == lastSide) {
                return Str("move ", number, " is ", p.ident == "B" ? "black's" : "white's",
                           " second move in a row");
            }
            // Asked before the cell is looked at, so a move after the end is reported as that even
            // when its cell is taken too.
            if (board.isEnd) {
                return Str("move ", number, " (", CellName(cell, game.size),
                           ") comes after the end of the match");
            }
            if (!board.IsCellEmpty(cell)) {
                return Str("move ", number, " (", CellName(cell, game.size),
                           ") is on a cell already taken");
            }
            // With no moves at all the opener keeps the default of SgfGame.
            if (lastSide == 0) {
                game.opener = side;
            }
            board.PlayStep(side, cell);
            game.moves.push_back(cell);
            lastSide = side;
        }
    }
    // An RE in the record is passed over: a match that was resigned, for one, reads as not
    // finished.
    game.finished = board.isEnd;
    game.winSide = board.winSide;
    return game;
}

}  // namespace noughts::match
