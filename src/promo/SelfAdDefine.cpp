/*
 * Keeps the promotion server's base URL in one string for the whole program and builds the
 * addresses from it at each call, so they follow a later SetBaseUrl.
 */
#include "promo/SelfAdDefine.h"

namespace noughts::inline promo {
namespace {
std::string gBaseUrl;
}  // namespace

void SelfAdDefine::SetBaseUrl(std::string_view url) {
    gBaseUrl = url;
    // An empty base must stay empty, not become "/".
    if (!gBaseUrl.empty() && gBaseUrl.back() != '/') {
        gBaseUrl += '/';
    }
}

const std::string& SelfAdDefine::BaseUrl() {
    return gBaseUrl;
}

std::string SelfAdDefine::conf_url() {
    return gBaseUrl + "remote_config/conf/";
}

std::string SelfAdDefine::icon_url() {
    return gBaseUrl + "remote_config/icon/";
}

std::string SelfAdDefine::pic_url() {
    return gBaseUrl + "remote_config/pic/";
}

}  // namespace noughts::promo
