/*
 * Fetches pictures and keeps them in the data directory, each in a file named by the MD5 of its
 * address. Requests wait in one queue, from which up to kMaxInFlight routines take tasks until it
 * is empty. A picture passes its checks, then the cache limit and the free disk, and is then
 * written and its callback called with the path; a failure on the way skips the callback and goes
 * on to the next task. The other functions look up, clean and trim the same folder, telling cache
 * files from others by the form of their names.
 */
#include "promo/AssetDownloader.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/services/Files.h"
#include "engine/services/Http.h"
#include "engine/services/Log.h"
#include "engine/services/Utils.h"

namespace noughts::inline promo {
namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::OutsideText;
using engine::Str;

// Shared by all downloaders. While it holds no function, DownloadAsset leaves out the proof step.
AssetDownloader::PictureProof& Proof() {
    static AssetDownloader::PictureProof proof;
    return proof;
}

AssetDownloader::FreeSpaceProbe& Probe() {
    static AssetDownloader::FreeSpaceProbe probe;
    return probe;
}

// A disk that cannot be asked counts as having no room, so the picture is refused rather than
// written blindly.
std::uintmax_t FreeSpace() {
    if (Probe()) {
        return Probe()();
    }
    std::error_code ec;
    const fs::space_info space = fs::space(engine::Files::DataDir(), ec);
    return ec ? 0 : space.available;
}

// Lower-case hexadecimal, 32 characters. Clean-up deletes by this test, so loosening it would put
// other files of the data directory at risk.
bool IsDigestName(std::string_view name) {
    return name.size() == 32 && std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// A temporary file of Utils::CreateFile for a cache file: "<md5>.part-XXXXXX".
bool IsPartName(std::string_view name) {
    // 32 + 6 + 6 = 44 characters; the last six vary and are not looked at.
    constexpr std::string_view kPart = ".part-";
    return name.size() == 32 + kPart.size() + 6 && IsDigestName(name.substr(0, 32)) &&
           name.substr(32, kPart.size()) == kPart;
}

// The cache files in the data directory, by file name.
std::vector<fs::directory_entry> CacheEntries() {
    // Collected into a list first, so that callers can delete files while they go through it.
    std::vector<fs::directory_entry> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(engine::Files::DataDir(), ec)) {
        if (entry.is_regular_file(ec) && IsDigestName(entry.path().filename().string())) {
            out.push_back(entry);
        }
    }
    return out;
}

// The error code keeps a failed removal from throwing; the line is logged all the same, with the
// error at its end.
void Remove(const fs::path& path, std::string_view why) {
    std::error_code ec;
    fs::remove(path, ec);
    Log::Warning(Str("AssetDownloader removed ", path.string(), ": ", why,
                     ec ? Str(" (", ec.message(), ")") : std::string()));
}

void Failed(const std::string& url, std::string_view why) {
    Log::Info(Str("DownloadAsset www.error = ", why, ", url = ", OutsideText(url)));
}

}  // namespace

// The same bounds judge a fresh download and a file already in the cache, so both are held to one
// size limit.
engine::PictureBounds AssetDownloader::Bounds() {
    engine::PictureBounds bounds;
    bounds.maxBytes = kMaxPictureBytes;
    return bounds;
}

void AssetDownloader::SetPictureProof(PictureProof proof) {
    Proof() = std::move(proof);
}

void AssetDownloader::SetFreeSpaceProbe(FreeSpaceProbe probe) {
    Probe() = std::move(probe);
}

// The task is queued in any case. With all slots taken no routine is started, as a running one
// will come to it.
void AssetDownloader::StartDownload(std::string url, Callback callback) {
    taskList.push_back({std::move(url), std::move(callback)});
    if (slots_ < kMaxInFlight) {
        // Counted before the start because the routine gives the slot back itself at its end. When
        // it does not start, that end is never reached, and the slot is given back below.
        ++slots_;
        isRunning = true;
        if (StartCoroutine(DownloadAsset()) == 0) {
            // The holder is inactive: the queue waits for the next call.
            isRunning = --slots_ > 0;
        }
    }
}

std::string AssetDownloader::CacheFilePath(const std::string& url) {
    return engine::Files::DataDir().string() + "/" + engine::Utils::Md5Sum(url);
}

// An empty string means there is no usable picture. A refused file is deleted at once, so a later
// lookup does not find it again.
std::string AssetDownloader::GetCachedAssetFilePath(const std::string& url) {
    std::string path = CacheFilePath(url);
    if (!engine::Utils::isFileExists(path)) {
        return {};
    }
    if (const std::string why = engine::PictureFileRefusal(path, Bounds()); !why.empty()) {
        Remove(path, why);
        return {};
    }
    return path;
}

