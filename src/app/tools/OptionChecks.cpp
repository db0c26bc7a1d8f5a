/*
 * Builds CLI11 validators for whole numbers, non-empty texts, window sizes and server addresses,
 * and turns a failed parse into an exit status. A validator answers with an empty string to accept
 * a value and with the complaint to refuse it; only the whole-number one also rewrites the text.
 * Numbers go through one path: sign stripped, digits checked, magnitude read, range compared. An
 * address is cut down to its authority, then to host and port, and the first problem found is the
 * one reported.
 */
#include "app/tools/OptionChecks.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iostream>
#include <optional>
#include <string_view>

#include "engine/services/HttpAddress.h"

namespace noughts::app {

namespace {

// An empty run is refused, so "" and a lone "-" fail here before any conversion. The lambda takes
// unsigned char because isdigit is undefined for negative char values.
bool AllDigits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The magnitude of a run of decimal digits, or nothing when it exceeds 64 bits.
std::optional<uint64_t> Magnitude(std::string_view digits) {
    uint64_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars reports a range error for 18446744073709551616 (2^64), which becomes nothing
    // rather than a wrapped value.
    if (ec != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

// `text` as a number from `min` to `max` in its plain form ("-12", "7"), or nothing.
std::optional<std::string> PlainWholeNumber(std::string_view text, int64_t min, uint64_t max) {
    // The sign is noted before it is cut off, and only one is cut: "+-5" leaves "-5", which is not
    // all digits.
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    if (!AllDigits(text)) {
        return std::nullopt;
    }
    const std::optional<uint64_t> m = Magnitude(text);
    if (!m) {
        return std::nullopt;
    }
    // "-0" skips this branch and comes out as "0". For min = -128 the limit is -(-127) = 127, so m
    // = 128 passes (127 > 127 is false) and m = 129 is refused. Adding 1 before negating keeps
    // even the lowest int64_t representable. max needs no test, being unsigned.
    if (negative && *m != 0) {
        // -m >= min, written without overflowing: m <= -(min + 1) + 1.
        if (min >= 0 || *m - 1 > static_cast<uint64_t>(-(min + 1))) {
            return std::nullopt;
        }
        return "-" + std::to_string(*m);
    }
    // min is compared only when positive, since the cast would turn a negative one into a huge
    // number and refuse everything below it.
    if (*m > max || (min > 0 && *m < static_cast<uint64_t>(min))) {
        return std::nullopt;
    }
    return std::to_string(*m);
}

// The part of `host[:port]` after a host, checked: nothing, or a port from 1 to 65535.
std::string PortProblem(std::string_view rest) {
    if (rest.empty()) {
        return {};
    }
    // A bare ":" is refused because no digits follow it, and so is anything after the host that
    // does not start with a colon.
    const std::optional<uint64_t> port =
        rest.front() == ':' && AllDigits(rest.substr(1)) ? Magnitude(rest.substr(1)) : std::nullopt;
    return port && *port >= 1 && *port <= 65535 ? std::string{}
                                                : "the port is not a number from 1 to 65535";
}

std::string HostProblem(std::string_view authority) {
    // User information ends at the last '@', so "user@host:80" is judged as "host:80".
    if (auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    if (authority.empty()) {
        return "it names no host";
    }
    if (authority.front() == '[') {
        const auto close = authority.find(']');
        // With no closing bracket the length is 0, which avoids computing with npos; the test of
        // close below then refuses it. "[::1]:8080" has close = 4, giving "::1" inside and ":8080"
        // for the port check.
        const std::string_view inside =
            authority.substr(1, close == std::string_view::npos ? 0 : close - 1);
        const bool sound = close != std::string_view::npos && !inside.empty() &&
                           std::all_of(inside.begin(), inside.end(), [](unsigned char c) {
                               return std::isxdigit(c) != 0 || c == ':' || c == '.';
                           });
        if (!sound) {
            return "its host is not a bracketed IPv6 address";
        }
        return PortProblem(authority.substr(close + 1));
    }
    // The first colon ends the host, so an IPv6 address without brackets is refused: "::1" has an
    // empty host, and "fe80::1" leaves "::1" as its port.
    const auto colon = authority.find(':');
    const std::string_view host = authority.substr(0, colon);
    const bool sound = !host.empty() && std::all_of(host.begin(), host.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~' || c == '%';
    });
    if (!sound) {
        return "its host is not a name or an address";
    }
    return PortProblem(colon == std::string_view::npos ? std::string_view{}
                                                       : authority.substr(colon));
}

}  // namespace

CLI::Validator WholeNumber(int64_t min, uint64_t max) {
    const std::string range = std::to_string(min) + " to " + std::to_string(max);
    return CLI::Validator(
        [min, max, range](std::string& text) {
            std::optional<std::string> plain = PlainWholeNumber(text, min, max);
            if (!plain) {
                return "wants a whole number from " + range + ", not '" + text + "'";
            }
            // CLI11 passes this changed text on to the conversion when the validator was given to
            // transform(): "+010" arrives there as "10".
            text = *plain;
            return std::string{};
        },
        "INT in " + range);
}

CLI::Validator NotEmpty() {
    return CLI::Validator(
        [](const std::string& text) {
            return text.empty() ? std::string("wants a value, not an empty text") : std::string{};
        },
        "");
}

CLI::Validator WindowSize() {
    return CLI::Validator(
        [](const std::string& text) {
            // Without an 'x' the second side is empty and refused. Splitting at the first one
            // makes "8x6x2" fail too, as its second side is "6x2".
            const auto x = text.find('x');
            const std::string_view view(text);
            const std::string_view sides[] = {view.substr(0, x), x == std::string::npos
                                                                     ? std::string_view{}
                                                                     : view.substr(x + 1)};
            for (std::string_view side : sides) {
                // PlainWholeNumber has to come first: it refuses an empty side, so front() is not
                // reached on one. The sign tests are needed because "+800" is a whole number to
                // it.
                if (!PlainWholeNumber(side, 1, kMaxWindowSide) || side.front() == '+' ||
                    side.front() == '-') {
                    return "wants WIDTHxHEIGHT with each side from 1 to " +
                           std::to_string(kMaxWindowSide) + ", not '" + text + "'";
                }
            }
            return std::string{};
        },
        "WIDTHxHEIGHT");
}

std::string ServerAddressProblem(const std::string& value) {
    if (std::string refused = engine::HttpRefusal(value); !refused.empty()) {
        return refused;
    }
    if (engine::StartsWithNoCase(value, "file:///")) {
        return {};
    }
    std::string_view rest(value);
    rest.remove_prefix(rest.find("://") + 3);
    return HostProblem(rest.substr(0, rest.find_first_of("/?#")));
}

CLI::Validator ServerAddress() {
    return CLI::Validator(
        [](const std::string& text) {
            const std::string problem = ServerAddressProblem(text);
            return problem.empty() ? problem
                                   : "wants an http or https address with a host (or file:///), "
                                     "not '" +
                                         text + "': " + problem;
        },
        "URL");
}

int ExitForParseError(const CLI::App& app, const CLI::ParseError& error) {
    // A RuntimeError carries the code its callback chose, and app.exit returns it unchanged. Other
    // failures get the one status below instead of CLI11's own code for each kind of error.
    if (error.get_exit_code() == 0 || dynamic_cast<const CLI::RuntimeError*>(&error) != nullptr) {
        return app.exit(error);  // help is printed; a subcommand's failure has said its line
    }
    std::cerr << "noughts: " << error.what() << '\n';
    return kExitBadCommandLine;
}

}  // namespace noughts::app
