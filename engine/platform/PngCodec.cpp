/*
 * Decodes PNG bytes to RGBA pixels and encodes them back, working in memory through libpng's
 * callbacks. Each entry point keeps a PngJob in its own frame, gives it to libpng as the error
 * pointer, and runs one step function through Guarded, which makes the job the I/O pointer too.
 * Any libpng call inside a step may end it with a jump. Control then returns to the entry point,
 * which destroys the libpng structs on either outcome and turns the job into its result.
 */
#include "engine/platform/PngCodec.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// Far beyond any picture we accept, and the ceiling libpng applies by default.
constexpr png_uint_32 kHeaderLimit = 1000000;

// libpng reports errors by longjmp. Everything a jump may cross lives here, owned by the caller
// of the guarded step, and the message is plain characters, so nothing is skipped that needed a
// destructor.
struct PngJob {
    std::string_view bytes;  // reading
    size_t offset = 0;
    std::string* encoded = nullptr;  // writing
    const PngLimits* limits = nullptr;
    Picture* picture = nullptr;       // reading
    const Picture* source = nullptr;  // writing
    std::vector<png_bytep> rows;
    char message[160] = {};
};

// Keeps the first message, cut to fit the buffer, and jumps to the setjmp in Guarded. libpng
// requires that an error handler never returns.
void OnError(png_structp png, png_const_charp message) {
    auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
    if (job && !job->message[0])
        std::snprintf(job->message, sizeof job->message, "%s", message ? message : "damaged");
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// The offset never passes the end of the bytes, so the subtraction cannot wrap, while offset plus
// length could. With 100 bytes and offset 90, a request for 10 passes and one for 11 ends the
// decode.
void ReadBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
    if (length > job->bytes.size() - job->offset) png_error(png, "picture data ends early");
    std::memcpy(data, job->bytes.data() + job->offset, length);
    job->offset += length;
}

void WriteBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<PngJob*>(png_get_io_ptr(png))->encoded->append(reinterpret_cast<const char*>(data), length);
}

// Appending to a string leaves nothing to flush, but the function must exist: given null, libpng
// may fall back to a default that treats the I/O pointer as a FILE.
void Flush(png_structp) {}

// Kept out of line so that its locals stay out of the frame that called setjmp. Only plain locals
// belong here, because a jump runs no destructors.
[[gnu::noinline]] void ReadPicture(png_structp png, png_infop info, PngJob& job) {
    png_set_read_fn(png, &job, ReadBytes);
    // libpng's own bound stays a backstop; the caller's limits are checked below, once the header
    // is read and before any pixel memory is taken, so the refusal can say what was too large.
    png_set_user_limits(png, kHeaderLimit, kHeaderLimit);
    png_set_chunk_malloc_max(png, 8u << 20);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    const PngLimits& limits = *job.limits;
    // A negative limit counts as 0 and refuses every picture. The product is taken in size_t and
    // checked separately: 4096 x 4096 passes both default sides but is 16777216 pixels, over the
    // default 8388608.
    if (width > static_cast<png_uint_32>(std::max(limits.maxWidth, 0)) ||
        height > static_cast<png_uint_32>(std::max(limits.maxHeight, 0)) ||
        static_cast<size_t>(width) * height > limits.maxPixels) {
        std::snprintf(job.message, sizeof job.message,
                      "picture too large (%u x %u, at most %d x %d and %zu pixels)",
                      static_cast<unsigned>(width), static_cast<unsigned>(height), limits.maxWidth,
                      limits.maxHeight, limits.maxPixels);
        // Jumps directly because the message is already in place. DecodePng recognises it by its
        // opening words, so the two texts must change together.
        png_longjmp(png, 1);
    }
    // The calls from here bring every colour type to 8-bit RGBA. A 2-bit grey picture without
    // transparency, for example, is widened to 8 bits, spread to three channels, and given an
    // opaque fourth byte by the filler.
    if (depth == 16) png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    }
    if (interlace != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
    // Must follow all the transformations, so that the row size reported next is that of the
    // converted pixels.
    png_read_update_info(png, info);
    // Rows are written through bare pointers spaced width * 4 apart, so any other row size would
    // overrun them. A width of 100 must give 400.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4)
        png_error(png, "unexpected pixel layout");
    Picture& picture = *job.picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.rgba.resize(static_cast<size_t>(width) * height * 4);
    job.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        job.rows[y] = picture.rgba.data() + static_cast<size_t>(y) * width * 4;
    png_read_image(png, job.rows.data());
    // Reads on to the closing chunk, so data cut short after the last row still fails.
    png_read_end(png, nullptr);
}

// Relies on EncodePng having checked that the buffer holds width * height * 4 bytes.
[[gnu::noinline]] void WritePicture(png_structp png, png_infop info, PngJob& job) {
    const Picture& picture = *job.source;
    png_set_write_fn(png, &job, WriteBytes, Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height),
                 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y) {
        png_write_row(png, picture.rgba.data() + static_cast<size_t>(y) * picture.width * 4);
    }
    png_write_end(png, nullptr);
}

// Runs `step` where libpng may jump back; false when it did. Nothing else lives in this frame.
bool Guarded(void (*step)(png_structp, png_infop, PngJob&), png_structp png, png_infop info, PngJob& job) {
    // Gives 0 on the direct call and nonzero when a jump lands. This frame must still be live
    // then, so the step is called from inside it.
    if (setjmp(png_jmpbuf(png))) return false;
    step(png, info, job);
    return true;
}

}  // namespace

bool DecodePng(std::string_view bytes, const PngLimits& limits, Picture& out, std::string* error) {
    out = {};
    // The length is tested first because the signature check reads 8 bytes. They are not consumed:
    // the job starts at offset 0 and libpng reads them again.
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) {
        if (error) *error = "not a PNG picture";
        return false;
    }
    PngJob job;
    job.bytes = bytes;
    job.limits = &limits;
    job.picture = &out;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        if (error) *error = "out of memory";
        return false;
    }
    const bool ok = Guarded(ReadPicture, png, info, job);
    png_destroy_read_struct(&png, &info, nullptr);
    if (ok) return true;
    // Rows decoded before the failure are dropped, so the caller never sees a partial picture.
    out = {};
    if (error) {
        const std::string message = job.message;
        *error = message.starts_with("picture too large") ? message : "damaged picture: " + message;
    }
    return false;
}

std::string EncodePng(const Picture& picture) {
    if (picture.empty() || picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4)
        return {};
    std::string encoded;
    PngJob job;
    job.encoded = &encoded;
    job.source = &picture;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    const bool ok = Guarded(WritePicture, png, info, job);
    png_destroy_write_struct(&png, &info);
    // A failed write may have left some bytes in the string; they are not returned.
    return ok ? encoded : std::string();
}

}  // namespace engine
