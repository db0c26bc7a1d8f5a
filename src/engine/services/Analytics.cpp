/*
 * Keeps at most one Analytics object in a function-local static, and whether that pointer is set
 * is what tells callers the service exists. Configure checks and parses a JSON file and hands its
 * text members to ConfigureWith, which builds the object afresh. getConfigParams answers from them
 * only once updateOnlineConfig has been called and game time has reached kArrivalSeconds; the
 * remaining SDK calls just write log lines.
 */
#include "engine/services/Analytics.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Time.h"
#include "engine/services/Log.h"

namespace noughts::engine {
namespace {

constexpr std::uintmax_t kMaxFileBytes = 1 << 20;
// The parameters reach the device this long after start.
constexpr double kArrivalSeconds = 1.0;

std::unique_ptr<Analytics>& Service() {
    static std::unique_ptr<Analytics> service;
    return service;
}

}  // namespace

bool Analytics::Configure(const std::filesystem::path& file) {
    // Dropped before any check, so a failed Configure leaves no service rather than the one of an
    // earlier call.
    Service().reset();
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxFileBytes) {
        Log::Error(Str("Analytics: cannot use the online parameters ", file.string(), ": ",
                       ec ? ec.message() : "larger than 1 MiB", "; no analytics this run"));
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off: malformed JSON comes back as a discarded value,
    // which the next test turns into an error line.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (!in || doc.is_discarded() || !doc.is_object()) {
        Log::Error(Str("Analytics: the online parameters ", file.string(),
                       " are not a JSON object of texts; no analytics this run"));
        return false;
    }
    std::map<std::string, std::string> params;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            params[key] = value.get<std::string>();
        } else {
            Log::Warning(Str("Analytics: the online parameter ", key, " is not a text; skipped"));
        }
    }
    ConfigureWith(std::move(params));
    Log::Info(
        Str("Analytics: ", Service()->params_.size(), " online parameters from ", file.string()));
    return true;
}

void Analytics::ConfigureWith(std::map<std::string, std::string> params) {
    // A new object also starts with updateAsked_ false, so updateOnlineConfig has to be called
    // again after this.
    Service() = std::make_unique<Analytics>();
    Service()->params_.insert(params.begin(), params.end());
}

Analytics* Analytics::Reach() {
    return Service().get();
}

void Analytics::Reset() {
    Service().reset();
}

void Analytics::init() {
    Log::Info("Analytics init");
}

void Analytics::setDebugMode(bool on) {
    Log::Info(Str("Analytics setDebugMode ", on));
}

void Analytics::updateOnlineConfig() {
    updateAsked_ = true;
    Log::Info("Analytics updateOnlineConfig");
}

std::string Analytics::getConfigParams(std::string_view key) const {
    // Both conditions must be met: asked at 0.2 s, the texts come from 1.0 s on; asked at 5 s,
    // they are there at once.
    if (!updateAsked_ || Time::time() < kArrivalSeconds) {
        return {};
    }
    auto it = params_.find(key);
    return it == params_.end() ? std::string{} : it->second;
}

void Analytics::onEvent(std::string_view eventId) {
    Log::Info(Str("Analytics onEvent ", eventId));
}

void Analytics::onPause() {
    Log::Info("Analytics onPause");
}

void Analytics::onResume() {
    Log::Info("Analytics onResume");
}

}  // namespace noughts::engine
