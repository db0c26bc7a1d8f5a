#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace noughts::engine {

// What bounds one request. Each bound, when reached, ends the request as an error.
struct HttpLimits {
    // Resolving the name and connecting.
    std::chrono::milliseconds connectTimeout{10'000};
    // No byte (header or body) received for this long, the connection phase included.
    std::chrono::milliseconds stallTimeout{15'000};
    // The whole request, however steadily its bytes trickle in.
    std::chrono::milliseconds totalTimeout{60'000};
    // The body, counted as it is delivered (after any content decoding).
    std::size_t maxBodyBytes = std::size_t{16} << 20;
    // false: the caller logs a failure itself, in its own one line.
    bool logFailures = true;
};

// One GET request. It is made by Http::Get and moves on only inside Http::Poll; done() stays
// false until then. Dropping the last handle of an unfinished request abandons its transfer.
class HttpRequest {
public:
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& url() const { return url_; }
    bool done() const { return done_; }
    // Why the request failed; empty while it runs and when it succeeded.
    const std::string& error() const { return error_; }
    // The body received so far (the whole body once done without an error).
    const std::string& body() const { return body_; }

private:
    friend class Http;
    struct Transfer;
    HttpRequest(std::string url, bool logFailures);
    // The start both implementations share: the request, already finished when its address is
    // refused.
    static std::shared_ptr<HttpRequest> Start(std::string url, const HttpLimits& limits);
    // Ends the transfer (each implementation its own way), then settles.
    void Finish(std::string error);
    // Marks the request done with `error` (empty on success) and logs a failure.
    void Settle(std::string error);
    // libcurl's write and header callbacks; `user` is the request.
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user);

    std::string url_;
    bool logFailures_ = true;
    bool done_ = false;
    std::string error_;
    std::string body_;
    std::unique_ptr<Transfer> transfer_;
};

// GET requests over libcurl's multi interface, advanced without blocking by Poll, which the
// routines that wait on a request call each time they look (once per frame, or every 0.1 s):
// no frame ever waits on the network. Names are resolved on libcurl's resolver thread.
//
// Only http://, https:// and file:/// addresses are fetched; any other address fails at once
// with a log line, and redirects may only lead to http or https. HTTP statuses of 400 and above
// are errors. Every failure is logged as a warning with its address, unless the request's
// limits leave that to the caller.
//
// Main thread only.
class Http {
public:
    // Starts a request under the process-wide limits, or under `limits`.
    static std::shared_ptr<HttpRequest> Get(std::string url);
    static std::shared_ptr<HttpRequest> Get(std::string url, const HttpLimits& limits);

    // Advances every transfer as far as it can go without waiting and finishes those that are
    // complete or past a limit.
    static void Poll();

    // Requests started but not finished.
    static std::size_t Running();

    // The limits later requests get (tests shorten them); the defaults are HttpLimits{}.
    static void SetLimits(const HttpLimits& limits);
    static const HttpLimits& Limits();
};

}  // namespace noughts::engine
