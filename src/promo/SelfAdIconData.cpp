/*
 * Gives an icon its picture, at once from the cache or later through the downloader. Either way
 * iconUrl changes from the remote address to a local path, so FetchPicture is meant for an icon
 * that still holds its remote address.
 */
#include "promo/SelfAdIconData.h"

#include <cassert>

#include "engine/services/Log.h"
#include "engine/services/Utils.h"
#include "promo/AssetDownloader.h"

namespace noughts::inline promo {

SelfAdIconData::SelfAdIconData(std::string name, std::string address, int rank, std::string package)
    : icon(std::move(name)), iconUrl(std::move(address)), priority(rank), id(std::move(package)) {}

void SelfAdIconData::FetchPicture() {
    const std::string path = AssetDownloader::GetCachedAssetFilePath(iconUrl);
    if (path.empty() || !engine::Utils::isFileExists(path)) {
        AssetDownloader* downloader = AssetDownloader::Instance();
        if (downloader == nullptr) {
            // Without a downloader the icon keeps its remote address, and isLoaded stays as it
            // was.
            return;
        }
        std::weak_ptr<SelfAdIconData> self = weak_from_this();
        assert(!self.expired() &&
               "a SelfAdIconData must be owned by a std::shared_ptr to be fetched");
        downloader->StartDownload(iconUrl, [self](const std::string& localSavePath) {
            if (auto data = self.lock()) {
                // The line is logged before the assignment below, while iconUrl still holds the
                // remote address.
                engine::Log::Info(
                    engine::Str("FetchPicture _picture = ", engine::OutsideText(data->iconUrl),
                                ", localSavePath = ", localSavePath));
                data->iconUrl = localSavePath;
                data->isLoaded = true;
            }
        });
        return;
    }
    iconUrl = path;
    engine::Log::Info(engine::Str("SelfAdIconData FetchPicture cached path = ", path));
    isLoaded = true;
}

}  // namespace noughts::promo
