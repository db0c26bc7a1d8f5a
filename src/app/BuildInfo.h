#pragma once

// What this executable was built as: filled in by the build (BuildInfo.cpp is generated from
// BuildInfo.cpp.in each build, so the revision follows the checkout without a new configure).
namespace noughts::app {
struct BuildInfo {
    static const char* const kVersion;   // the project's version
    static const char* const kRevision;  // the source revision, "unknown" outside a checkout
    // The desktop's name for the game: its menu entry, its icons and its window's class.
    static const char* const kAppId;
};
}  // namespace noughts::app
