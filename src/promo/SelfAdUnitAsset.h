#pragma once

#include <memory>
#include <string>

namespace noughts::inline promo {

// One promotion picture. It becomes loaded, and `assetUrl` the local file, once the picture is
// in the cache. Made through std::make_shared: the download's callback holds it weakly, so a
// catalogue dropped at a restart is never written to afterwards.
class SelfAdUnitAsset : public std::enable_shared_from_this<SelfAdUnitAsset> {
public:
    bool isLoaded = false;
    std::string assetName;  // file name
    std::string assetUrl;   // pic_url + name, then the cached file's path
    int priority = 1;

    SelfAdUnitAsset(bool isLoaded, std::string assetName, std::string assetUrl, int priority);

    // Uses the cached file when there is one, else queues the download.
    void FetchPicture();
};

}  // namespace noughts::promo
