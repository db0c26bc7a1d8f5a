// Http for the browser build: the browser's own fetch (through emscripten_fetch) in place of
// libcurl. Its callbacks run between frames, from the browser's event loop; Poll finishes what
// they reported, so requests still move on only inside Poll as the interface promises.
//
// What differs from the desktop: the browser follows redirects itself (to any address it
// allows), and does not tell when a connection is made, so the connect bound is the stall bound.
// file:/// addresses read the page's own file system.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/services/Http.h"
#include "engine/services/HttpAddress.h"
#include "engine/services/Log.h"

namespace noughts::engine {
namespace {

using Clock = std::chrono::steady_clock;

std::vector<HttpRequest*> gRunning;

// What the fetch callbacks report, by fetch id: a callback for a request already dropped finds
// nothing and does nothing.
struct Report {
    Clock::time_point startedAt = Clock::now();
    Clock::time_point lastByteAt = startedAt;
    uint64_t bytesSeen = 0;
    bool finished = false;
    std::string error;
    std::string body;
};
std::map<unsigned, Report>& Reports() {
    static std::map<unsigned, Report> reports;
    return reports;
}

// A resting loop looks at the finished request at once rather than at its next look round.
void WakeTheLoop() {
    EM_ASM({
        if (Module.noughtsWake) Module.noughtsWake();
    });
}

Report* ReportOf(emscripten_fetch_t* fetch) {
    auto it = Reports().find(fetch->id);
    return it == Reports().end() ? nullptr : &it->second;
}

void OnSuccess(emscripten_fetch_t* fetch) {
    if (Report* r = ReportOf(fetch)) {
        r->finished = true;
        r->body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        WakeTheLoop();
    }
}

void OnError(emscripten_fetch_t* fetch) {
    if (Report* r = ReportOf(fetch)) {
        r->finished = true;
        r->error = fetch->status == 0
                       ? std::string("the browser could not fetch it (network or access refused)")
                       : Str("HTTP ", fetch->status, " ", fetch->statusText);
        WakeTheLoop();
    }
}

void OnProgress(emscripten_fetch_t* fetch) {
    if (Report* r = ReportOf(fetch)) {
        r->lastByteAt = Clock::now();
        r->bytesSeen = std::max(fetch->totalBytes, fetch->dataOffset + fetch->numBytes);
    }
}

}  // namespace

struct HttpRequest::Transfer {
    emscripten_fetch_t* fetch = nullptr;
    HttpLimits limits;
    std::string file;  // a file:/// address's path, read at the first Poll

    ~Transfer() {
        if (fetch != nullptr) {
            Reports().erase(fetch->id);
            emscripten_fetch_close(fetch);  // aborts it when it still runs
        }
    }
};

HttpRequest::HttpRequest(std::string url, bool logFailures)
    : url_(std::move(url)), logFailures_(logFailures) {}

HttpRequest::~HttpRequest() {
    gRunning.erase(std::remove(gRunning.begin(), gRunning.end(), this), gRunning.end());
}

void HttpRequest::Finish(std::string error) {
    gRunning.erase(std::remove(gRunning.begin(), gRunning.end(), this), gRunning.end());
    transfer_.reset();
    Settle(std::move(error));
}

std::shared_ptr<HttpRequest> Http::Get(std::string url, const HttpLimits& limits) {
    std::shared_ptr<HttpRequest> request = HttpRequest::Start(std::move(url), limits);
    if (request->done()) {
        return request;
    }
    auto transfer = std::make_unique<HttpRequest::Transfer>();
    transfer->limits = limits;
    if (StartsWithNoCase(request->url_, "file:///")) {
        transfer->file = request->url_.substr(std::strlen("file://"));
    } else {
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.onsuccess = OnSuccess;
        attr.onerror = OnError;
        attr.onprogress = OnProgress;
        transfer->fetch = emscripten_fetch(&attr, request->url_.c_str());
        if (transfer->fetch == nullptr) {
            request->Finish("the browser refused the request");
            return request;
        }
        Reports()[transfer->fetch->id] = Report{};
    }
    request->transfer_ = std::move(transfer);
    gRunning.push_back(request.get());
    return request;
}

// Unused here: the browser delivers the body whole.
std::size_t HttpRequest::OnBody(char*, std::size_t, std::size_t, void*) {
    return 0;
}

std::size_t HttpRequest::OnHeader(char*, std::size_t, std::size_t, void*) {
    return 0;
}

void Http::Poll() {
    const Clock::time_point now = Clock::now();
    for (HttpRequest* request : std::vector<HttpRequest*>(gRunning)) {
        HttpRequest::Transfer& transfer = *request->transfer_;
        const std::size_t max = transfer.limits.maxBodyBytes;
        if (transfer.fetch == nullptr) {
            std::ifstream in(transfer.file, std::ios::binary);
            if (!in) {
                request->Finish(Str("cannot read the file ", transfer.file));
                continue;
            }
            std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (body.size() > max) {
                request->Finish(Str("the body is larger than ", max, " bytes"));
                continue;
            }
            request->body_ = std::move(body);
            request->Finish({});
            continue;
        }
        Report& report = Reports()[transfer.fetch->id];
        if (report.bytesSeen > max || report.body.size() > max) {
            request->Finish(Str("the body is larger than ", max, " bytes"));
        } else if (report.finished) {
            std::string error = std::move(report.error);
            request->body_ = std::move(report.body);
            request->Finish(std::move(error));
        } else if (now - report.startedAt >= transfer.limits.totalTimeout) {
            request->Finish(Str("not finished within ",
                                static_cast<double>(transfer.limits.totalTimeout.count()) / 1000,
                                " s"));
        } else if (now - report.lastByteAt >= transfer.limits.stallTimeout) {
            request->Finish(Str("no data for ",
                                static_cast<double>(transfer.limits.stallTimeout.count()) / 1000,
                                " s"));
        }
    }
}

std::size_t Http::Running() {
    return gRunning.size();
}

}  // namespace noughts::engine
