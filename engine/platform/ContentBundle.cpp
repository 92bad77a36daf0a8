/*
 * Reads and writes content bundles: JSON holding named objects and base64 PNG pictures. Parse
 * checks the whole text against the limits and returns either a complete bundle or null with a
 * reason, so callers never see a partial one. Objects are kept as JSON text and pictures as
 * decoded pixels, which the Find methods then look up by name. Build goes the other way with the
 * same base64 alphabet, and its output has the layout Parse expects.
 */
#include "engine/platform/ContentBundle.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Ascii.h"
#include "engine/platform/JsonText.h"

namespace engine {

namespace {

constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Names come from the download.
std::string Printable(std::string_view name) {
    return ascii::Printable(name, 64);
}

}  // namespace

// On failure out may hold the bytes decoded so far. "TWE=" gives "Ma": 12 bits yield the first
// byte, 10 the second, and the last 2 bits are dropped.
bool DecodeBase64(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size() / 4 * 3);
    uint32_t acc = 0;
    int bits = 0, padding = 0;
    size_t symbols = 0;
    for (char c : text) {
        if (c == '\n' || c == '\r') continue;
        if (c == '=') {
            ++padding;
            ++symbols;
            continue;
        }
        const int v = Sextet(c);
        // Padding may only end the text, so a symbol after it is refused as well.
        if (v < 0 || padding > 0) return false;
        ++symbols;
        // Old bits run off the top of acc, but they've been written out by then; no more than 12
        // are in use.
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xff);
        }
    }
    // Empty text passes and decodes to nothing; "TWE" fails with 3 symbols.
    return symbols % 4 == 0 && padding <= 2;
}

std::string EncodeBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 because size() - 2 would wrap for inputs shorter than 2 bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = (static_cast<uint8_t>(bytes[i]) << 16) |
                           (static_cast<uint8_t>(bytes[i + 1]) << 8) | static_cast<uint8_t>(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(v >> s) & 63];
    }
    const size_t left = bytes.size() - i;
    // One byte left gives two symbols and two =, so "M" becomes "TQ=="; two bytes give three
    // symbols and one =.
    if (left > 0) {
        uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
        if (left == 2) v |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += left == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::shared_ptr<const ContentBundle> ContentBundle::Parse(std::string_view bytes, const BundleLimits& limits,
                                                          std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<const ContentBundle> {
        if (error) *error = "damaged bundle: " + why;
        return nullptr;
    };
    // Checked before parsing, so an oversized text costs no memory for the JSON tree.
    if (bytes.size() > limits.maxBytes)
        return fail("larger than " + std::to_string(limits.maxBytes) + " bytes");
    std::string why;
    const nlohmann::json doc = ParseJsonText(bytes, &why, kMaxDepth);
    if (doc.is_discarded()) return fail(why);
    if (!doc.is_object()) return fail("not a JSON object");
    const auto format = doc.find("bundleFormat");
    if (format == doc.end() || !format->is_number_integer()) return fail("no bundleFormat");
    if (*format != kFormat) return fail("unknown bundleFormat " + format->dump());
    auto bundle = std::make_shared<ContentBundle>();
    if (const auto objects = doc.find("objects"); objects != doc.end()) {
        if (!objects->is_object()) return fail("\"objects\" is not an object");
        // Stored as compact text, so spacing and the order of keys may differ from the download.
        for (const auto& [name, value] : objects->items()) bundle->objects_.emplace(name, value.dump());
    }
    if (const auto pictures = doc.find("pictures"); pictures != doc.end()) {
        if (!pictures->is_object()) return fail("\"pictures\" is not an object");
        if (pictures->size() > limits.maxPictures) return fail("too many pictures");
        size_t total = 0;
        std::string png;
        for (const auto& [name, value] : pictures->items()) {
            if (!value.is_string()) return fail("picture \"" + Printable(name) + "\" is not base64 text");
            if (!DecodeBase64(value.get_ref<const std::string&>(), png)) {
                return fail("picture \"" + Printable(name) + "\" is not valid base64");
            }
            Picture picture;
            if (!DecodePng(png, limits.picture, picture, &why)) {
                return fail("picture \"" + Printable(name) + "\": " + why);
            }
            total += picture.rgba.size();
            // Summed after each picture, so decoding stops at the first one that passes the limit.
            if (total > limits.maxPictureBytes) return fail("pictures too large together");
            bundle->pictures_.emplace(name, std::move(picture));
        }
    }
    return bundle;
}

// The pointer stays valid as long as the bundle lives; null means no such name.
const std::string* ContentBundle::FindObject(std::string_view name) const {
    const auto it = objects_.find(name);
    return it == objects_.end() ? nullptr : &it->second;
}

const Picture* ContentBundle::FindPicture(std::string_view name) const {
    const auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : &it->second;
}

std::vector<std::string> ContentBundle::ObjectNames() const {
    std::vector<std::string> out;
    for (const auto& [name, text] : objects_) out.push_back(name);
    return out;
}

std::vector<std::string> ContentBundle::PictureNames() const {
    std::vector<std::string> out;
    for (const auto& [name, picture] : pictures_) out.push_back(name);
    return out;
}

// Returns an empty string if an object's text isn't valid JSON. Limits aren't applied here, so
// Parse may still refuse the result.
std::string ContentBundle::Build(const std::map<std::string, std::string>& objects,
                                 const std::map<std::string, Picture>& pictures) {
    nlohmann::json doc = {{"bundleFormat", kFormat},
                          {"objects", nlohmann::json::object()},
                          {"pictures", nlohmann::json::object()}};
    for (const auto& [name, text] : objects) {
        // false turns exceptions off: bad text yields a discarded value instead.
        nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
        if (value.is_discarded()) return {};
        doc["objects"][name] = std::move(value);
    }
    for (const auto& [name, picture] : pictures) doc["pictures"][name] = EncodeBase64(EncodePng(picture));
    return doc.dump();
}

}  // namespace engine
