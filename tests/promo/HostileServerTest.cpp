// The promotion path against a server that means harm or is merely broken: nothing it sends
// crashes the game, fills its disk, stalls its frames or writes its log.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "CaseNames.h"
#include "PromoFixture.h"
#include "TestPictures.h"
#include "engine/services/LocalServer.h"
#include "engine/services/Utils.h"
#include "engine/ui/PictureLoad.h"
#include "promo/AssetDownloader.h"
#include "promo/SelfAd.h"

namespace noughts {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A catalogue with one good icon, one application whose portrait picture is `picture` and a good
// landscape picture.
std::string CatalogueWith(const std::string& picture) {
    return R"({"show":"true","icon":["good.png"],"app":[{"portrait_pic":[")" + picture +
           R"("],"lanscape_pic":["good.png"],"url":"U","priority":1,"id":"com.x"}]})";
}

// Picture bodies by name, as a hostile server sends them.
std::string BodyOf(const std::string& name) {
    if (name == "html.png") {
        return "<html><body>Moved</body></html>";
    }
    if (name == "truncated.png") {
        const std::string png = noughts::testing::PngBytes(64, 64, 0, true);
        return png.substr(0, png.size() / 2);
    }
    if (name == "bomb.png") {
        return noughts::testing::PngClaiming(30000, 30000);
    }
    if (name == "broken.png") {
        return noughts::testing::PngWithBrokenData();
    }
    if (name == "big.png") {  // within the bounds of a picture, not of a small disk
        return noughts::testing::PngBytes(700, 700, 0, true);
    }
    return noughts::testing::PngBytes(6, 4);
}

void HostileRoutes(httplib::Server& s) {
    s.Get("/remote_config/pic/missing.png",
          [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    s.Get("/remote_config/(icon|pic)/(.+)",
          [](const httplib::Request& req, httplib::Response& res) {
              res.set_content(BodyOf(req.matches[2]), "image/png");
          });
    s.Get("/remote_config/conf/pic-([a-z]+).conf", [](const httplib::Request& req,
                                                      httplib::Response& res) {
        res.set_content(CatalogueWith(std::string(req.matches[1]) + ".png"), "application/json");
    });
    // One byte at a time, each well inside the stall bound: only a total deadline ends it.
    s.Get("/remote_config/conf/trickle.conf", [](const httplib::Request&, httplib::Response& res) {
        // A type the server does not compress: compression would hold the bytes back.
        res.set_chunked_content_provider("application/octet-stream",
                                         [](size_t, httplib::DataSink& sink) {
                                             std::this_thread::sleep_for(100ms);
                                             return sink.is_writable() && sink.write("{", 1);
                                         });
    });
    s.Get("/remote_config/conf/full.conf", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(
            R"({"show":"true","icon":["f0.png","f1.png","f2.png","f3.png","f4.png","f5.png",)"
            R"("f6.png","f7.png"],"app":[{"portrait_pic":["f8.png","f9.png","f10.png",)"
            R"("f11.png"],"lanscape_pic":["big.png"],"url":"U","priority":1,"id":"com.x"}]})",
            "application/json");
    });
    s.Get("/remote_config/conf/control.conf", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"show":"true","icon":["a\r\nerror: forged line","b\u0000c"],"app":[]})",
                        "application/json");
    });
    s.Get("/remote_config/conf/crowd.conf", [](const httplib::Request&, httplib::Response& res) {
        std::string icons;
        for (int i = 0; i < 1000; ++i) {
            icons += (i ? ",\"i" : "\"i") + std::to_string(i) + ".png\"";
        }
        std::string pictures;
        for (int i = 0; i < 100; ++i) {
            pictures += (i ? ",\"p" : "\"p") + std::to_string(i) + ".png\"";
        }
        std::string apps;
        for (int i = 0; i < 50; ++i) {
            apps += std::string(i ? "," : "") + R"({"portrait_pic":[)" + pictures +
                    R"(],"lanscape_pic":[)" + pictures + R"(],"url":"U","priority":1,"id":"a)" +
                    std::to_string(i) + "\"}";
        }
        res.set_content(R"({"show":"true","icon":[)" + icons + R"(],"app":[)" + apps + "]}",
                        "application/json");
    });
}

