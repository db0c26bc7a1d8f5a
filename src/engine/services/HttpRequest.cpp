// What the two HTTP implementations (libcurl on the desktop, the browser's fetch) share: the
// default limits, and how a request settles once its transfer is gone.
#include "engine/services/Http.h"
#include "engine/services/Log.h"

namespace noughts::engine {
namespace {

HttpLimits gLimits;

}  // namespace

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
