/*
 * Brings one promotion picture into use, from the cache during the call or from a download that
 * ends later. The picture's isLoaded flag is what the weighted choice goes by, and it is set only
 * together with the local path in assetUrl.
 */
#include "promo/SelfAdUnitAsset.h"

#include <cassert>

#include "engine/services/Log.h"
#include "engine/services/Utils.h"
#include "promo/AssetDownloader.h"

namespace noughts::inline promo {

SelfAdUnitAsset::SelfAdUnitAsset(bool loaded, std::string name, std::string url, int rank)
    : isLoaded(loaded), assetName(std::move(name)), assetUrl(std::move(url)), priority(rank) {}

void SelfAdUnitAsset::FetchPicture() {
    const std::string path = AssetDownloader::GetCachedAssetFilePath(assetUrl);
    if (path.empty() || !engine::Utils::isFileExists(path)) {
        AssetDownloader* downloader = AssetDownloader::Instance();
        if (downloader == nullptr) {
            // Without a downloader the picture stays not loaded and so is not offered.
            return;
        }
        std::weak_ptr<SelfAdUnitAsset> self = weak_from_this();
        assert(!self.expired() &&
               "a SelfAdUnitAsset must be owned by a std::shared_ptr to be fetched");
        downloader->StartDownload(assetUrl, [self](const std::string& localSavePath) {
            if (auto asset = self.lock()) {
                engine::Log::Info(
                    engine::Str("FetchPicture _picture = ", engine::OutsideText(asset->assetUrl),
                                ", localSavePath = ", localSavePath));
                // The path is stored before the flag, and after the log line that still needs the
                // remote address.
                asset->assetUrl = localSavePath;
                asset->isLoaded = true;
            }
        });
        return;
    }
    assetUrl = path;
    engine::Log::Info(engine::Str("SelfAdUnitAsset FetchPicture cached path = ", path));
    isLoaded = true;
}

}  // namespace noughts::promo
