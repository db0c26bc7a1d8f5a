#pragma once

#include <memory>
#include <string>

namespace noughts::inline promo {

// One icon of the catalogue. An icon counts as available from the moment it is listed; its
// picture is still fetched into the cache, and `iconUrl` becomes the local file once it is there.
// Made through std::make_shared: the download's callback holds it weakly.
class SelfAdIconData : public std::enable_shared_from_this<SelfAdIconData> {
public:
    std::string icon;     // file name
    std::string iconUrl;  // icon_url + name, then the cached file's path
    int priority = 1;
    std::string id;  // the package id the icon stands for, or empty
    bool isLoaded = true;

    SelfAdIconData(std::string icon, std::string iconUrl, int priority, std::string id);

    // Uses the cached file when there is one, else queues the download.
    void FetchPicture();
};

}  // namespace noughts::promo
