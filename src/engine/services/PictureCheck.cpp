/*
 * Decides from the header and the closing bytes whether a picture may go on to decoding, without
 * decoding anything. The in-memory and the file entry points both cut their data to a head and a
 * tail and pass them to the four-argument PictureRefusal. That one checks the total size first,
 * then the dimensions ReadPictureSize finds in the head, then the ending in the tail, and reports
 * the first failure. An empty string means the picture passed.
 */
#include "engine/services/PictureCheck.h"

#include <algorithm>
#include <fstream>

#include "engine/services/Log.h"

namespace noughts::engine {
namespace {

// The lengths are explicit because kPngEnd begins with zero bytes: measured as a C string it would
// be empty, and every tail would match it.
constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};
// The last chunk of every PNG: length 0, "IEND", its CRC.
constexpr std::string_view kPngEnd{"\0\0\0\0IEND\xae\x42\x60\x82", 12};

// Each byte passes through unsigned char first, since a signed char of 0x80 or more would fill the
// upper bits with ones. The caller must have checked that four bytes exist from `at`.
std::uint32_t BigEndian32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

std::uint32_t BigEndian16(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1]));
}

bool IsPng(std::string_view b) {
    return b.substr(0, kPngSignature.size()) == kPngSignature;
}

bool IsJpeg(std::string_view b) {
    return b.size() >= 3 && b[0] == '\xff' && b[1] == '\xd8' && b[2] == '\xff';
}

// The signature, then the first chunk, which must be IHDR: length 13, width, height.
std::optional<PictureSize> PngSize(std::string_view b) {
    // 24 bytes cover the signature (8), the chunk's length (4), its type at 12, the width at 16
    // and the height at 20.
    if (b.size() < 24 || b.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    const std::uint32_t w = BigEndian32(b, 16);
    const std::uint32_t h = BigEndian32(b, 20);
    // The format allows up to 2^31 - 1; anything above is not a PNG.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) {
        return std::nullopt;
    }
    return PictureSize{static_cast<int>(w), static_cast<int>(h)};
}

// Walks the markers after SOI up to the first start-of-frame (SOF0..SOF15 but DHT, JPG, DAC),
// whose segment holds precision, height, width.
std::optional<PictureSize> JpegSize(std::string_view b) {
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != '\xff') {
            return std::nullopt;
        }
        const auto marker = static_cast<unsigned char>(b[at + 1]);
        // Advancing by one lets the next 0xff be read as the start of the marker, so FF FF C0 is
        // still found as C0.
        if (marker == 0xff) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            at += 2;  // markers without a segment
            continue;
        }
        if (marker == 0xd9 || marker == 0xda) {
            return std::nullopt;  // end or scan before any frame header
        }
        // The length counts its own two bytes but not the marker's two, so a segment at 2 with
        // length 16 is followed by a marker at 20. Below 2 it contradicts itself.
        const std::uint32_t length = BigEndian16(b, at + 2);
        if (length < 2) {
            return std::nullopt;
        }
        const bool frame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            // Seven is the length field (2), precision (1), height (2) and width (2); with the
            // marker that needs nine bytes from `at`.
            if (length < 7 || at + 9 > b.size()) {
                return std::nullopt;
            }
            const std::uint32_t h = BigEndian16(b, at + 5);
            const std::uint32_t w = BigEndian16(b, at + 7);
            if (w == 0 || h == 0) {
                return std::nullopt;
            }
            return PictureSize{static_cast<int>(w), static_cast<int>(h)};
        }
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> ReadPictureSize(std::string_view bytes) {
    if (IsPng(bytes)) {
        return PngSize(bytes);
    }
    if (IsJpeg(bytes)) {
        return JpegSize(bytes);
    }
    return std::nullopt;
}

std::string PictureRefusal(std::string_view bytes, const PictureBounds& bounds) {
    // Without the minimum, a picture shorter than the tail would make the subtraction below wrap.
    // In a small picture the head and tail overlap, which does no harm.
    const std::size_t tail = std::min(bytes.size(), kPictureTailBytes);
    return PictureRefusal(bytes.substr(0, kPictureHeadBytes), bytes.substr(bytes.size() - tail),
                          bytes.size(), bounds);
}

std::string PictureRefusal(std::string_view head, std::string_view tail, std::uintmax_t size,
                           const PictureBounds& bounds) {
    if (size == 0) {
        return "empty body";
    }
    if (size > bounds.maxBytes) {
        return Str("over ", bounds.maxBytes, " bytes");
    }
    const std::optional<PictureSize> dims = ReadPictureSize(head);
    if (!dims) {
        return "not a PNG or JPEG";
    }
    // The product is taken in 64 bits so that large sides cannot overflow. With the default bounds
    // 4096×1024 is exactly maxPixels and passes, while 4096×1025 is refused although both sides
    // fit.
    if (dims->width > bounds.maxSide || dims->height > bounds.maxSide ||
        std::int64_t{dims->width} * dims->height > bounds.maxPixels) {
        return Str("too large: ", dims->width, "×", dims->height);
    }
    const auto endsWith = [tail](std::string_view end) {
        return tail.size() >= end.size() && tail.substr(tail.size() - end.size()) == end;
    };
    const bool whole = IsPng(head) ? endsWith(kPngEnd) : endsWith("\xff\xd9");
    return whole ? std::string() : std::string("truncated");
}

std::string PictureFileRefusal(const std::string& path, const PictureBounds& bounds) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return "cannot read the file";
    }
    // The stream was opened at its end, so the position is the file's size; tellg gives -1 on
    // failure.
    const std::streamoff size = in.tellg();
    if (size < 0) {
        return "cannot read the file";
    }
    const auto total = static_cast<std::uintmax_t>(size);
    std::string head(static_cast<std::size_t>(std::min<std::uintmax_t>(total, kPictureHeadBytes)),
                     '\0');
    std::string tail(static_cast<std::size_t>(std::min<std::uintmax_t>(total, kPictureTailBytes)),
                     '\0');
    in.seekg(0);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    in.seekg(size - static_cast<std::streamoff>(tail.size()));
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    // A failed seek or read leaves the stream failed, so one test covers all four calls. No read
    // asks for more than the file's size, so a short one is a real failure.
    if (!in) {
        return "cannot read the file";
    }
    return PictureRefusal(head, tail, total, bounds);
}

}  // namespace noughts::engine
