#include "promo/AssetDownloader.h"

#include <memory>

#include "engine/services/Files.h"
#include "engine/services/Http.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"

namespace noughts {

void AssetDownloader::StartDownload(std::string url, Callback callback) {
    taskList.push_back({std::move(url), std::move(callback)});
    if (!isRunning) {
        isRunning = true;
        if (StartCoroutine(DownloadAsset()) == 0) {
            isRunning = false;  // the holder is inactive: the queue waits for the next call
        }
    }
}

std::string AssetDownloader::CacheFilePath(const std::string& url) {
    return engine::Files::DataDir().string() + "/" + engine::Utils::Md5Sum(url);
}

std::string AssetDownloader::GetCachedAssetFilePath(const std::string& url) {
    std::string path = CacheFilePath(url);
    return engine::Utils::isFileExists(path) ? path : std::string();
}

engine::Routine AssetDownloader::DownloadAsset() {
    while (!taskList.empty()) {
        Task task = std::move(taskList.front());
        taskList.pop_front();
        std::shared_ptr<engine::HttpRequest> www = engine::Http::Get(task.url);
        engine::Http::Poll();
        while (!www->done()) {
            co_await engine::NextFrame{};
            engine::Http::Poll();
        }
        engine::Log::Info(engine::Str("DownloadAsset www.error = ", www->error()));
        if (!www->error().empty()) {
            continue;
        }
        const std::string path = CacheFilePath(task.url);
        // A picture that cannot be written stays not loaded, like one that cannot be fetched.
        if (engine::Utils::CreateFile(path, www->body()) && task.callback) {
            task.callback(path);
        }
    }
    isRunning = false;
}

}  // namespace noughts
