/*
 * Runs Http::Get against refused addresses, a local server, dead ports and files, and checks the
 * body, the error text and the log line each request ends with. A request that passes the first
 * address check moves on only when Http::Poll is called, so the tests poll through Await until it
 * is done. Failures show up as a non-empty error and not as exceptions. Size and stall limits come
 * either with a single request or from the process-wide setting, which the fixture puts back after
 * each test.
 */
#include "engine/services/Http.h"

#include <gtest/gtest.h>

#include <ostream>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "CaseNames.h"
#include "TempDir.h"
#include "engine/services/LocalServer.h"
#include "engine/services/Log.h"

namespace noughts::engine {
namespace {

using namespace std::chrono_literals;
using noughts::testing::LocalServer;

// Polls until the request is done, as the frame loop would. The bound only keeps a broken
// build from hanging the suite; what is checked is the outcome.
bool Await(const HttpRequest& request) {
    // A steady clock, so a change of the system time cannot shorten or stretch the bound.
    const auto giveUp = std::chrono::steady_clock::now() + 30s;
    while (!request.done() && std::chrono::steady_clock::now() < giveUp) {
        Http::Poll();
        std::this_thread::sleep_for(1ms);
    }
    // False when the bound ran out first, which callers turn into a test failure.
    return request.done();
}

class HttpTest : public ::testing::Test {
protected:
    // Some tests change the process-wide limits; without this the next test would inherit a tiny
    // body bound or a short stall time.
    void TearDown() override { Http::SetLimits(HttpLimits{}); }
    LogCapture log_;
};

// --- Addresses that are never fetched -----------------------------------------------------

struct RefusedCase {
    const char* name;
    const char* url;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedAddressTest : public HttpTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedAddressTest, FailsAtOnceWithALogLineAndNoTransfer) {
    std::shared_ptr<HttpRequest> request = Http::Get(GetParam().url);
    // Checked without a single Poll: a refused address is finished by the time Get returns.
    EXPECT_TRUE(request->done());
    EXPECT_FALSE(request->error().empty());
    EXPECT_TRUE(request->body().empty());
    EXPECT_EQ(Http::Running(), 0u);
    EXPECT_TRUE(log_.Contains(Str("Http GET ", GetParam().url, " failed: ")));
}

// Besides foreign schemes, the table holds near misses of accepted ones: a file address that names
// a host, and "http:" without its slashes. A relative path and an empty text have no scheme at
// all.
INSTANTIATE_TEST_SUITE_P(
    Schemes, RefusedAddressTest,
    ::testing::Values(RefusedCase{"ftp", "ftp://127.0.0.1/picture.png"},
                      RefusedCase{"gopher", "gopher://127.0.0.1/1"},
                      RefusedCase{"data", "data:text/plain,hello"},
                      RefusedCase{"file_with_a_host", "file://example.org/etc/passwd"},
                      RefusedCase{"no_scheme", "remote_config/conf/com.a.b.conf?r=1"},
                      RefusedCase{"empty", ""},
                      RefusedCase{"scheme_without_slashes", "http:127.0.0.1/x"}),
    noughts::testing::ByName{});

// --- Answers of a real server ---------------------------------------------------------------

class HttpServerTest : public HttpTest {
protected:
    // 65536 bytes. The paths and error texts in the tables below spell out this number and the one
    // above it, so they must change along with it.
    static constexpr std::size_t kBound = 64 * 1024;

    // The handlers are registered while the member is built, so a test can ask for any path at
    // once. The number in a path such as "/sized/10" is picked out by the pattern and sets the
    // length of the body.
    LocalServer server_{[](httplib::Server& s) {
        s.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        s.Get("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("an error page", "text/plain");
        });
        s.Get("/to-ok",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
        // Leads from http to a local file. The failure table expects this to end as an error, so a
        // server cannot make the client read files.
        s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        s.Get("/loop",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        s.Get("/sized/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
        });
        // A chunked answer declares no length up front, so the bound can only be applied while the
        // bytes come in. One route goes a single byte over and the other ends exactly on it.
        noughts::testing::AddChunkedRoute(s, "/chunked-over", kBound + 1);
        noughts::testing::AddChunkedRoute(s, "/chunked-at", kBound);
        noughts::testing::AddTruncatedRoute(s, "/truncated");
    }};

