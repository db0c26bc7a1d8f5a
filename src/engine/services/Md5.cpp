#include <openssl/evp.h>

#include <array>
#include <cassert>
#include <string>
#include <string_view>

#include "engine/services/Utils.h"

namespace noughts::engine {

// Through EVP, OpenSSL's one digest interface (the old MD5() calls are deprecated in 3.0).
// EVP_Digest can only fail when the library cannot allocate its context; a cache name cannot
// be made then, and nothing sensible can go on either.
std::string Utils::Md5Sum(std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    const int ok = EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_md5(), nullptr);
    assert(ok == 1 && size == 16 && "EVP_Digest with MD5 failed: is OpenSSL initialised?");
    (void)ok;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * size);
    for (unsigned int i = 0; i < size; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0x0F];
    }
    return out;
}

}  // namespace noughts::engine
