/*
 * Chooses and creates the process's data directory and guards it with an flock on a file inside.
 * The directory and the lock are separate file-level state: DataDir falls back to the default on
 * first use, and LockDataDir locks whatever DataDir answers then. Changing the directory does not
 * move a lock already held; that takes another LockDataDir call.
 */
#include "engine/services/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace noughts::engine {

namespace {
std::filesystem::path gDataDir;

struct DirLock {
    int fd = -1;
    std::filesystem::path dir;
};
// While fd is -1 no lock is held; otherwise dir names the directory that fd locks.
DirLock gLock;
}  // namespace

std::filesystem::path Files::DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "noughts";
    }
    // An empty variable counts as unset. With neither variable the result is
    // ./.local/share/noughts, relative to the working directory.
    const char* home = std::getenv("HOME");
    std::filesystem::path base = home != nullptr && *home != '\0' ? home : ".";
    return base / ".local" / "share" / "noughts";
}

std::optional<std::string> Files::SetDataDir(const std::filesystem::path& override) {
    gDataDir = override.empty() ? DefaultDataDir() : override;
    std::error_code ec;
    std::filesystem::create_directories(gDataDir, ec);
    if (ec || !std::filesystem::is_directory(gDataDir)) {
        return "cannot create the data directory " + gDataDir.string() + ": " +
               (ec ? ec.message() : "not a directory");
    }
    return std::nullopt;
}

const std::filesystem::path& Files::DataDir() {
    if (gDataDir.empty()) {
        SetDataDir({});
    }
    return gDataDir;
}

std::optional<std::string> Files::LockDataDir() {
    const std::filesystem::path& dir = DataDir();
    // Returning early avoids releasing and retaking the lock, a gap in which another process could
    // claim the directory.
    if (gLock.fd >= 0 && gLock.dir == dir) {
        return std::nullopt;
    }
    UnlockDataDir();
    const std::filesystem::path file = dir / kLockFileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return "cannot create the lock file " + file.string() + ": " + std::strerror(errno);
    }
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting for the other
    // process to end.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close may overwrite errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            return "another game uses the data directory " + dir.string();
        }
        return "cannot lock " + file.string() + ": " + std::strerror(err);
    }
    gLock = {fd, dir};
    return std::nullopt;
}

void Files::UnlockDataDir() {
    if (gLock.fd >= 0) {
        // Closing, not LOCK_UN: an unlock would also release a copy a forked process shares.
        ::close(gLock.fd);
    }
    gLock = {};
}

}  // namespace noughts::engine
