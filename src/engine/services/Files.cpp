#include "engine/services/Files.h"

#include <cstdlib>
#include <system_error>

namespace noughts::engine {

namespace {
std::filesystem::path gDataDir;
}

std::filesystem::path Files::DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "noughts";
    }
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

}  // namespace noughts::engine
