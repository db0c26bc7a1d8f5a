#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace noughts::engine {

// What a picture from outside may be before it is decoded, kept or drawn: a huge image in a
// small file would otherwise take gigabytes and seconds to decode and more than a texture can
// hold.
struct PictureBounds {
    int maxSide = 4096;
    std::int64_t maxPixels = std::int64_t{2048} * 2048;
    std::size_t maxBytes = std::size_t{4} << 20;
};

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The size a PNG's header (IHDR) or a JPEG's frame header (SOF) declares; empty when the bytes
// begin as neither. Reads only the headers: nothing is decoded.
std::optional<PictureSize> ReadPictureSize(std::string_view bytes);

// Why `bytes` are not a whole picture within `bounds`: "empty body", "not a PNG or JPEG",
// "too large: 30000×30000", "over N bytes", "truncated" (a PNG without its closing IEND chunk, a
// JPEG without its end marker). Empty when they pass; decoding may still fail on damaged data
// between the headers and the end.
std::string PictureRefusal(std::string_view bytes, const PictureBounds& bounds = {});

// The same for a file too big to read whole for a check: its first kPictureHeadBytes (or all of
// it when shorter), its last kPictureTailBytes and its size.
inline constexpr std::size_t kPictureHeadBytes = 64 * 1024;
inline constexpr std::size_t kPictureTailBytes = 12;
std::string PictureRefusal(std::string_view head, std::string_view tail, std::uintmax_t size,
                           const PictureBounds& bounds = {});

// PictureRefusal of the file at `path`, reading only its head and tail; "cannot read the file"
// when it cannot be opened.
std::string PictureFileRefusal(const std::string& path, const PictureBounds& bounds = {});

}  // namespace noughts::engine
