#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace noughts::engine {

// What the settings store does with its file apart from SQLite: tell one file from another and
// write a whole store into a new file.

// Device and inode of the file at `path`.
using FileIdentity = std::pair<uint64_t, uint64_t>;

struct FileLookup {
    std::optional<FileIdentity> identity;  // empty when nothing is there, or it cannot be told
    bool missing = false;                  // nothing is at the path (or a folder on it is gone)
};
FileLookup LookUpFile(const std::filesystem::path& path);

// Writes `rows` as a complete settings store (table prefs(key, value)) into a new file at `path`,
// in one synchronous transaction. Answers the failure, empty on success;
// on failure nothing of the new file is left behind.
std::string WriteStoreFile(const std::filesystem::path& path,
                           const std::map<std::string, std::string, std::less<>>& rows);

// Flushes the entries of `folder` (a file made or renamed there) to the disk.
void SyncFolder(const std::filesystem::path& folder);

}  // namespace noughts::engine
