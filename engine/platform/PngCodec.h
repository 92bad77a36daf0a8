// PNG pictures through libpng, which is made for untrusted input. Decoding is bounded: pictures
// wider, taller or larger than the limits are refused before any pixel memory is taken.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/Picture.h"

namespace engine {

struct PngLimits {
    int maxWidth = 4096;
    int maxHeight = 4096;
    size_t maxPixels = 8u << 20;
};

/// Decodes a PNG of any colour type to RGBA. False with `error` set for anything else.
bool DecodePng(std::string_view bytes, const PngLimits& limits, Picture& out, std::string* error = nullptr);

/// Encodes RGBA pixels as a PNG (for tools and tests that make bundles). Empty on failure.
std::string EncodePng(const Picture& picture);

}  // namespace engine
