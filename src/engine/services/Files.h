#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace noughts::engine {

// The application's persistent data directory: `--data-dir DIR`, else $XDG_DATA_HOME/noughts,
// else ~/.local/share/noughts.
class Files {
public:
    // Chooses the directory (an empty override means the default) and creates it when missing.
    // Answers the error text when it cannot be created; the directory is still recorded.
    static std::optional<std::string> SetDataDir(const std::filesystem::path& override);
    static const std::filesystem::path& DataDir();
    static std::filesystem::path DefaultDataDir();
};

}  // namespace noughts::engine