class HostileServerTest : public testing::PromoTest {
protected:
    SelfAd* Run(const std::string& packageId) {
        engine::Device::SetPackageId(packageId);
        SelfAdDefine::SetBaseUrl(server_.Url("/"));
        SelfAd* ad = SelfAd::Instance();
        EXPECT_TRUE(RunUntil([this] { return Settled(); }));
        return ad;
    }
    std::string CacheFile(const std::string& path) const {
        return (dir_ / engine::Utils::Md5Sum(server_.Url(path))).string();
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    noughts::testing::LocalServer server_{HostileRoutes};
};

struct BadPicture {
    const char* name;
    const char* reason;  // the start of what the one failure line says
};

void PrintTo(const BadPicture& c, std::ostream* os) {
    *os << c.name;
}

class BadPictureTest : public HostileServerTest,
                       public ::testing::WithParamInterface<BadPicture> {};

// Never cached, never loaded, never offered; one line with the address and the reason.
TEST_P(BadPictureTest, IsRefusedWithOneLineAndNeverKeptOrOffered) {
    const BadPicture& c = GetParam();
    SelfAd* ad = Run(std::string("pic-") + c.name);
    const std::string path = std::string("/remote_config/pic/") + c.name + ".png";
    const SelfAdUnitAsset& bad = *ad->portraitSelfAdUnitList.at(0).assets.at(0);
    EXPECT_FALSE(bad.isLoaded);
    EXPECT_FALSE(fs::exists(CacheFile(path)));
    EXPECT_FALSE(ad->IsShowAd());
    EXPECT_FALSE(ad->GetAvaiableAd("quit", true));
    const std::string line = std::string("DownloadAsset www.error = ") + c.reason;
    EXPECT_EQ(log_.Count(line), 1u) << line;
    EXPECT_EQ(log_.Count(", url = " + server_.Url(path)), 1u);
    EXPECT_EQ(log_.Count("Http GET"), 0u);  // the one line is the downloader's
    // The good pictures beside it are kept as ever.
    EXPECT_TRUE(ad->landscapeSelfAdUnitList.at(0).IsLoaded());
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, BadPictureTest,
    ::testing::Values(BadPicture{"html", "not a PNG or JPEG"}, BadPicture{"truncated", "truncated"},
                      BadPicture{"bomb", "too large: 30000×30000"},
                      BadPicture{"broken", "does not decode"},
                      BadPicture{"missing", "The requested URL returned error: 404"}),
    testing::ByName{});

TEST_F(HostileServerTest, ATricklingCatalogueIsGivenUpAtTheTotalDeadline) {
    engine::HttpLimits limits;
    limits.stallTimeout = 5s;  // never reached: a byte comes every 0.1 s
    limits.totalTimeout = 700ms;
    engine::Http::SetLimits(limits);
    SelfAd* ad = Run("trickle");
    EXPECT_TRUE(log_.Contains("www.error = not finished within 0.7 s, url = "));
    EXPECT_EQ(log_.Count("www.error = "), 1u);
    EXPECT_FALSE(ad->showAd);
}

TEST_F(HostileServerTest, NamesFromTheServerCannotForgeOrBreakALogLine) {
    Run("control");
    for (const engine::LogLine& line : log_.Lines()) {
        EXPECT_EQ(line.text.find_first_of(std::string("\r\n\0", 3)), std::string::npos)
            << line.text;
    }
    EXPECT_TRUE(log_.Contains("dataIcon = a\\r\\nerror: forged line, dataPriority = 1"));
    EXPECT_TRUE(log_.Contains("dataIcon = b\\0c, dataPriority = 1"));
}

TEST_F(HostileServerTest, ACrowdedCatalogueIsCutToAHandfulWithOneLineEach) {
    SelfAd* ad = Run("crowd");
    EXPECT_EQ(ad->selfAdIconList.size(), SelfAd::kMaxIcons);
    ASSERT_EQ(ad->portraitSelfAdUnitList.size(), SelfAd::kMaxApps);
    EXPECT_EQ(ad->landscapeSelfAdUnitList.at(0).assets.size(), SelfAd::kMaxPicturesPerApp);
    EXPECT_EQ(log_.Count("the catalogue lists 1000 icons; the first 8 are taken"), 1u);
    EXPECT_EQ(log_.Count("the catalogue lists 50 applications; the first 8 are taken"), 1u);
    EXPECT_EQ(log_.Count("the catalogue lists 100 portrait pictures; the first 4 are taken"),
              SelfAd::kMaxApps);
    // The body is logged cut, with its size.
    for (const engine::LogLine& line : log_.Lines()) {
        if (line.text.rfind("www.text = ", 0) == 0) {
            EXPECT_LT(line.text.size(), 260u);
            EXPECT_NE(line.text.find(" bytes)"), std::string::npos);
        }
    }
    EXPECT_LE(server_.Count("/remote_config/"),
              1 + SelfAd::kMaxIcons + SelfAd::kMaxApps * 2 * SelfAd::kMaxPicturesPerApp);
}

// What a killed run or an older build left: a half-written download, a file that is no
// picture under a listed name, a picture the catalogue dropped. The next start clears them
// and fetches the listed picture again.
TEST_F(HostileServerTest, AtStartTheCacheKeepsOnlySoundListedPictures) {
    const std::string part = CacheFile("/remote_config/pic/good.png") + ".part-Ab12Cd";
    const std::string listedButBroken = CacheFile("/remote_config/icon/good.png");
    const std::string dropped = CacheFile("/remote_config/pic/gone.png");
    Write(part, "half a picture");
    Write(listedButBroken, "<html>not a picture</html>");
    Write(dropped, noughts::testing::PngBytes(4, 4));
    SelfAd* ad = Run("pic-good");
    EXPECT_FALSE(fs::exists(part));
    EXPECT_FALSE(fs::exists(dropped));
    EXPECT_EQ(server_.Count("/remote_config/icon/good.png"), 1u);  // fetched again
    EXPECT_EQ(engine::PictureFileRefusal(listedButBroken), "");
    EXPECT_TRUE(ad->IsShowAd());
    std::vector<std::string> expected = {
        engine::Utils::Md5Sum(server_.Url("/remote_config/pic/good.png")),
        engine::Utils::Md5Sum(server_.Url("/remote_config/icon/good.png"))};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Files(), expected);
}