// Temporary files are gathered first and removed after the walk, so the folder does not change
// under the iterator.
void AssetDownloader::CleanCache() {
    std::error_code ec;
    std::vector<fs::path> parts;
    for (const auto& entry : fs::directory_iterator(engine::Files::DataDir(), ec)) {
        if (IsPartName(entry.path().filename().string())) {
            parts.push_back(entry.path());
        }
    }
    for (const fs::path& part : parts) {
        Remove(part, "left by a download that did not finish");
    }
    for (const fs::directory_entry& entry : CacheEntries()) {
        if (const std::string why = engine::PictureFileRefusal(entry.path().string(), Bounds());
            !why.empty()) {
            Remove(entry.path(), why);
        }
    }
}

// Addresses are turned into digests because a file name cannot be turned back into its address. An
// empty list therefore clears the whole cache.
void AssetDownloader::KeepOnly(const std::vector<std::string>& listed) {
    std::vector<std::string> keep;
    keep.reserve(listed.size());
    for (const std::string& url : listed) {
        keep.push_back(engine::Utils::Md5Sum(url));
    }
    for (const fs::directory_entry& entry : CacheEntries()) {
        if (std::find(keep.begin(), keep.end(), entry.path().filename().string()) == keep.end()) {
            Remove(entry.path(), "the catalogue no longer lists it");
        }
    }
}

std::uintmax_t AssetDownloader::CacheBytes() {
    std::uintmax_t total = 0;
    std::error_code ec;
    for (const fs::directory_entry& entry : CacheEntries()) {
        const std::uintmax_t size = entry.file_size(ec);
        // A file whose size cannot be read, for instance one just deleted, adds nothing.
        total += ec ? 0 : size;
    }
    return total;
}

engine::Routine AssetDownloader::DownloadAsset() {
    while (!taskList.empty()) {
        // Taken off the queue before the first wait, so another routine running meanwhile takes
        // the next task and not this one.
        Task task = std::move(taskList.front());
        taskList.pop_front();
        engine::HttpLimits limits = engine::Http::Limits();
        limits.maxBodyBytes = std::min(limits.maxBodyBytes, kMaxPictureBytes);
        // Failed logs the reason below, so the request need not log it too.
        limits.logFailures = false;
        std::shared_ptr<engine::HttpRequest> www = engine::Http::Get(task.url, limits);
        engine::Http::Poll();
        while (!www->done()) {
            co_await engine::NextFrame{};
            engine::Http::Poll();
        }
        if (!www->error().empty()) {
            Failed(task.url, OutsideText(www->error()));
            continue;
        }
        if (const std::string why = engine::PictureRefusal(www->body(), Bounds()); !why.empty()) {
            Failed(task.url, why);
            continue;
        }
        if (Proof()) {
            // The proof may take several frames. The lambda holds its own copy of the handle, and
            // an empty value at the end means the picture is accepted.
            auto proving = Proof()(www->body());
            engine::WaitUntil proved{
                [proving] { return proving->done(); }};  // named: see WaitUntil
            co_await proved;
            if (!proving->value().empty()) {
                Failed(task.url, proving->value());
                continue;
            }
        }
        const std::string path = CacheFilePath(task.url);
        const std::size_t size = www->body().size();
        std::error_code ec;
        // A file at the same path will be overwritten, so its bytes do not count: with 100 in the
        // cache and 30 to be replaced, 70 are taken. The min below keeps the unsigned subtraction
        // from wrapping.
        const std::uintmax_t replaced = fs::exists(path, ec) ? fs::file_size(path, ec) : 0;
        // Measured after the last wait: nothing from here to the write suspends, so another
        // routine cannot add its picture in between.
        const std::uintmax_t total = CacheBytes();  // one walk of the folder
        const std::uintmax_t cached = total - std::min(total, replaced);
        if (cached + size > kMaxCacheBytes) {
            Failed(task.url, Str("the picture cache is full (", cached, " of ", kMaxCacheBytes,
                                 " bytes taken)"));
            continue;
        }
        // The reserve must still be free on top of the picture's own size.
        if (const std::uintmax_t free = FreeSpace(); free < size + kDiskReserveBytes) {
            Failed(task.url, Str("too little free disk (", free, " bytes free)"));
            continue;
        }
        Log::Info("DownloadAsset www.error = ");
        // A picture that cannot be written stays not loaded, like one that cannot be fetched.
        if (engine::Utils::CreateFile(path, www->body()) && task.callback) {
            task.callback(path);
        }
    }
    // Other routines may still be at work: with two slots in use, 2 becomes 1 and isRunning stays
    // true; the last one out makes it false.
    isRunning = --slots_ > 0;
}

}  // namespace noughts::promo
