/*
 * Reads a game record, has it judged move by move and writes the result as text or JSON. RunReview
 * drives the path: a record that cannot be read ends in one error line and code 2, otherwise the
 * game goes through ReviewMatch and one of the two formatters. The formatters only build strings
 * from the game and its review; RunReview does the writing.
 */
#include "app/tools/Review.h"

#include <cmath>
#include <ostream>

#include <nlohmann/json.hpp>

#include "data/GameFiles.h"
#include "engine/services/Log.h"
#include "match/Define.h"
#include "match/MoveList.h"

namespace noughts::app {

using engine::Str;

namespace {

// Any value other than O reads as X, so callers must deal with a draw's 0 first, as ResultText and
// the JSON result do.
std::string SideName(int32_t side) {
    return side == Define::Pieces::O ? "O" : "X";
}

std::string ResultText(const SgfGame& game) {
    // This test comes first because winSide is taken as a result only for a finished game, where 0
    // means a draw.
    if (!game.finished) {
        return "not finished";
    }
    return game.winSide == 0 ? std::string("a draw") : Str(SideName(game.winSide), " won");
}

}  // namespace

std::variant<SgfGame, std::string> ReadSgfFile(const std::filesystem::path& path) {
    return GameFiles::Read(path);
}

std::string FormatReviewText(const SgfGame& game, const MatchReview& review) {
    std::string out = Str(game.size, "x", game.size, ", ", game.link, " in a row: X ", game.playerX,
                          " against O ", game.playerO, "; ", ResultText(game), "\n");
    out += Str("Moves: ", MoveListText(game.moves, game.size, game.opener), "\n");
    for (const ReviewedMove& m : review.moves) {
        out += Str(m.number, ". ", SideName(m.side), " ", m.name, ": ", ToString(m.standing));
        // A negative cell stands for no suggestion, and the line then ends after the standing.
        if (m.bestCell >= 0) {
            out += Str(" (best ", CellName(m.bestCell, game.size), ", ",
                       ai::HintText(m.bestReason, game.link), ")");
        }
        out += "\n";
    }
    if (review.turning) {
        out += Str("Turning point: move ", review.turning->move, "\n");
    }
    out += review.summary + "\n";
    return out;
}

std::string FormatReviewJson(const SgfGame& game, const MatchReview& review) {
    nlohmann::ordered_json moves = nlohmann::ordered_json::array();
    for (const ReviewedMove& m : review.moves) {
        // Each inner pair starts with a string, so nlohmann reads the whole list as an object
        // rather than an array, and the ordered type keeps the keys in the order written here.
        moves.push_back({{"number", m.number},
                         {"side", SideName(m.side)},
                         {"cell", m.name},
                         {"standing", ToString(m.standing)},
                         {"graph", std::round(m.graph * 1000.0f) / 1000.0f},
                         {"best", CellName(m.bestCell, game.size)},
                         {"reason", ai::HintText(m.bestReason, game.link)}});
    }
    // Stays null when the review has no turning point, so the "turningPoint" key is present either
    // way.
    nlohmann::ordered_json turning = nullptr;
    if (review.turning) {
        turning = {{"move", review.turning->move},
                   {"missedWin", review.turning->missedWin},
                   {"holding", CellName(review.turning->holdingCell, game.size)},
                   {"reason", ai::HintText(review.turning->reason, game.link)}};
    }
    // The result is the bare letter "X" or "O" for a win, where the text form says "X won".
    nlohmann::ordered_json j = {{"size", game.size},
                                {"link", game.link},
                                {"playerX", game.playerX},
                                {"playerO", game.playerO},
                                {"result", !game.finished      ? "unfinished"
                                           : game.winSide == 0 ? "draw"
                                                               : SideName(game.winSide)},
                                {"moves", moves},
                                {"turningPoint", turning},
                                {"summary", review.summary}};
    // dump() without an indent gives a single line with no line end; RunReview adds the newline.
    return j.dump();
}

int RunReview(const std::filesystem::path& path, bool json, std::ostream& out, std::ostream& err,
              uint64_t maxNodes) {
    auto read = ReadSgfFile(path);
    // Once the string alternative has returned here, the std::get below cannot throw.
    if (auto* why = std::get_if<std::string>(&read)) {
        err << "noughts review: " << path.string() << ": " << *why << '\n';
        return 2;
    }
    const SgfGame& game = std::get<SgfGame>(read);
    const MatchReview review = ReviewMatch(game.size, game.link, game.opener, game.moves, maxNodes);
    out << (json ? FormatReviewJson(game, review) + "\n" : FormatReviewText(game, review));
    return 0;
}

}  // namespace noughts::app