TEST_F(HostileServerTest, APictureNeverTakesTheDiskTheStoreNeeds) {
    AssetDownloader::SetFreeSpaceProbe([] { return AssetDownloader::kDiskReserveBytes + 4096; });
    SelfAd* ad = Run("pic-big");
    EXPECT_FALSE(ad->portraitSelfAdUnitList.at(0).IsLoaded());
    EXPECT_FALSE(fs::exists(CacheFile("/remote_config/pic/big.png")));
    EXPECT_TRUE(log_.Contains("DownloadAsset www.error = too little free disk ("));
}

TEST_F(HostileServerTest, TheCacheStaysUnderItsCap) {
    // The twelve pictures the catalogue lists beside big.png are in the cache already, nearly
    // filling it.
    const std::string filler = noughts::testing::PngBytes(720, 720, 0, true);
    for (int i = 0; i < 12; ++i) {
        const std::string kind = i < 8 ? "icon" : "pic";
        Write(CacheFile("/remote_config/" + kind + "/f" + std::to_string(i) + ".png"), filler);
    }
    ASSERT_LE(AssetDownloader::CacheBytes(), AssetDownloader::kMaxCacheBytes);
    ASSERT_GT(AssetDownloader::CacheBytes() + filler.size(), AssetDownloader::kMaxCacheBytes);
    SelfAd* ad = Run("full");
    EXPECT_EQ(server_.Count("/remote_config/pic/big.png"), 1u);
    EXPECT_FALSE(ad->landscapeSelfAdUnitList.at(0).IsLoaded());
    EXPECT_TRUE(log_.Contains("DownloadAsset www.error = the picture cache is full ("));
    EXPECT_LE(AssetDownloader::CacheBytes(), AssetDownloader::kMaxCacheBytes);
    EXPECT_TRUE(ad->portraitSelfAdUnitList.at(0).IsLoaded());  // what it holds still shows
}

}  // namespace
}  // namespace noughts
