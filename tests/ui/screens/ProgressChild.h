#pragma once

namespace noughts::testing {

// Set in the environment of the process Progress.SurvivesAKill starts from this executable: the
// data directory that process plays in. While it is set, the executable's main runs
// RunProgressChild instead of the tests.
inline constexpr const char* kProgressChildDirVariable = "NOUGHTS_SCREENS_CHILD_DATA_DIR";

// The other side of the kill test: wins level 1 three times on `dataDir`, leaves a marker file
// there and waits to be killed. Answers 1 at once, with the failure printed, when a step fails.
int RunProgressChild(const char* dataDir);

}  // namespace noughts::testing
