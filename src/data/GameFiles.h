#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "match/Sgf.h"

namespace noughts::inline data {

// Game records on disk: the data directory's `games/` folder, where matches are exported as SGF
// files, and the reading of a record from any file a player names.
class GameFiles {
public:
    static constexpr const char* kFolder = "games";

    // `games/` in the data directory.
    static std::filesystem::path Folder();
    // Writes `game` to a new file in Folder() named after `stamp` (a UTC time as
    // DataMatches::UtcNow gives it: "noughts-2026-12-26-015200.sgf", "-2" and on when that name
    // is taken), whole or not at all (written beside it, then renamed). Answers the file, or one
    // line saying why it could not be written.
    static std::variant<std::filesystem::path, std::string> Export(const SgfGame& game,
                                                                   const std::string& stamp);
    // The .sgf files of Folder(), newest name first; empty when there is none or no folder.
    static std::vector<std::filesystem::path> List();
    // The record in the file at `path`, read at most kMaxSgfBytes (and one more, to tell a longer
    // file), or one line saying why it cannot be reviewed.
    static std::variant<SgfGame, std::string> Read(const std::filesystem::path& path);
};

}  // namespace noughts::data
