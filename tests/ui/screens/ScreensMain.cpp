// The screens' test executable: GoogleTest's main, with one helper mode before it. Started with
// kProgressChildDirVariable set, it is the process the kill test plays in and then kills, and
// runs no tests.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ProgressChild.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (const char* dir = std::getenv(noughts::testing::kProgressChildDirVariable)) {
        return noughts::testing::RunProgressChild(dir);
    }
    return RUN_ALL_TESTS();
}
