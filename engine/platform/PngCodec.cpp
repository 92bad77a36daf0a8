#include "engine/platform/PngCodec.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Far beyond any picture we accept, and the ceiling libpng applies by default.
constexpr png_uint_32 kHeaderLimit = 1000000;

struct Reader {
    std::string_view bytes;
    size_t offset = 0;
};

void ReadBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    if (length > r->bytes.size() - r->offset) png_error(png, "picture data ends early");
    std::memcpy(data, r->bytes.data() + r->offset, length);
    r->offset += length;
}

// libpng reports errors by longjmp; the message is kept for the caller.
void OnError(png_structp png, png_const_charp message) {
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    if (text) *text = message ? message : "damaged picture";
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void WriteBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

void Flush(png_structp) {}

}  // namespace

bool DecodePng(std::string_view bytes, const PngLimits& limits, Picture& out, std::string* error) {
    out = {};
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) {
        if (error) *error = "not a PNG picture";
        return false;
    }
    std::string message;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, OnError, OnWarning);
    if (!png) {
        if (error) *error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        if (error) *error = "out of memory";
        return false;
    }
    Reader reader{bytes, 0};
    char tooLarge[128] = {};
    // Everything the jump skips over must be trivially destructible or live outside this frame.
    std::vector<png_bytep>* rows = new std::vector<png_bytep>();
    Picture* picture = &out;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        delete rows;
        *picture = {};
        if (error) *error = tooLarge[0] ? std::string(tooLarge) : "damaged picture: " + message;
        return false;
    }
    png_set_read_fn(png, &reader, ReadBytes);
    // libpng's own bound stays a backstop; the caller's limits are checked below, once the header
    // is read and before any pixel memory is taken, so the refusal can say what was too large.
    png_set_user_limits(png, kHeaderLimit, kHeaderLimit);
    png_set_chunk_malloc_max(png, 8u << 20);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    if (width > static_cast<png_uint_32>(std::max(limits.maxWidth, 0)) ||
        height > static_cast<png_uint_32>(std::max(limits.maxHeight, 0)) ||
        static_cast<size_t>(width) * height > limits.maxPixels) {
        std::snprintf(tooLarge, sizeof tooLarge, "picture too large (%u x %u, at most %d x %d and %zu pixels)",
                      static_cast<unsigned>(width), static_cast<unsigned>(height), limits.maxWidth, limits.maxHeight,
                      limits.maxPixels);
        png_error(png, tooLarge);
    }
    if (depth == 16) png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    }
    if (interlace != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) png_error(png, "unexpected pixel layout");
    picture->width = static_cast<int>(width);
    picture->height = static_cast<int>(height);
    picture->rgba.resize(static_cast<size_t>(width) * height * 4);
    rows->resize(height);
    for (png_uint_32 y = 0; y < height; ++y) (*rows)[y] = picture->rgba.data() + static_cast<size_t>(y) * width * 4;
    png_read_image(png, rows->data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    delete rows;
    return true;
}

std::string EncodePng(const Picture& picture) {
    if (picture.empty() || picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4) return {};
    std::string message;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, OnError, OnWarning);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    std::string* out = new std::string();
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        delete out;
        return {};
    }
    png_set_write_fn(png, out, WriteBytes, Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y) {
        png_write_row(png, picture.rgba.data() + static_cast<size_t>(y) * picture.width * 4);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::string result = std::move(*out);
    delete out;
    return result;
}

}  // namespace engine
