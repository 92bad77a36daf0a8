// A downloadable content bundle: named object templates (JSON documents the game turns into its
// records) and named pictures. The container is one JSON document:
//
//   {
//     "bundleFormat": 1,
//     "objects":  { "<name>": <any JSON value>, ... },
//     "pictures": { "<name>": "<PNG file, base64>", ... }
//   }
//
// Objects refer to pictures by name. Parsing checks the whole bundle and decodes every picture
// (bounded, through libpng), so a bundle that parses is whole; anything else is refused with a
// clear error.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Picture.h"
#include "engine/platform/PngCodec.h"

namespace engine {

struct BundleLimits {
    size_t maxBytes = 32u << 20;  // the container's size
    size_t maxPictures = 256;
    size_t maxPictureBytes = 128u << 20;  // all decoded pixels together
    PngLimits picture;
};

class ContentBundle {
public:
    static constexpr int kFormat = 1;
    /// Objects and arrays nested deeper than this refuse the bundle.
    static constexpr int kMaxDepth = 64;

    /// Parses and checks a container; nullptr with `error` set when it is damaged.
    static std::shared_ptr<const ContentBundle> Parse(std::string_view bytes, const BundleLimits& limits = {},
                                                      std::string* error = nullptr);

    /// The object template's JSON text, or nullptr when the bundle has none of that name.
    const std::string* FindObject(std::string_view name) const;
    /// The decoded picture, or nullptr.
    const Picture* FindPicture(std::string_view name) const;
    std::vector<std::string> ObjectNames() const;
    std::vector<std::string> PictureNames() const;

    /// Builds a container from object JSON texts and pictures (encoded as PNG), for the tools
    /// that make bundles and for tests. Empty when an object text is not JSON.
    static std::string Build(const std::map<std::string, std::string>& objects,
                             const std::map<std::string, Picture>& pictures);

private:
    std::map<std::string, std::string, std::less<>> objects_;
    std::map<std::string, Picture, std::less<>> pictures_;
};

/// Strict base64 (RFC 4648, with padding; line breaks allowed). False on any other character.
bool DecodeBase64(std::string_view text, std::string& out);
std::string EncodeBase64(std::string_view bytes);

}  // namespace engine
