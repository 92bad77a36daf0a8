/*
 * Splits an http or https address into scheme, host, port and request target, and resolves a
 * location against an address already parsed. Parse fills a local value and returns it only once
 * every check has passed. Resolve builds a complete address as text and sends it through Parse, so
 * its results meet the same rules.
 */
#include "engine/platform/WebAddress.h"

#include "engine/platform/Ascii.h"

namespace engine {

namespace {

using ascii::IsAddressChar;
using ascii::Lower;

// Knows lower-case letters only, so callers pass each character through Lower first.
bool IsHostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

}  // namespace

std::optional<WebAddress> WebAddress::Parse(std::string_view text, std::string* why) {
    auto no = [&](const std::string& reason) -> std::optional<WebAddress> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (text.empty()) return no("empty address");
    if (text.size() > 8192) return no("address too long");
    for (char c : text) {
        if (!IsAddressChar(c)) return no("address holds characters that must be percent-encoded");
    }
    WebAddress a;
    const size_t sep = text.find("://");
    if (sep == std::string_view::npos) return no("address has no scheme");
    for (char c : text.substr(0, sep)) a.scheme += Lower(c);
    if (a.scheme != "http" && a.scheme != "https")
        return no("scheme \"" + a.scheme + "\" is not http or https");
    std::string_view rest = text.substr(sep + 3);
    // A query or fragment can follow the host without a slash, so any of the three characters ends
    // it.
    const size_t hostEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, hostEnd);
    std::string_view tail = hostEnd == std::string_view::npos ? std::string_view() : rest.substr(hostEnd);
    // Only the part before the path is searched, so an '@' in a path or query is accepted.
    if (authority.find('@') != std::string_view::npos) return no("address carries a user name");
    std::string_view portText;
    if (authority.starts_with("[")) {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return no("unclosed IPv6 address");
        // The host is stored without brackets; Origin puts them back when it finds a colon in it.
        a.host = std::string(authority.substr(1, close - 1));
        for (char c : a.host) {
            if (!(IsHostChar(Lower(c)) || c == ':')) return no("bad IPv6 address");
        }
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (!after.starts_with(":")) return no("bad port");
            portText = after.substr(1);
        }
    } else {
        const size_t colon = authority.find(':');
        for (char c : authority.substr(0, colon)) {
            if (!IsHostChar(Lower(c))) return no("bad host name");
            a.host += Lower(c);
        }
        // A colon with nothing after it leaves the port text empty, and the scheme's default port
        // stands.
        if (colon != std::string_view::npos) portText = authority.substr(colon + 1);
    }
    if (a.host.empty()) return no("address has no host");
    a.port = a.scheme == "https" ? 443 : 80;
    if (!portText.empty()) {
        // Five digits give at most 99999, so the sum below cannot overflow before the range check.
        if (portText.size() > 5) return no("bad port");
        int port = 0;
        for (char c : portText) {
            if (c < '0' || c > '9') return no("bad port");
            port = port * 10 + (c - '0');
        }
        if (port < 1 || port > 65535) return no("bad port");
        a.port = port;
    }
    // The fragment stays on this side.
    tail = tail.substr(0, tail.find('#'));
    a.target.assign(tail);
    // The target always starts with a slash: an empty one becomes "/" and "?x=1" becomes "/?x=1".
    if (a.target.empty() || a.target.front() == '?') a.target.insert(a.target.begin(), '/');
    return a;
}

// The port is written even when it is the scheme's default.
std::string WebAddress::Origin() const {
    std::string out = scheme + "://";
    const bool v6 = host.find(':') != std::string::npos;
    if (v6) out += '[';
    out += host;
    if (v6) out += ']';
    out += ':';
    out += std::to_string(port);
    return out;
}

std::optional<WebAddress> WebAddress::Resolve(std::string_view location, std::string* why) const {
    if (location.find("://") != std::string_view::npos) return Parse(location, why);
    // Borrows this address's scheme. It must be tested before the single slash, which would match
    // too.
    if (location.starts_with("//")) return Parse(scheme + ":" + std::string(location), why);
    std::string path;
    if (location.starts_with("/")) {
        path = std::string(location);
    } else {
        // The query is cut first so that a slash inside it is not taken for a folder. From
        // "/a/b?p=/c", the location "d" gives "/a/d".
        const std::string base = target.substr(0, target.find('?'));
        path = base.substr(0, base.find_last_of('/') + 1) + std::string(location);
    }
    return Parse(Origin() + path, why);
}

}  // namespace engine
