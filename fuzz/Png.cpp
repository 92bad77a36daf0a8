// The pictures inside a content bundle, as PNG bytes. Whatever they hold, decoding never crashes
// and stays within its limits; a picture that decodes is whole and survives being encoded again.
#include "engine/platform/PngCodec.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::PngLimits limits;
    limits.maxWidth = limits.maxHeight = 1024;
    limits.maxPixels = 256 * 1024;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    engine::Picture picture;
    std::string error;
    if (!engine::DecodePng(bytes, limits, picture, &error)) {
        fuzz::Check(!error.empty(), "a refusal says why");
        return 0;
    }
    fuzz::Check(
        picture.width > 0 && picture.height > 0 && picture.width <= limits.maxWidth &&
            picture.height <= limits.maxHeight &&
            static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) <= limits.maxPixels,
        "within the limits");
    fuzz::Check(
        picture.rgba.size() == static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4,
        "every pixel is there");
    engine::Picture back;
    fuzz::Check(engine::DecodePng(engine::EncodePng(picture), limits, back, &error),
                "an encoded picture decodes");
    fuzz::Check(back.width == picture.width && back.height == picture.height && back.rgba == picture.rgba,
                "the same pixels");
    return 0;
}
