// A checked http or https address, split the way a client needs it. Anything unusual (a user
// name, spaces, a missing host, a bad port) is refused rather than guessed at.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct WebAddress {
    std::string scheme;  // "http" or "https"
    std::string host;    // without brackets for IPv6
    int port = 0;
    std::string target;  // path and query, at least "/"

    static std::optional<WebAddress> Parse(std::string_view text, std::string* why = nullptr);

    /// "scheme://host:port", the form the HTTP client takes.
    std::string Origin() const;
    std::string ToString() const { return Origin() + target; }
    /// A redirect's Location resolved against this address.
    std::optional<WebAddress> Resolve(std::string_view location, std::string* why = nullptr) const;
};

}  // namespace engine
