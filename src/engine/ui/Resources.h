#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Picture.h"
#include "engine/ui/Sound.h"

namespace noughts::engine {

class GameObject;

// What the game loads by name: view templates by resource path ("Prefabs/UICell"), pictures
// ("Ads/ad_tip_hot") and sounds. Everything is registered by code at start-up; pictures are
// drawn the first time they are asked for and then kept.
class Resources {
public:
    // Builds the template's tree under `parent` and answers its root.
    using TemplateBuilder = std::function<GameObject*(GameObject* parent)>;
    using PictureDrawer = std::function<std::shared_ptr<Picture>()>;

    static void RegisterTemplate(std::string path, TemplateBuilder builder);
    // A new tree from the template at `path` under `parent`; null (and an error logged) when no
    // template has that path.
    static GameObject* Instantiate(std::string_view path, GameObject* parent);

    static void RegisterPicture(std::string name, PictureDrawer drawer);
    static void RegisterPicture(std::string name, std::shared_ptr<Picture> picture);
    // Null when no picture has that name.
    static std::shared_ptr<Picture> LoadPicture(std::string_view name);
    static bool HasPicture(std::string_view name);

    static void RegisterSound(std::string name, Sound sound);
    static const Sound* LoadSound(std::string_view name);

    // Forgets every registration (a fresh process state for tests).
    static void Clear();
};

}  // namespace noughts::engine
