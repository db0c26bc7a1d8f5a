#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <variant>

#include "ai/master/MasterHint.h"
#include "match/MatchReview.h"
#include "match/Sgf.h"

namespace noughts::app {

// The game record in the file at `path`, read at most kMaxSgfBytes (and one more, to tell a
// longer file), or one line saying why it cannot be reviewed.
std::variant<SgfGame, std::string> ReadSgfFile(const std::filesystem::path& path);

std::string FormatReviewText(const SgfGame& game, const MatchReview& review);
std::string FormatReviewJson(const SgfGame& game, const MatchReview& review);

// `noughts review`: the review of the record at `path` on `out`, or one line on `err`; the exit
// code (0, or 2 for a record that cannot be reviewed).
int RunReview(const std::filesystem::path& path, bool json, std::ostream& out, std::ostream& err,
              uint64_t maxNodes = match::kReviewNodes);

}  // namespace noughts::app
