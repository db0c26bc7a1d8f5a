/*
 * Decides by its prefix alone whether an address may be fetched, giving a reason when not.
 */
#include "engine/services/HttpAddress.h"

#include <algorithm>
#include <cctype>

namespace noughts::engine {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // std::tolower is undefined for negative values, which a plain char may hold.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

std::string HttpRefusal(std::string_view url) {
    if (StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://") ||
        StartsWithNoCase(url, "file:///")) {
        return {};
    }
    if (StartsWithNoCase(url, "file://")) {
        return "a file address must start with file:/// (no host)";
    }
    return "only http, https and file:/// addresses are fetched";
}

}  // namespace noughts::engine
