#include <string>
#include <string_view>

#include "engine/services/Md5Digest.h"
#include "engine/services/Utils.h"

namespace noughts::engine {

// The browser build has no OpenSSL: the digest computed here.
std::string Utils::Md5Sum(std::string_view text) {
    return Md5Hex(text);
}

}  // namespace noughts::engine
