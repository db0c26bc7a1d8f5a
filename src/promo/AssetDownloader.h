#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/OffLoop.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/services/PictureCheck.h"

namespace noughts::inline promo {

// Fetches promotion pictures into the file cache, a few at a time, started in the order they
// were queued. A picture from address U is kept as the file named by the MD5 of U directly in
// the data directory; a file under that name that passes the picture check is used as it is in
// every later run, without a request. A failed download is not retried in this run; the next
// run tries again, as its file is missing.
//
// Only a picture proved sound is kept: its headers within PictureBounds, decoded (away from
// the frame loop, by the registered PictureProof) into a picture, room for it in the cache's cap
// and on the disk beside the store. The cache holds only the pictures the current catalogue lists.
class AssetDownloader : public engine::Singleton<AssetDownloader> {
public:
    // Given the path of the saved file.
    using Callback = std::function<void(const std::string& localSavePath)>;
    struct Task {
        std::string url;
        Callback callback;
    };

    // Downloads at once, and what a picture and the whole cache may take.
    static constexpr int kMaxInFlight = 3;
    static constexpr std::size_t kMaxPictureBytes = std::size_t{2} << 20;
    static constexpr std::uintmax_t kMaxCacheBytes = std::uintmax_t{24} << 20;
    // Free space a picture never takes: the store and the log need it more.
    static constexpr std::uintmax_t kDiskReserveBytes = std::uintmax_t{64} << 20;

    std::deque<Task> taskList;
    bool isRunning = false;

    // Queues `url`; the callback runs once its file is in the cache, never on a failure.
    void StartDownload(std::string url, Callback callback);

    // The cache file for `url` when it exists and passes the picture check, else the empty
    // string; a file that fails is removed, with a line saying why.
    static std::string GetCachedAssetFilePath(const std::string& url);
    // Where the cache keeps `url`'s file: data directory + "/" + MD5 of the address.
    static std::string CacheFilePath(const std::string& url);
    // The bounds every cached picture keeps to.
    static engine::PictureBounds Bounds();

    // Once a run, before anything is fetched: removes what killed downloads left behind
    // ("<md5>.part-XXXXXX") and cache files that fail the picture check.
    static void CleanCache();
    // Removes the cache files of every address not in `listed`.
    static void KeepOnly(const std::vector<std::string>& listed);
    // Bytes the cache files take.
    static std::uintmax_t CacheBytes();

    // Proves, away from the frame loop, that bytes decode into a drawable picture within
    // Bounds(), answering why not (empty: they do). The layer that draws registers it; without
    // one, the header check alone stands.
    using PictureProof =
        std::function<std::shared_ptr<engine::OffLoop<std::string>>(std::string bytes)>;
    static void SetPictureProof(PictureProof proof);

    // Free bytes on the data directory's disk; tests give a small disk.
    using FreeSpaceProbe = std::function<std::uintmax_t()>;
    static void SetFreeSpaceProbe(FreeSpaceProbe probe);

private:
    // One download slot: takes tasks from the queue until it is empty.
    engine::Routine DownloadAsset();
    int slots_ = 0;
};

}  // namespace noughts::promo
