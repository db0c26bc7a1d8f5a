#pragma once

#include <string>
#include <string_view>

namespace noughts::engine {

// Whether `text` starts with `prefix`, letters compared without their case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// Why `url` may not be fetched, or an empty text: only http, https and file:/// addresses are,
// and a file address must name no host, so that only this machine's files are read. Both HTTP
// implementations (libcurl on the desktop, the browser's fetch) refuse alike.
std::string HttpRefusal(std::string_view url);

}  // namespace noughts::engine
