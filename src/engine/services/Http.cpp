/*
 * Fetches URLs over libcurl without blocking the caller. Get builds an easy handle, adds it to one
 * shared multi handle and lists the request as running; the bytes move only when Poll drives that
 * multi handle, which calls OnBody and OnHeader as data arrives. Poll then turns libcurl's
 * completion messages and its own stall check into calls to Finish, which unlists the request,
 * frees its transfer and settles the result. The running list holds bare pointers, so a request
 * must leave it before it is destroyed.
 */
#include "engine/services/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/services/Log.h"

namespace noughts::engine {
namespace {

using Clock = std::chrono::steady_clock;

// The multi handle and the requests in it. Each transfer keeps it alive, so a request that
// outlives the process-wide handle (dropped at exit) still cleans up in order.
struct Multi {
    // Null when curl_multi_init failed; Get checks this before it adds a transfer.
    CURLM* handle = nullptr;
    // Not owning: Finish or the request's destructor takes the pointer out, so a listed request is
    // alive and has its transfer_ set.
    std::vector<HttpRequest*> running;

    Multi() : handle(curl_multi_init()) {}
    ~Multi() { curl_multi_cleanup(handle); }
    Multi(const Multi&) = delete;
    Multi& operator=(const Multi&) = delete;
};

// Empty until the first Get that passes the address check; Poll and Running look here without
// creating anything.
std::shared_ptr<Multi>& SharedMulti() {
    static std::shared_ptr<Multi> multi;
    return multi;
}

std::shared_ptr<Multi> EnsureMulti() {
    std::shared_ptr<Multi>& multi = SharedMulti();
    if (!multi) {
        static std::once_flag once;
        std::call_once(once, [] {
            // Global setup has to come before curl_multi_init, which the Multi constructor below
            // calls.
            curl_global_init(CURL_GLOBAL_DEFAULT);
            const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
            if ((info->features & CURL_VERSION_ASYNCHDNS) == 0) {
                Log::Warning(
                    "Http: this libcurl resolves names on the calling thread; a slow name server "
                    "can hold a frame up to the connect timeout");
            }
        });
        multi = std::make_shared<Multi>();
    }
    return multi;
}

}  // namespace

struct HttpRequest::Transfer {
    std::shared_ptr<Multi> multi;
    CURL* easy = nullptr;
    HttpLimits limits;
    Clock::time_point startedAt = Clock::now();
    // Starting at startedAt makes the stall bound cover the time before the first header,
    // connecting included.
    Clock::time_point lastByteAt = startedAt;
    bool tooLarge = false;
    // libcurl writes here through a bare pointer, so the buffer must last as long as the easy
    // handle. Transfer sits on the heap, so moving its unique_ptr leaves the address unchanged.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy != nullptr) {
            // An easy handle must leave the multi handle before it is cleaned up. The multi member
            // is still held while this body runs.
            curl_multi_remove_handle(multi->handle, easy);
            curl_easy_cleanup(easy);
        }
    }
};

HttpRequest::HttpRequest(std::string url, bool logFailures)
    : url_(std::move(url)), logFailures_(logFailures) {}

// Covers a request dropped before it finished: without the erase, the next Poll would follow a
// dangling pointer. The transfer_ member then cancels the transfer as it is destroyed.
HttpRequest::~HttpRequest() {
    if (transfer_) {
        auto& running = transfer_->multi->running;
        running.erase(std::remove(running.begin(), running.end(), this), running.end());
    }
}

void HttpRequest::Finish(std::string error) {
    // Null when the address was refused or Get failed early; then there is nothing to unlist and
    // only the result is settled.
    if (transfer_) {
        auto& running = transfer_->multi->running;
        running.erase(std::remove(running.begin(), running.end(), this), running.end());
        transfer_.reset();
    }
    Settle(std::move(error));
}

