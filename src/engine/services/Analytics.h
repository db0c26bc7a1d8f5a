#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace noughts::engine {

// The analytics and online-parameter service of the platform, for this machine: the online
// parameters come from a JSON file (an object of parameter name to text) given at start, and
// "arrive" one second of game time after the scene starts, as they would from a server; events,
// pause and resume go to the log. Without a file the service is not there (Reach answers null),
// as on a platform without the SDK.
class Analytics {
public:
    // Reads the parameters from `file`. A file that cannot be read, is larger than 1 MiB or is
    // not a JSON object leaves the service unreachable (one error line); a member that is not a
    // text is skipped (one warning each). Answers whether the service is there.
    static bool Configure(const std::filesystem::path& file);
    // Parameters given directly (tests).
    static void ConfigureWith(std::map<std::string, std::string> params);
    // The service, or null when there is none.
    static Analytics* Reach();
    static void Reset();

    // The calls of the SDK, by their names there.
    void init();
    void setDebugMode(bool on);
    void updateOnlineConfig();
    // The parameter's text once the parameters have arrived; the empty string before that and
    // for a name that is not held.
    std::string getConfigParams(std::string_view key) const;
    void onEvent(std::string_view eventId);
    void onPause();
    void onResume();

private:
    std::map<std::string, std::string, std::less<>> params_;
    bool updateAsked_ = false;
};

}  // namespace noughts::engine
