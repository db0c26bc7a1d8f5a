#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"

namespace noughts {

// Fetches promotion pictures into the file cache one at a time, in the order they were queued.
// A picture from address U is kept as the file named by the MD5 of U directly in the data
// directory; a file under that name is used as it is in every later run, without a request.
// A failed download is not retried in this run; the next run tries again, as its file is missing.
class AssetDownloader : public engine::Singleton<AssetDownloader> {
public:
    // Given the path of the saved file.
    using Callback = std::function<void(const std::string& localSavePath)>;
    struct Task {
        std::string url;
        Callback callback;
    };

    std::deque<Task> taskList;
    bool isRunning = false;

    // Queues `url`; the callback runs once its file is in the cache, never on a failure.
    void StartDownload(std::string url, Callback callback);

    // The cache file for `url` when it exists, else the empty string.
    static std::string GetCachedAssetFilePath(const std::string& url);
    // Where the cache keeps `url`'s file: data directory + "/" + MD5 of the address.
    static std::string CacheFilePath(const std::string& url);

private:
    // Works through the queue, polling the transfer once per frame.
    engine::Routine DownloadAsset();
};

}  // namespace noughts