    std::shared_ptr<HttpRequest> Fetch(const std::string& path) {
        HttpLimits limits;
        limits.maxBodyBytes = kBound;
        std::shared_ptr<HttpRequest> request = Http::Get(server_.Url(path), limits);
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(Await(*request)) << path;
        return request;
    }
};

TEST_F(HttpServerTest, ABodyArrivesWhole) {
    std::shared_ptr<HttpRequest> request = Fetch("/ok");
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->body(), "hello");
    // The request is still held here, so a finished one stops counting as running even while its
    // owner keeps it.
    EXPECT_EQ(Http::Running(), 0u);
}

TEST_F(HttpServerTest, TheSchemeIsReadWithoutRegardToCase) {
    std::string url = server_.Url("/ok");
    // Replaces just the four letters of the scheme and leaves the rest of the address as it was.
    url.replace(0, 4, "HTTP");
    std::shared_ptr<HttpRequest> request = Http::Get(url);
    ASSERT_TRUE(Await(*request));
    EXPECT_EQ(request->body(), "hello");
}

TEST_F(HttpServerTest, ARedirectWithinHttpIsFollowed) {
    std::shared_ptr<HttpRequest> request = Fetch("/to-ok");
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->body(), "hello");
}

TEST_F(HttpServerTest, RequestsRunSideBySide) {
    std::shared_ptr<HttpRequest> first = Http::Get(server_.Url("/ok"));
    std::shared_ptr<HttpRequest> second = Http::Get(server_.Url("/sized/10"));
    // Both count from the moment Get returns, before any Poll.
    EXPECT_EQ(Http::Running(), 2u);
    ASSERT_TRUE(Await(*first));
    ASSERT_TRUE(Await(*second));
    EXPECT_EQ(first->body(), "hello");
    EXPECT_EQ(second->body(), std::string(10, 'x'));
}

TEST_F(HttpServerTest, DroppingAnUnfinishedRequestAbandonsIt) {
    std::shared_ptr<HttpRequest> request = Http::Get(server_.Url("/ok"));
    EXPECT_EQ(Http::Running(), 1u);
    // Releases the test's pointer to the request. The count must drop at once, without a Poll.
    request.reset();
    EXPECT_EQ(Http::Running(), 0u);
    Http::Poll();  // nothing left to finish
}

struct FailureCase {
    const char* name;
    const char* path;
    const char* errorHolds;  // a piece of the error text
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class HttpFailureTest : public HttpServerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpFailureTest, EndsAsAnErrorWithItsLogLine) {
    std::shared_ptr<HttpRequest> request = Fetch(GetParam().path);
    // Only a piece of the text is compared, so the rest of the wording may differ. The log line
    // must name the address first asked for, even when the failure comes after a redirect.
    EXPECT_NE(request->error().find(GetParam().errorHolds), std::string::npos) << request->error();
    EXPECT_TRUE(log_.Contains(Str("Http GET ", server_.Url(GetParam().path), " failed: ")));
    EXPECT_EQ(Http::Running(), 0u);
}

// An error status counts as a failure although the server sends a page with it, and a connection
// that closes early is not passed off as a short body. Size 65537 is one byte over the bound.
INSTANTIATE_TEST_SUITE_P(
    Answers, HttpFailureTest,
    ::testing::Values(
        FailureCase{"not_found", "/status/404", "404"},
        FailureCase{"server_error", "/status/500", "500"},
        FailureCase{"truncated_body", "/truncated", "transfer closed"},
        FailureCase{"redirect_to_a_file", "/to-file", "file"},
        FailureCase{"redirect_loop", "/loop", "redirect"},
        // The declared size is refused before the body; the chunked one is cut off as it comes.
        FailureCase{"declared_size_over_the_bound", "/sized/65537", "larger than 65536 bytes"},
        FailureCase{"chunked_body_over_the_bound", "/chunked-over", "larger than 65536 bytes"}),
    noughts::testing::ByName{});

struct BoundCase {
    const char* name;
    const char* path;
};

void PrintTo(const BoundCase& c, std::ostream* os) {
    *os << c.name;
}

