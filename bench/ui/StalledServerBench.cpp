// A frame of the menu while the promotion catalogue is requested from a server that accepts the
// connection and never answers, beside a frame of the same menu with no promotion at all: the
// download is polled on the frame loop, so the two must cost about the same.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/headless/Harness.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"

namespace noughts {
namespace {

// A socket that listens and never accepts: the kernel completes the connection, nobody answers.
int SilentPort(int& fd) {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd, 8);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    return ntohs(addr.sin_port);
}

void MenuFrames(benchmark::State& state, bool stalledServer) {
    engine::Log::SetEnabled(false);
    int fd = -1;
    app::PlayOptions o = app::Harness::DefaultOptions();
    std::filesystem::path params;
    if (stalledServer) {
        o.promoUrl = "http://127.0.0.1:" + std::to_string(SilentPort(fd)) + "/";
        params = std::filesystem::temp_directory_path() /
                 ("noughts-bench-promo-" + std::to_string(::getpid()) + ".json");
        std::ofstream(params) << R"({"ad_provider":"own=1","ad_opts":"full_on=1"})";
        o.onlineParams = params;
    }
    {
        app::Harness h(o);
        h.Advance(3.0);  // the provider is made and the catalogue request is under way
        for (auto _ : state) {
            engine::Scene::Step(engine::Time::kFixedStep);
        }
    }
    if (fd >= 0) {
        ::close(fd);
        std::filesystem::remove(params);
    }
    engine::Log::SetEnabled(true);
}

void BM_MenuFrame_Plain(benchmark::State& state) {
    MenuFrames(state, false);
}
void BM_MenuFrame_CatalogueFromAStalledServer(benchmark::State& state) {
    MenuFrames(state, true);
}
BENCHMARK(BM_MenuFrame_Plain);
BENCHMARK(BM_MenuFrame_CatalogueFromAStalledServer);

}  // namespace
}  // namespace noughts
