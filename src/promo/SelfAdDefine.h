#pragma once

#include <string>
#include <string_view>

namespace noughts::inline promo {

// The promotion server's addresses: the catalogue, the icons and the pictures sit under one base
// URL that the application sets at start (`--promo-url`). Without one there is no server: the
// addresses have no scheme, so the catalogue request fails and no promotion appears.
struct SelfAdDefine {
    // The base URL: scheme, host and any leading path; a missing final "/" is added. Empty: none.
    static void SetBaseUrl(std::string_view url);
    static const std::string& BaseUrl();

    // The base URL followed by "remote_config/conf/", ".../icon/" and ".../pic/".
    static std::string conf_url();
    static std::string icon_url();
    static std::string pic_url();
};

}  // namespace noughts::promo
