#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Picture.h"

namespace noughts::engine {

// A picture stretched over the view's rectangle and tinted by `color`; without a picture, a
// rectangle filled with `color`. Blocks presses beneath it (raycastTarget) unless turned off.
class Image : public Graphic {
public:
    Image() = default;
    explicit Image(const std::string& pictureName) { SetPicture(pictureName); }

    // The picture registered under `name` (Resources); logs a warning and shows none when unknown.
    // The picture is drawn when first needed (shown or asked for), not here.
    void SetPicture(const std::string& name);
    void SetSprite(std::shared_ptr<Picture> picture);
    const std::shared_ptr<Picture>& sprite() const;
    const std::string& pictureName() const { return pictureName_; }
    // Keeps the picture's proportions inside the rectangle (centred).
    bool preserveAspect = false;

    void Render(DrawContext& ctx) override;

private:
    mutable std::shared_ptr<Picture> sprite_;
    mutable bool pending_ = false;  // pictureName_ still to be looked up
    std::string pictureName_;
};

}  // namespace noughts::engine
