// Arbitrary bytes as a downloaded picture: the header check must answer, never read past the
// bytes or crash, and whatever it lets through must declare a size within its bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/services/PictureCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const noughts::engine::PictureBounds bounds;
    const std::string refusal = noughts::engine::PictureRefusal(bytes, bounds);
    if (refusal.empty()) {
        const auto dims = noughts::engine::ReadPictureSize(bytes);
        if (!dims || dims->width <= 0 || dims->height <= 0 || dims->width > bounds.maxSide ||
            dims->height > bounds.maxSide ||
            static_cast<int64_t>(dims->width) * dims->height > bounds.maxPixels) {
            std::abort();
        }
    }
    return 0;
}
