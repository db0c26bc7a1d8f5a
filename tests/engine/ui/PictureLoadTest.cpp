/*
 * Runs the picture jobs that work away from the main loop and checks both outcomes: a picture of
 * the right size, or no picture and an error text. Await turns each job back into a plain result,
 * so the tests read in sequence.
 */
#include "engine/ui/PictureLoad.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "TempDir.h"
#include "TestPictures.h"

namespace noughts::engine {
namespace {

// Polls until the job is done, for 20 seconds at most, so a stuck job fails the test instead of
// hanging it. The result is a reference obtained from the job, so callers that pass a temporary
// copy it in the same statement.
template <typename T>
T& Await(const std::shared_ptr<OffLoop<T>>& job) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!job->done() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(job->done());
    return job->value();
}

TEST(PictureLoadTest, DecodesAwayFromTheLoopOnlyWhatPassesItsBounds) {
    PictureLoad good = Await(DecodePictureOffLoop(noughts::testing::PngBytes(30, 20)));
    ASSERT_TRUE(good.picture) << good.error;
    EXPECT_EQ(good.picture->width(), 30);
    EXPECT_EQ(good.picture->height(), 20);
    EXPECT_EQ(good.error, "");

    // At four bytes a pixel, 30000 by 30000 would take 3.6 GB.
    PictureLoad bomb = Await(DecodePictureOffLoop(noughts::testing::PngClaiming(30000, 30000)));
    EXPECT_FALSE(bomb.picture);
    EXPECT_EQ(bomb.error, "too large: 30000×30000");

    PictureLoad broken = Await(DecodePictureOffLoop(noughts::testing::PngWithBrokenData()));
    EXPECT_FALSE(broken.picture);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest free.
    EXPECT_EQ(broken.error.rfind("does not decode", 0), 0u) << broken.error;

    EXPECT_EQ(Await(ProvePictureOffLoop(noughts::testing::PngBytes(4, 4))), "");
}

// A file is read by its path, whatever characters the folder's name holds: an address made
// from it would have to escape them.
TEST(PictureLoadTest, ReadsAFileByItsPathInAnyFolder) {
    const noughts::testing::TempDir dir;
    const auto folder = dir / "my data #1 100%";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "0123456789abcdef0123456789abcdef").string();
    // The unnamed stream closes at the end of this statement, so the bytes are written out before
    // the job opens the file.
    std::ofstream(path, std::ios::binary) << noughts::testing::PngBytes(12, 9);
    PictureLoad load = Await(LoadPictureFileOffLoop(path));
    ASSERT_TRUE(load.picture) << load.error;
    EXPECT_EQ(load.picture->width(), 12);
    EXPECT_EQ(Await(LoadPictureFileOffLoop((folder / "missing").string())).error,
              "cannot read the file");
}

}  // namespace
}  // namespace noughts::engine
