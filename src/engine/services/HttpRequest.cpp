// What the two HTTP implementations (libcurl on the desktop, the browser's fetch) share: the
// default limits, and how a request settles once its transfer is gone.
#include "engine/services/Http.h"
#include "engine/services/HttpAddress.h"
#include "engine/services/Log.h"

namespace noughts::engine {
namespace {

HttpLimits gLimits;

}  // namespace

std::shared_ptr<HttpRequest> HttpRequest::Start(std::string url, const HttpLimits& limits) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(std::move(url), limits.logFailures));
    if (std::string why = HttpRefusal(request->url_); !why.empty()) {
        request->Finish(std::move(why));
    }
    return request;
}

void HttpRequest::Settle(std::string error) {
    done_ = true;
    error_ = std::move(error);
    if (!error_.empty() && logFailures_) {
        Log::Warning(Str("Http GET ", OutsideText(url_), " failed: ", OutsideText(error_)));
    }
}

std::shared_ptr<HttpRequest> Http::Get(std::string url) {
    return Get(std::move(url), gLimits);
}

void Http::SetLimits(const HttpLimits& limits) {
    gLimits = limits;
}

const HttpLimits& Http::Limits() {
    return gLimits;
}

}  // namespace noughts::engine
