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
    // The name Export gives a record first for `stamp` ("noughts-2026-12-26-015200.sgf"); the
    // browser build offers its download under it.
    static std::string FileName(const std::string& stamp);
    // The .sgf files of Folder(), newest first (by the time last written, then by name); empty
    // when there is none or no folder. Only plain files count: a link, even to a record, is left
    // out, so nothing the list offers lies outside the folder.
    static std::vector<std::filesystem::path> List();
    // The record in the plain file `name` of Folder(), as Read gives it. A name that is not one
    // file's name there ("", ".", "..", anything with a separator), or a file that is a link or
    // no plain file, is refused: no text from disk can lead the game outside the folder.
    static std::variant<SgfGame, std::string> ReadListed(const std::string& name);
    // The record in the file at `path`, read at most kMaxSgfBytes (and one more, to tell a longer
    // file), or one line saying why it cannot be reviewed.
    static std::variant<SgfGame, std::string> Read(const std::filesystem::path& path);
};

}  // namespace noughts::data
