#pragma once

#include <string>
#include <string_view>

namespace noughts::engine {

// MD5 (RFC 1321) of `bytes` as 32 lowercase hex digits, computed here: the browser build has no
// OpenSSL. Utils::Md5Sum gives the same through OpenSSL on the desktop.
std::string Md5Hex(std::string_view bytes);

}  // namespace noughts::engine