std::shared_ptr<HttpRequest> Http::Get(std::string url, const HttpLimits& limits) {
    std::shared_ptr<HttpRequest> request = HttpRequest::Start(std::move(url), limits);
    if (request->done()) {
        return request;
    }
    std::shared_ptr<Multi> multi = EnsureMulti();
    auto transfer = std::make_unique<HttpRequest::Transfer>();
    transfer->multi = multi;
    transfer->limits = limits;
    transfer->easy = curl_easy_init();
    if (multi->handle == nullptr || transfer->easy == nullptr) {
        // The request does not own the transfer yet, so Finish only settles; the local unique_ptr
        // frees the easy handle on return.
        request->Finish("libcurl could not be initialised");
        return request;
    }
    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_URL, request->url_.c_str());
    // Poll reads this pointer back to find which request a completion message belongs to.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Narrower than the first address: a redirect from a server cannot lead to a local file.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS | CURLPROTO_FILE);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // libcurl takes 0 as "no timeout" here and as its own default for connecting, so both values
    // are raised to at least 1 ms.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(std::max<int64_t>(1, limits.totalTimeout.count())));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(std::max<int64_t>(1, limits.connectTimeout.count())));
    // A declared size over the bound is refused before any of the body arrives; a body of
    // unknown size (chunked) is cut off by the write callback.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpRequest::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpRequest::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, request.get());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "noughts");
    if (curl_multi_add_handle(multi->handle, easy) != CURLM_OK) {
        // Cleaned up by hand and set to null, so that ~Transfer does not try to remove a handle
        // that was never added.
        curl_easy_cleanup(easy);
        transfer->easy = nullptr;
        request->Finish("libcurl refused the transfer");
        return request;
    }
    // The callbacks go through transfer_, so it must be in place before Poll first runs the
    // transfer.
    request->transfer_ = std::move(transfer);
    multi->running.push_back(request.get());
    return request;
}

// A write answering less than it was given ends the transfer with CURLE_WRITE_ERROR, which
// Poll reports as the bound.
std::size_t HttpRequest::OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* request = static_cast<HttpRequest*>(user);
    Transfer& transfer = *request->transfer_;
    const std::size_t bytes = size * count;
    // Counted as activity even when the bytes are then refused.
    transfer.lastByteAt = Clock::now();
    // Compares with the room left: with a bound of 100 and 90 bytes held, 10 more fit and 11 do
    // not. The min keeps the unsigned subtraction from wrapping.
    if (bytes > transfer.limits.maxBodyBytes -
                    std::min(transfer.limits.maxBodyBytes, request->body_.size())) {
        transfer.tooLarge = true;
        return 0;
    }
    request->body_.append(data, bytes);
    return bytes;
}

std::size_t HttpRequest::OnHeader(char* /*data*/, std::size_t size, std::size_t count, void* user) {
    static_cast<HttpRequest*>(user)->transfer_->lastByteAt = Clock::now();
    // Claims all the bytes, since a smaller count would make libcurl abort the transfer.
    return size * count;
}

void Http::Poll() {
    std::shared_ptr<Multi> multi = SharedMulti();
    if (!multi || multi->running.empty()) {
        return;
    }
    int stillRunning = 0;
    const CURLMcode performed = curl_multi_perform(multi->handle, &stillRunning);
    if (performed != CURLM_OK) {
        const std::string why = Str("libcurl: ", curl_multi_strerror(performed));
        // Loops over a copy because Finish erases from the running list. A failed multi handle
        // ends all running requests with the same reason.
        for (HttpRequest* request : std::vector<HttpRequest*>(multi->running)) {
            request->Finish(why);
        }
        return;
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi->handle, &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        // Read before Finish removes the handle: the message dies with it.
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        char* privateData = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &privateData);
        auto* request = reinterpret_cast<HttpRequest*>(privateData);
        HttpRequest::Transfer& transfer = *request->transfer_;
        std::string error;
        // The order picks the clearest reason. With a total of 60 s, a timeout after 54 s or more
        // is reported as the total bound, while a connect timeout at 10 s falls through to
        // libcurl's own text. The size check comes before the error buffer, which would otherwise
        // describe only a failed write.
        if (result == CURLE_OK) {
            // nothing to report
        } else if (result == CURLE_OPERATION_TIMEDOUT &&
                   // libcurl's own clock may call it a little sooner than ours does
                   Clock::now() - transfer.startedAt >= transfer.limits.totalTimeout * 9 / 10) {
            error = Str("not finished within ",
                        static_cast<double>(transfer.limits.totalTimeout.count()) / 1000, " s");
        } else if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            error = Str("the body is larger than ", transfer.limits.maxBodyBytes, " bytes");
        } else if (transfer.errorBuffer[0] != '\0') {
            // Copied into a string because Finish destroys the buffer along with the transfer.
            error = transfer.errorBuffer;
        } else {
            error = curl_easy_strerror(result);
        }
        request->Finish(std::move(error));
    }
    // Runs after the messages are handled, so a transfer that has just completed is no longer
    // listed and cannot be called stalled.
    const Clock::time_point now = Clock::now();
    for (HttpRequest* request : std::vector<HttpRequest*>(multi->running)) {
        const HttpRequest::Transfer& transfer = *request->transfer_;
        if (now - transfer.lastByteAt >= transfer.limits.stallTimeout) {
            request->Finish(Str("no data for ",
                                static_cast<double>(transfer.limits.stallTimeout.count()) / 1000,
                                " s"));
        }
    }
}

std::size_t Http::Running() {
    const std::shared_ptr<Multi>& multi = SharedMulti();
    return multi ? multi->running.size() : 0;
}

}  // namespace noughts::engine
