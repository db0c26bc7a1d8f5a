// The Utils helpers that reach the platform: files on disk and the installed applications.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "engine/services/Utils.h"

namespace noughts::engine {
namespace {

// Writes every byte of `content` to `fd`, through short writes and interruptions.
bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        content.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

bool Utils::CreateFolder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log::Error(Str("CreateFolder ", folder, ": ", ec.message()));
    }
    return std::filesystem::is_directory(folder, ec);
}

bool Utils::CreateFile(const std::string& filePath, std::string_view content) {
    Log::Info(Str("CreateFile file path = ", filePath));
    const std::string::size_type slash = filePath.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : filePath.substr(0, slash);
    Log::Info(Str("CreateFile folder = ", folder));
    if (!folder.empty() && !std::filesystem::is_directory(folder) && !CreateFolder(folder)) {
        return false;
    }
    // The temporary file sits in the same folder, so the rename stays on one file system and
    // replaces the old file in one step. mkstemp makes a name no one else has.
    std::string temp = filePath + ".part-XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        Log::Error(
            Str("CreateFile ", filePath, ": cannot make a temporary file: ", std::strerror(errno)));
        return false;
    }
    temp = name.data();
    // Flushed before the rename: after a crash the name holds either the old file or all of the
    // new one, never a file whose blocks never reached the disk.
    const bool written = WriteAll(fd, content) && ::fsync(fd) == 0;
    const int writeErr = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        Log::Error(Str("CreateFile ", filePath,
                       ": cannot write: ", std::strerror(written ? errno : writeErr)));
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), filePath.c_str()) != 0) {
        Log::Error(Str("CreateFile ", filePath,
                       ": cannot move the file into place: ", std::strerror(errno)));
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool Utils::isFileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

bool Utils::IsPackageInstalled(std::string_view packageName) {
    const std::vector<std::string>& installed = Device::InstalledPackages();
    return std::find(installed.begin(), installed.end(), packageName) != installed.end();
}

}  // namespace noughts::engine
