// Small checks for text that comes from outside (addresses, locales, downloaded names): ASCII
// case folding that ignores the C locale, the characters an address may hold, and excerpts that
// are safe to put in a log line.
#pragma once

#include <string>
#include <string_view>

namespace engine::ascii {

constexpr char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

/// The characters an address may hold as written (RFC 3986); anything else must be
/// percent-encoded by whoever made the address.
constexpr bool IsAddressChar(char c) {
    if (IsLetter(c) || (c >= '0' && c <= '9')) return true;
    for (char ok : std::string_view("-._~:/?#[]@!$&'()*+,;=%")) {
        if (c == ok) return true;
    }
    return false;
}

/// At most `maxLength` characters of `text`, each one outside printable ASCII shown as '?',
/// with "..." when cut short: a line break from outside never splits a log line.
inline std::string Printable(std::string_view text, size_t maxLength) {
    std::string out;
    for (char c : text.substr(0, maxLength)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (text.size() > maxLength) out += "...";
    return out;
}

}  // namespace engine::ascii
