#pragma once

#include <memory>
#include <string>

#include "engine/core/OffLoop.h"
#include "engine/services/PictureCheck.h"
#include "engine/ui/Picture.h"

namespace noughts::engine {

// A picture from outside, decoded only once its headers passed the bounds.
struct PictureLoad {
    std::shared_ptr<Picture> picture;  // empty on a refusal
    std::string error;                 // why not; empty when a picture came out
};

// Checks `bytes` (PictureRefusal) and decodes them; any thread may call it.
PictureLoad DecodePicture(const std::string& bytes, const PictureBounds& bounds = {});

// The same away from the frame loop (OffLoop): `bytes`, or the file at `path`, read there too.
std::shared_ptr<OffLoop<PictureLoad>> DecodePictureOffLoop(std::string bytes,
                                                           const PictureBounds& bounds = {});
// Only why `bytes` do not decode into a picture within `bounds` (empty: they do), away from the
// frame loop; the picture itself is dropped.
std::shared_ptr<OffLoop<std::string>> ProvePictureOffLoop(std::string bytes,
                                                          const PictureBounds& bounds = {});
std::shared_ptr<OffLoop<PictureLoad>> LoadPictureFileOffLoop(std::string path,
                                                             const PictureBounds& bounds = {});

}  // namespace noughts::engine
