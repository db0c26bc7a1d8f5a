/*
 * Runs the promotion download from start to end against an HTTP server inside the test process.
 * Routes answers by package id and picture name; the fixture points the base address at it,
 * creates SelfAd and runs frames until the work has settled. The tests then compare the requests
 * the server saw, the files in the cache folder and the log lines. Package id, base address and
 * limits have to be set before SelfAd::Instance(), because no other call in the tests starts the
 * fetch. The last group uses catalogues that cannot be fetched or parsed.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CaseNames.h"
#include "PromoFixture.h"
#include "TestPictures.h"
#include "engine/services/LocalServer.h"
#include "engine/services/Random.h"
#include "engine/services/Utils.h"
#include "engine/ui/PictureLoad.h"
#include "promo/AssetDownloader.h"
#include "promo/SelfAd.h"

namespace noughts {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Two icons and two applications, each with pictures in both orientations.
constexpr const char* kCatalogue = R"({
  "show": "true",
  "icon": ["i1.png", "i2.png,5,com.x"],
  "app": [
    {"portrait_pic": ["p1.png", "p2.png,2"], "lanscape_pic": ["l1.png"],
     "url": "market://details?id=com.x", "priority": 3, "id": "com.x"},
    {"portrait_pic": ["p3.png"], "lanscape_pic": ["l2.png,4"],
     "url": "market://details?id=com.y", "priority": 1, "id": "com.y"}
  ]
})";

// The pictures in the order the catalogue queues them: icons, then each application's
// portrait and landscape pictures.
const std::vector<std::string> kQueueOrder = {
    "/remote_config/icon/i1.png", "/remote_config/icon/i2.png", "/remote_config/pic/p1.png",
    "/remote_config/pic/p2.png",  "/remote_config/pic/l1.png",  "/remote_config/pic/p3.png",
    "/remote_config/pic/l2.png",
};

// Opened as binary so that picture bytes come back unchanged. A file that does not exist reads as
// an empty string and then fails the comparison with the expected picture.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A small PNG of its own for every picture name.
std::string PictureFor(const std::string& name) {
    // The handlers run on the server's threads while the test thread asks for the same pictures to
    // compare, so the map needs the lock. The returned copy is made while it is still held.
    static std::mutex mutex;
    static std::map<std::string, std::string> made;
    std::lock_guard lock(mutex);
    // try_emplace adds an empty string only for a new name, so the PNG is made once and later
    // calls get the same bytes.
    auto [it, fresh] = made.try_emplace(name);
    if (fresh) {
        it->second = noughts::testing::PngBytes(
            6, 4, 0xff000000u | static_cast<uint32_t>(std::hash<std::string>{}(name)&0xffffff));
    }
    return it->second;
}

// The promotion server: a catalogue per package id (this game's is the example above; the
// others answer as their names say), and every icon and picture as a PNG of its own.
void Routes(httplib::Server& s) {
    // Each picture takes a moment to answer, as over a real network, so the downloads that run
    // at once are seen to overlap however fast the machine is.
    auto picture = [](const httplib::Request& req, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        // matches[1] is the part of the path caught by the brackets in the route, so
        // /remote_config/pic/p1.png gives "p1.png".
        res.set_content(PictureFor(req.matches[1]), "image/png");
    };
    s.Get("/remote_config/icon/(.+)", picture);
    // Has to be registered before the general pic route below: the server takes the first route
    // that matches, and (.+) would also match missing.png and answer with a picture.
    s.Get("/remote_config/pic/(missing.*)",
          [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    s.Get("/remote_config/pic/(.+)", picture);
    // The route is matched against the path without its query, so the ?r= time added to the
    // address does not matter here.
    s.Get("/remote_config/conf/com.a.b.conf", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kCatalogue, "application/json");
    });
    s.Get("/remote_config/conf/twice.conf", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"show":"true","icon":[],"app":[{"portrait_pic":["same.png"],)"
                        R"("lanscape_pic":["same.png","missing.png"],"url":"U","priority":1}]})",
                        "application/json");
    });
    s.Get("/remote_config/conf/not-found.conf",
          [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    s.Get("/remote_config/conf/server-error.conf",
          [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    s.Get("/remote_config/conf/empty.conf", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("", "application/json");
    });
    s.Get("/remote_config/conf/malformed.conf",
          [](const httplib::Request&, httplib::Response& res) {
              // The response itself arrives whole; only the JSON is cut short, so this fails in
              // parsing and not in the transfer.
              res.set_content(R"({"show":"true","icon":["i1.png")", "application/json");
          });
    noughts::testing::AddTruncatedRoute(s, "/remote_config/conf/truncated.conf");
}

class DownloadTest : public testing::PromoTest {
protected:
    // A run of the game with the promotion catalogue: SelfAd made, frames until everything
    // queued has been through.
    SelfAd* Run() {
        SelfAdDefine::SetBaseUrl(server_.Url("/"));
        SelfAd* ad = SelfAd::Instance();
        // The condition doubles as a probe: each check keeps the highest number of running
        // requests, which could no longer be read once everything has settled.
        EXPECT_TRUE(RunUntil([this] {
            mostInFlight_ = std::max(mostInFlight_, engine::Http::Running());
            return Settled();
        }));
        return ad;
    }
    std::vector<std::string> PictureRequests() const {
        std::vector<std::string> out;
        for (const std::string& path : server_.Requests()) {
            if (path.rfind("/remote_config/conf/", 0) != 0) {
                out.push_back(path);
            }
        }
        return out;
    }
    std::string CacheFile(const std::string& path) const {
        // The name is the MD5 of the full address, host and port included. It is therefore the
        // same for two runs only while both use this one server.
        return (dir_ / engine::Utils::Md5Sum(server_.Url(path))).string();
    }

    noughts::testing::LocalServer server_{Routes};
    std::size_t mostInFlight_ = 0;  // requests running at once, at the end of any frame
};

TEST_F(DownloadTest, TheCatalogueAddressNamesThePackageAndTheTime) {
    const int64_t before =
        std::chrono::duration_cast<std::chrono::seconds>(engine::Time::Now().time_since_epoch())
            .count();
    Run();
    const std::string prefix =
        "FetchConfig url = " + server_.Url("/remote_config/conf/com.a.b.conf?r=");
    ASSERT_EQ(log_.Count(prefix), 1u);
    for (const engine::LogLine& line : log_.Lines()) {
        if (line.text.rfind(prefix, 0) == 0) {
            const int64_t r = std::stoll(line.text.substr(prefix.size()));
            EXPECT_GE(r, before);
            EXPECT_LE(r, before + 60);  // whole seconds of the Unix time, not milliseconds
        }
    }
    EXPECT_EQ(server_.Count("/remote_config/conf/"), 1u);
}

// Downloads that run at once can arrive in a different order each time, so lists are compared
// sorted. Duplicates stay in, so a picture fetched twice still shows as a difference.
std::vector<std::string> Sorted(std::vector<std::string> list) {
    std::sort(list.begin(), list.end());
    return list;
}

TEST_F(DownloadTest, AFirstRunDownloadsEveryPictureOnceAFewAtATimeIntoMd5NamedFiles) {
    SelfAd* ad = Run();
    EXPECT_EQ(Sorted(PictureRequests()), Sorted(kQueueOrder));
    // Needs the delay in Routes: without it each picture could be finished before the end of the
    // frame, where the number is taken.
    EXPECT_GE(mostInFlight_, 2u);
    EXPECT_LE(mostInFlight_, static_cast<std::size_t>(AssetDownloader::kMaxInFlight));
    for (const std::string& path : kQueueOrder) {
        const std::string file = CacheFile(path);
        EXPECT_EQ(ReadAll(file), PictureFor(path.substr(path.rfind('/') + 1))) << path;
        EXPECT_TRUE(log_.Contains("FetchPicture _picture = " + server_.Url(path) +
                                  ", localSavePath = " + file));
    }
    // Only the cache files and the names the engine keeps: no temporary file is left over.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
        names.push_back(entry.path().filename().string());
    }
    // Seven pictures, seven files: the catalogue itself is not kept in this folder. The length of
    // 32, that of an MD5 in hex digits, would give away a name with a suffix.
    EXPECT_EQ(names.size(), kQueueOrder.size());
    for (const std::string& name : names) {
        EXPECT_EQ(name.size(), 32u) << name;
    }
    // This line is written once per download, also for one that succeeded, so a count of seven
    // does not mean seven failures.
    EXPECT_EQ(log_.Count("DownloadAsset www.error = "), kQueueOrder.size());
    for (const auto& icon : ad->selfAdIconList) {
        EXPECT_EQ(icon->iconUrl, CacheFile("/remote_config/icon/" + icon->icon));
    }
    const SelfAdUnitAsset& p2 = *ad->portraitSelfAdUnitList.at(0).assets.at(1);
    EXPECT_TRUE(p2.isLoaded);
    EXPECT_EQ(p2.assetUrl, CacheFile("/remote_config/pic/p2.png"));
    EXPECT_TRUE(ad->IsShowAd());
}

TEST_F(DownloadTest, ASecondRunTakesEveryPictureFromTheCacheWithoutARequest) {
    Run();
    ASSERT_EQ(PictureRequests().size(), kQueueOrder.size());
    Restart();
    // The server's record goes on across Restart, so the second run is measured from this point:
    // one catalogue and seven pictures before, one more catalogue after.
    const std::size_t before = server_.Requests().size();
    SelfAd* ad = Run();
    const std::vector<std::string> requests = server_.Requests();
    ASSERT_EQ(requests.size(), before + 1);  // the catalogue alone, once per run
    EXPECT_EQ(requests.back().rfind("/remote_config/conf/com.a.b.conf", 0), 0u);
    EXPECT_EQ(log_.Count("SelfAdIconData FetchPicture cached path = "), 2u);
    EXPECT_EQ(log_.Count("SelfAdUnitAsset FetchPicture cached path = "), 5u);
    // The first run wrote seven such lines, so this also relies on Restart beginning with an empty
    // log.
    EXPECT_EQ(log_.Count("DownloadAsset"), 0u);
    for (const auto& list : {ad->portraitSelfAdUnitList, ad->landscapeSelfAdUnitList}) {
        for (const SelfAdUnitData& app : list) {
            for (const auto& asset : app.assets) {
                EXPECT_TRUE(asset->isLoaded) << asset->assetName;
                EXPECT_EQ(asset->assetUrl, CacheFile("/remote_config/pic/" + asset->assetName));
            }
        }
    }
    EXPECT_TRUE(ad->IsShowAd());
}

// The same address twice is fetched twice when not cached yet; both records end on one file.
// A picture the server does not have stays not loaded, with its error line.
TEST_F(DownloadTest, EachQueuedAddressIsFetchedAndAFailedOneStaysNotLoaded) {
    engine::Device::SetPackageId("twice");
    SelfAd* ad = Run();
    EXPECT_EQ(Sorted(PictureRequests()),
              Sorted({"/remote_config/pic/same.png", "/remote_config/pic/same.png",
                      "/remote_config/pic/missing.png"}));
    const SelfAdUnitAsset& portrait = *ad->portraitSelfAdUnitList.at(0).assets.at(0);
    const SelfAdUnitAsset& landscape = *ad->landscapeSelfAdUnitList.at(0).assets.at(0);
    const SelfAdUnitAsset& missing = *ad->landscapeSelfAdUnitList.at(0).assets.at(1);
    EXPECT_TRUE(portrait.isLoaded);
    EXPECT_TRUE(landscape.isLoaded);
    EXPECT_EQ(portrait.assetUrl, landscape.assetUrl);
    EXPECT_FALSE(missing.isLoaded);
    // A failed picture keeps its server address; only a successful download replaces it with the
    // path of a file.
    EXPECT_EQ(missing.assetUrl, server_.Url("/remote_config/pic/missing.png"));
    EXPECT_FALSE(fs::exists(CacheFile("/remote_config/pic/missing.png")));
    EXPECT_TRUE(log_.Contains("DownloadAsset www.error = The requested URL returned error: 404"));
}

TEST_F(DownloadTest, TheClickThroughAddressOfADownloadedPromotion) {
    SelfAd* ad = Run();
    // Weights 3 and 1 for the applications: r = 0 is the first; then p1 (1) and p2 (2): r = 0 is
    // p1.
    engine::RandomScript script({}, {}, {0, 0});
    const std::optional<SelfAdUnit> unit = ad->GetAvaiableAd("quit", true);
    ASSERT_TRUE(unit);
    // The referrer is a query string of its own, utm_source=com.a.b&utm_campaign=p1.png,quit,
    // holding the package id, the picture and the name passed in. It is percent-escaped (%3D for
    // =, %26 for &, %2C for a comma) because a bare & would end the referrer parameter early.
    EXPECT_EQ(unit->url,
              "market://details?id=com.x&referrer=utm_source%3Dcom.a.b%26"
              "utm_campaign%3Dp1.png%2Cquit");
    EXPECT_EQ(unit->texutre, CacheFile("/remote_config/pic/p1.png"));
}

// --- Catalogues that fail --------------------------------------------------------------------

enum class Where { Server, ClosedPort, SilentPort, NoServer };

struct FailureCase {
    const char* name;
    Where where;
    const char* packageId;
    const char* line;    // the start of the log line it ends in
    bool whole = false;  // the line is exactly that
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class CatalogueFailureTest : public DownloadTest,
                             public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CatalogueFailureTest, EndsInItsLogLineWithNoPromotion) {
    const FailureCase& c = GetParam();
    engine::Device::SetPackageId(c.packageId);
    noughts::testing::SilentPort silent;
    engine::HttpLimits limits;
    // Short, so that the silent server is given up quickly; it is also the 0.3 s in that case's
    // expected line.
    limits.stallTimeout = 300ms;
    engine::Http::SetLimits(limits);
    switch (c.where) {
        case Where::Server:
            SelfAdDefine::SetBaseUrl(server_.Url("/"));
            break;
        case Where::ClosedPort:
            SelfAdDefine::SetBaseUrl(
                "http://127.0.0.1:" + std::to_string(noughts::testing::ClosedPort()) + "/");
            break;
        case Where::SilentPort:
            SelfAdDefine::SetBaseUrl(silent.Url("/"));
            break;
        case Where::NoServer:
            // With no base the address is just remote_config/conf/ and the file name, without a
            // scheme, which the fetch refuses.
            SelfAdDefine::SetBaseUrl("");
            break;
    }
    SelfAd* ad = SelfAd::Instance();
    ASSERT_TRUE(RunUntil([this] { return Settled(); }));
    EXPECT_TRUE(std::any_of(log_.Lines().begin(), log_.Lines().end(),
                            [&](const engine::LogLine& l) {
                                // Lines may go on with details that vary, such as an address with
                                // its port, so a match at the start is enough unless whole is set.
                                return c.whole ? l.text == c.line : l.text.rfind(c.line, 0) == 0;
                            }))
        << c.line;
    EXPECT_FALSE(ad->showAd);
    EXPECT_TRUE(ad->selfAdIconList.empty());
    EXPECT_TRUE(ad->portraitSelfAdUnitList.empty());
    EXPECT_TRUE(ad->landscapeSelfAdUnitList.empty());
    EXPECT_FALSE(ad->IsShowAd());
    EXPECT_FALSE(ad->GetAvaiableAd("quit", true));
    // Matters for malformed.conf, which names i1.png before it breaks off: nothing may be taken
    // from a catalogue that cannot be parsed.
    EXPECT_TRUE(PictureRequests().empty());
    // Once per run: no retry however long the game goes on.
    const std::size_t requests = server_.Requests().size();
    Frames(120);
    EXPECT_EQ(server_.Requests().size(), requests);
    // Counts the attempts in the log as well, since a retry to the closed or silent port would
    // never reach server_.
    EXPECT_EQ(log_.Count("FetchConfig url = "), 1u);
}

// The lines show the order of the checks: the 404 and 500 answers set no body either, yet they are
// reported by status and not as an empty body. The malformed catalogue is the one that passes the
// transfer and fails only in JsonSelfAd::Read, so its line has another prefix.
INSTANTIATE_TEST_SUITE_P(
    Answers, CatalogueFailureTest,
    ::testing::Values(
        FailureCase{"not_found", Where::Server, "not-found",
                    "www.error = The requested URL returned error: 404"},
        FailureCase{"server_error", Where::Server, "server-error",
                    "www.error = The requested URL returned error: 500"},
        FailureCase{"refused_connection", Where::ClosedPort, "com.a.b",
                    "www.error = Failed to connect"},
        FailureCase{"server_never_answers", Where::SilentPort, "com.a.b",
                    "www.error = no data for 0.3 s"},
        FailureCase{"truncated_body", Where::Server, "truncated",
                    "www.error = transfer closed with 90 bytes remaining to read"},
        FailureCase{"empty_body", Where::Server, "empty", "www.error = empty body, url = "},
        FailureCase{"malformed_json", Where::Server, "malformed",
                    "SelfAd FetchConfig error: the catalogue is not JSON"},
        FailureCase{"no_promotion_server", Where::NoServer, "com.a.b",
                    "www.error = only http, https and file:/// addresses are fetched"}),
    testing::ByName{});

}  // namespace
}  // namespace noughts