class HttpBoundTest : public HttpServerTest, public ::testing::WithParamInterface<BoundCase> {};

// The bound is inclusive, whether the length is declared or found out by counting chunks. Together
// with the failures at one byte more, this pins the limit from both sides.
TEST_P(HttpBoundTest, ABodyOfExactlyTheBoundIsKept) {
    std::shared_ptr<HttpRequest> request = Fetch(GetParam().path);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->body().size(), kBound);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HttpBoundTest,
                         ::testing::Values(BoundCase{"declared", "/sized/65536"},
                                           BoundCase{"chunked", "/chunked-at"}),
                         noughts::testing::ByName{});

// --- Connections that go nowhere --------------------------------------------------------------

TEST_F(HttpTest, ARefusedConnectionIsAnError) {
    // The address is kept in a variable because the log check needs the very same text, port
    // included.
    const std::string url =
        "http://127.0.0.1:" + std::to_string(noughts::testing::ClosedPort()) + "/x";
    std::shared_ptr<HttpRequest> request = Http::Get(url);
    ASSERT_TRUE(Await(*request));
    EXPECT_FALSE(request->error().empty());
    EXPECT_TRUE(log_.Contains(Str("Http GET ", url, " failed: ")));
}

TEST_F(HttpTest, AServerThatNeverAnswersEndsAtTheStallLimit) {
    noughts::testing::SilentPort silent;
    HttpLimits limits;
    limits.stallTimeout = 300ms;
    // Get is called without limits below, so it takes these process-wide ones. They must be set
    // before the request is made.
    Http::SetLimits(limits);
    std::shared_ptr<HttpRequest> request = Http::Get(silent.Url("/catalogue"));
    ASSERT_TRUE(Await(*request));
    // The limit of 300 ms is written in seconds in the error text.
    EXPECT_EQ(request->error(), "no data for 0.3 s");
    EXPECT_TRUE(log_.Contains(Str("Http GET ", silent.Url("/catalogue"), " failed: no data")));
}

TEST_F(HttpTest, LimitsAreProcessWideUntilSetBack) {
    HttpLimits limits;
    limits.maxBodyBytes = 7;
    Http::SetLimits(limits);
    EXPECT_EQ(Http::Limits().maxBodyBytes, 7u);
    Http::SetLimits(HttpLimits{});
    // 16 shifted left by 20 is 16777216 bytes, or 16 MiB, the default bound of an untouched
    // HttpLimits.
    EXPECT_EQ(Http::Limits().maxBodyBytes, std::size_t{16} << 20);
    EXPECT_EQ(Http::Limits().stallTimeout, 15s);
}

// --- Local files ------------------------------------------------------------------------------

TEST_F(HttpTest, AFileAddressReadsTheLocalFile) {
    noughts::testing::TempDir dir;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the request reads the file.
    std::ofstream(dir / "catalogue.json") << R"({"show":"true"})";
    std::shared_ptr<HttpRequest> request = Http::Get("file://" + (dir / "catalogue.json").string());
    ASSERT_TRUE(Await(*request));
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->body(), R"({"show":"true"})");
}

TEST_F(HttpTest, AMissingFileIsAnError) {
    noughts::testing::TempDir dir;
    const std::string url = "file://" + (dir / "missing.json").string();
    std::shared_ptr<HttpRequest> request = Http::Get(url);
    // A missing file passes the address check and fails later, so it is awaited like a transfer.
    ASSERT_TRUE(Await(*request));
    EXPECT_FALSE(request->error().empty());
    EXPECT_TRUE(log_.Contains(Str("Http GET ", url, " failed: ")));
}

TEST_F(HttpTest, AFileOverTheBoundIsAnError) {
    noughts::testing::TempDir dir;
    std::ofstream(dir / "big") << std::string(100, 'x');
    HttpLimits limits;
    // One byte less than the file holds. The limit goes to this request alone and leaves the
    // process-wide one as it is.
    limits.maxBodyBytes = 99;
    std::shared_ptr<HttpRequest> request = Http::Get("file://" + (dir / "big").string(), limits);
    ASSERT_TRUE(Await(*request));
    EXPECT_EQ(request->error(), "the body is larger than 99 bytes");
}

}  // namespace
}  // namespace noughts::engine
