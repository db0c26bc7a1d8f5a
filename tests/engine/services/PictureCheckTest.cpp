/*
 * Feeds pictures that are whole, broken or too large to the check, once as bytes in memory and
 * once as a file, and expects the same refusal text from both. An empty refusal means the picture
 * passes. The bytes come from the JPEG builder here and from the PNG helpers, some of which only
 * claim a size, so huge dimensions cost no memory. A last test reads the declared size by itself.
 */
#include "engine/services/PictureCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "CaseNames.h"
#include "TempDir.h"
#include "TestPictures.h"

namespace noughts::engine {
namespace {

// A JPEG's markers up to its frame header, then its end: enough for the check, which decodes
// nothing.
std::string Jpeg(int w, int h, bool withEnd = true) {
    std::string b = "\xff\xd8";
    // The segment length 4 counts its own two bytes, leaving two of payload. The explicit 6 keeps
    // the NULs, which would otherwise end the string.
    b += std::string("\xff\xe0\x00\x04\x00\x00", 6);  // an application segment to step over
    // The frame header's length is 11: two for itself, one for the precision, four for the sides,
    // and the four appended after them.
    b += std::string("\xff\xc0\x00\x0b\x08", 5);
    // Height comes before width, high byte first: 480 is 01 E0 and 640 is 02 80. Two bytes hold at
    // most 65535, so larger sides cannot be expressed.
    b += static_cast<char>(h >> 8);
    b += static_cast<char>(h & 0xff);
    b += static_cast<char>(w >> 8);
    b += static_cast<char>(w & 0xff);
    b += std::string("\x01\x01\x11\x00", 4);
    if (withEnd) {
        b += "\xff\xd9";
    }
    return b;
}

struct CheckCase {
    const char* name;
    // Made when the case runs: drawing the large pictures costs each start of the test program.
    std::string (*bytes)();
    std::string refusal;  // empty: it passes
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

using noughts::testing::PngBytes;
using noughts::testing::PngClaiming;

class PictureCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(PictureCheckTest, RefusesWhatIsNotAWholeBoundedPicture) {
    const CheckCase& c = GetParam();
    const std::string bytes = c.bytes();
    EXPECT_EQ(PictureRefusal(bytes), c.refusal);
    // The file check reads only the head and the tail, and agrees.
    const noughts::testing::TempDir dir;
    const std::string path = (dir / "picture").string();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the check opens it.
    std::ofstream(path, std::ios::binary) << bytes;
    EXPECT_EQ(PictureFileRefusal(path), bytes.empty() ? "empty body" : c.refusal);
}

// The cases sit close to each bound. A side of 4096 passes and 4097 does not; 4000×4000 has legal
// sides but too many pixels; 1200×1000 is within both and fails on its bytes alone. A zero width
// counts as no picture at all.
INSTANTIATE_TEST_SUITE_P(
    Bytes, PictureCheckTest,
    ::testing::Values(
        CheckCase{"small_png", [] { return PngBytes(8, 8); }, ""},
        CheckCase{"png_at_the_side_bound", [] { return PngBytes(4096, 1); }, ""},
        CheckCase{"jpeg", [] { return Jpeg(640, 480); }, ""},
        CheckCase{"empty", [] { return std::string(); }, "empty body"},
        CheckCase{"html", [] { return std::string("<html><body>Moved</body></html>"); },
                  "not a PNG or JPEG"},
        CheckCase{"signature_alone", [] { return std::string("\x89PNG\r\n\x1a\n"); },
                  "not a PNG or JPEG"},
        CheckCase{"png_of_zero_width", [] { return PngClaiming(0, 5); }, "not a PNG or JPEG"},
        CheckCase{"bomb", [] { return PngClaiming(30000, 30000); }, "too large: 30000×30000"},
        CheckCase{"one_side_too_long", [] { return PngClaiming(4097, 1); }, "too large: 4097×1"},
        CheckCase{"over_the_pixel_budget", [] { return PngClaiming(4000, 4000); },
                  "too large: 4000×4000"},
        CheckCase{"jpeg_bomb", [] { return Jpeg(65000, 65000); }, "too large: 65000×65000"},
        CheckCase{"truncated_png", [] { return PngBytes(32, 32, 0, true).substr(0, 900); },
                  "truncated"},
        CheckCase{"jpeg_without_its_end", [] { return Jpeg(64, 64, false); }, "truncated"},
        CheckCase{"over_the_byte_bound", [] { return PngBytes(1200, 1000, 0, true); },
                  "over 4194304 bytes"}),
    noughts::testing::ByName{});

TEST(PictureSizeTest, ReadsTheDeclaredSizeWithoutDecoding) {
    const std::optional<PictureSize> png = ReadPictureSize(noughts::testing::PngClaiming(7, 3));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 7);
    EXPECT_EQ(png->height, 3);
    const std::optional<PictureSize> jpeg = ReadPictureSize(Jpeg(300, 200));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->width, 300);
    EXPECT_EQ(jpeg->height, 200);
    // Start and end markers with no frame header between them declare no size, so the result is
    // empty.
    EXPECT_FALSE(ReadPictureSize("\xff\xd8\xff\xd9"));
}

}  // namespace
}  // namespace noughts::engine
