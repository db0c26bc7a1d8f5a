#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/PngFile.h"

namespace noughts::testing {

// PNG bytes of a w x h picture: one colour, or noise in every channel (which does not
// compress, so the file is about 4 bytes a pixel).
inline std::string PngBytes(int w, int h, uint32_t argb = 0xff3b7dd8, bool noise = false) {
    auto picture = engine::Picture::Create(w, h);
    uint32_t state = 12345;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            state = state * 1664525u + 1013904223u;
            picture->pixels()[y * picture->pitchPixels() + x] = noise ? state : argb;
        }
    }
    static int serial = 0;
    const auto file =
        std::filesystem::temp_directory_path() /
        ("noughts-png-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".png");
    engine::SavePng(picture->surface(), file);
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    return bytes;
}

// A small PNG whose header claims w x h: what a decompression bomb looks like from outside.
inline std::string PngClaiming(int w, int h) {
    std::string bytes = PngBytes(4, 4);
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = static_cast<char>((static_cast<uint32_t>(w) >> (24 - 8 * i)) & 0xff);
        bytes[20 + i] = static_cast<char>((static_cast<uint32_t>(h) >> (24 - 8 * i)) & 0xff);
    }
    return bytes;
}

// A PNG whose headers and end are sound but whose pixel data is not.
inline std::string PngWithBrokenData() {
    std::string bytes = PngBytes(16, 16);
    const auto idat = bytes.find("IDAT");
    for (std::size_t i = idat + 4; i < idat + 20 && i < bytes.size() - 12; ++i) {
        bytes[i] = static_cast<char>(0x5a);
    }
    return bytes;
}

}  // namespace noughts::testing
