#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace noughts::engine {

// The data directory in the browser: the browser's IndexedDB mounted at a directory of the
// page's file system (IDBFS). Read in once before the game starts; written back after every
// commit of the settings store and whenever the page is hidden or left. A browser without the
// storage (or one that refuses it) still plays, from the defaults, keeping nothing.
//
// One store, however many tabs: one tab plays and holds the store (a Web Lock); every other tab
// says "The game is open in another tab" with a button that takes over. The tab that gives the
// game up writes back what it has before it lets go, and writes nothing after: no tab's save is
// ever overwritten by an older copy.
class WebStorage {
public:
    // Mounts the storage at `dir` and starts reading it in; once Ready(), the files are there.
    static void Mount(const std::filesystem::path& dir);
    static bool Ready();
    // This tab gave the store to another tab: the game here stops for good.
    static bool Released();
    // Why reading or the last write-back failed, once per failure; nothing otherwise.
    static std::optional<std::string> TakeProblem();
    // Writes the directory back to the browser's storage (after the write under way, if any).
    static void Save();
};

}  // namespace noughts::engine
