#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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

    static constexpr std::string_view kLockFileName = "noughts.lock";

    // Claims DataDir() for this process: an exclusive lock on kLockFileName in it, so that two
    // games never write one store. The lock lasts until UnlockDataDir or the end of the process,
    // however it ends (the kernel drops it). Calling it again for the same directory keeps the
    // lock; for another directory the old one is released first. Answers the error text when
    // another process holds the directory or the lock file cannot be made.
    static std::optional<std::string> LockDataDir();
    // Gives up this process's hold. A forked child sharing the parent's lock closes only its own
    // copy, so the parent keeps the directory.
    static void UnlockDataDir();
};

}  // namespace noughts::engine
