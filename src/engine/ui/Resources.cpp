/*
 * Keeps three name-keyed maps behind static functions, all in one process-wide registry.
 * Registering a name again replaces its entry, and lookups of unknown names give null. Nothing
 * here locks, so callers on several threads would need their own ordering.
 */
#include "engine/ui/Resources.h"

#include <map>

#include "engine/services/Log.h"

namespace noughts::engine {
namespace {

// Either `drawer` or `picture` is set at registration; a drawer's result is then cached in
// `picture`.
struct PictureSlot {
    Resources::PictureDrawer drawer;
    std::shared_ptr<Picture> picture;
};

struct Registry {
    // std::less<> lets find() compare a string_view directly, without building a std::string.
    std::map<std::string, Resources::TemplateBuilder, std::less<>> templates;
    std::map<std::string, PictureSlot, std::less<>> pictures;
    std::map<std::string, Sound, std::less<>> sounds;
};

Registry& R() {
    static Registry r;
    return r;
}

}  // namespace

void Resources::RegisterTemplate(std::string path, TemplateBuilder builder) {
    R().templates[std::move(path)] = std::move(builder);
}

GameObject* Resources::Instantiate(std::string_view path, GameObject* parent) {
    auto it = R().templates.find(path);
    if (it == R().templates.end()) {
        Log::Error(Str("Resources: no view template at ", path));
        return nullptr;
    }
    return it->second(parent);
}

void Resources::RegisterPicture(std::string name, PictureDrawer drawer) {
    R().pictures[std::move(name)] = PictureSlot{std::move(drawer), nullptr};
}

void Resources::RegisterPicture(std::string name, std::shared_ptr<Picture> picture) {
    R().pictures[std::move(name)] = PictureSlot{nullptr, std::move(picture)};
}

std::shared_ptr<Picture> Resources::LoadPicture(std::string_view name) {
    auto it = R().pictures.find(name);
    if (it == R().pictures.end()) {
        return nullptr;
    }
    PictureSlot& slot = it->second;
    // A drawer that answers null is not cached as a failure: it runs again at the next request.
    if (!slot.picture && slot.drawer) {
        slot.picture = slot.drawer();
    }
    return slot.picture;
}

bool Resources::HasPicture(std::string_view name) {
    return R().pictures.contains(name);
}

void Resources::RegisterSound(std::string name, Sound sound) {
    R().sounds[std::move(name)] = std::move(sound);
}

const Sound* Resources::LoadSound(std::string_view name) {
    auto it = R().sounds.find(name);
    // Points into the map, whose nodes stay put when other sounds are added; Clear() leaves it
    // dangling.
    return it == R().sounds.end() ? nullptr : &it->second;
}

void Resources::Clear() {
    R() = Registry{};
}

}  // namespace noughts::engine
