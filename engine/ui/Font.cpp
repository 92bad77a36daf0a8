/*
 * Turns a TrueType file into one texture atlas and a table of glyph boxes, texture coordinates and
 * advances, using stb_truetype. Load reads the file and bakes it, and Default does so once for the
 * shared font. After that Find answers from the table, while Kerning still reads the font data, so
 * the file's bytes stay in ttf_ for the life of the font.
 */
#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {

struct Font::Info {
    stbtt_fontinfo font;
};

namespace {

// 32 MiB, checked before the buffer is allocated.
constexpr size_t kMaxFontBytes = 32u << 20;

// Typographic marks that texts in Latin languages use beyond Latin-1.
constexpr int kExtraCodepoints[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC};

bool ReadFile(const std::string& path, std::vector<uint8_t>& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    in.seekg(0, std::ios::end);
    // A failed tellg gives -1, which the size test below rejects together with an empty file.
    const auto size = static_cast<std::streamoff>(in.tellg());
    if (size <= 0 || static_cast<size_t>(size) > kMaxFontBytes) {
        error = path + " is empty or too large for a font";
        return false;
    }
    in.seekg(0);
    out.resize(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(out.data()), size)) {
        error = "cannot read " + path;
        return false;
    }
    return true;
}

}  // namespace

// Defined here because destroying info_ needs the complete Info type.
Font::~Font() = default;

// Returns null on failure and passes the reason on if `error` is given. Baking is tried only when
// the file was read.
std::shared_ptr<Font> Font::Load(const std::string& path, float bakeSize, std::string* error) {
    std::string why;
    std::vector<uint8_t> data;
    std::shared_ptr<Font> font(new Font());
    if (!ReadFile(path, data, why) || !font->Bake(std::move(data), bakeSize, why)) {
        if (error) *error = why;
        return nullptr;
    }
    const size_t slash = path.find_last_of('/');
    font->name = slash == std::string::npos ? path : path.substr(slash + 1);
    return font;
}

// A failed load is not tried again: the error is logged once and later calls return null too.
std::shared_ptr<Font> Font::Default() {
    static std::once_flag once;
    static std::shared_ptr<Font> font;
    std::call_once(once, [] {
        std::string error;
        font = Load(kDefaultPath, kDefaultBakeSize, &error);
        if (!font) Log::Error("texts cannot be drawn: " + error);
    });
    return font;
}

bool Font::Bake(std::vector<uint8_t> ttf, float bakeSize, std::string& error) {
    // Stored before stbtt_InitFont, which keeps a pointer into these bytes instead of copying
    // them.
    ttf_ = std::move(ttf);
    info_ = std::make_unique<Info>();
    const int offset = stbtt_GetFontOffsetForIndex(ttf_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info_->font, ttf_.data(), offset)) {
        error = "not a TrueType font";
        return false;
    }
    // Written as a negated range so that NaN also falls back to the default size.
    if (!(bakeSize >= 4.f && bakeSize <= 256.f)) bakeSize = kDefaultBakeSize;
    bakeSize_ = bakeSize;
    // Converts font units to pixels at the baked size; the metrics here and Kerning share it.
    scale_ = stbtt_ScaleForPixelHeight(&info_->font, bakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * scale_;
    descent_ = static_cast<float>(descent) * scale_;
    lineGap_ = static_cast<float>(gap) * scale_;

    std::vector<int> extra(std::begin(kExtraCodepoints), std::end(kExtraCodepoints));
    // The counts match the ranges below: 95 characters from 32 to 126 and 96 from 160 to 255. The
    // marks are not contiguous, so they go in as a list.
    std::vector<stbtt_packedchar> ascii(95), latin(96), marks(extra.size());
    stbtt_pack_range ranges[3] = {};
    ranges[0] = {bakeSize, 32, nullptr, 95, ascii.data(), 0, 0};
    ranges[1] = {bakeSize, 160, nullptr, 96, latin.data(), 0, 0};
    ranges[2] = {bakeSize, 0, extra.data(), static_cast<int>(extra.size()), marks.data(), 0, 0};

    // The smallest atlas that holds every glyph.
    std::vector<uint8_t> coverage;
    int w = 0, h = 0;
    bool packed = false;
    // Tries 512x256, 512x512, 1024x512 and so on up to 2048x2048. The coverage is cleared for each
    // try, as a failed one may have drawn some glyphs.
    for (int side : {512, 1024, 2048}) {
        for (int height : {side / 2, side}) {
            w = side;
            h = height;
            coverage.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
            stbtt_pack_context pack;
            if (!stbtt_PackBegin(&pack, coverage.data(), w, h, 0, 1, nullptr)) continue;
            packed = stbtt_PackFontRanges(&pack, ttf_.data(), 0, ranges, 3) != 0;
            stbtt_PackEnd(&pack);
            if (packed) break;
        }
        if (packed) break;
    }
    if (!packed) {
        error = "the glyphs do not fit in an atlas";
        return false;
    }

    // White glyphs whose alpha is the coverage; rows bottom up, as textures keep them.
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // stb_truetype writes the top row first, so rows are flipped: at height 256, row 0
            // goes to row 255.
            const size_t dst =
                (static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
            rgba[dst] = rgba[dst + 1] = rgba[dst + 2] = 255;
            rgba[dst + 3] =
                coverage[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
        }
    texture_ = std::make_shared<Texture>(w, h, std::move(rgba));
    texture_->name = "font atlas";

    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    auto add = [&](char32_t cp, const stbtt_packedchar& c) {
        // Index 0 means that the font lacks the character. Leaving it out lets Find fall back to
        // '?', while a space is kept for its advance.
        if (stbtt_FindGlyphIndex(&info_->font, static_cast<int>(cp)) == 0 && cp != U' ') return;
        Glyph g;
        // stb_truetype offsets grow downward and the box grows upward: yoff -10 and yoff2 2 give a
        // bottom of -2 and a height of 12.
        g.box = {c.xoff, -c.yoff2, c.xoff2 - c.xoff, c.yoff2 - c.yoff};
        const float u0 = c.x0 / fw, u1 = c.x1 / fw;
        // Flipped like the rows: in an atlas 256 high, y from 0 to 64 becomes v from 0.75 to 1.
        const float v0 = 1.f - c.y1 / fh, v1 = 1.f - c.y0 / fh;
        g.uv = {u0, v0, u1 - u0, v1 - v0};
        g.advance = c.xadvance;
        glyphs_[cp] = g;
    };
    for (int i = 0; i < 95; ++i) add(static_cast<char32_t>(32 + i), ascii[static_cast<size_t>(i)]);
    for (int i = 0; i < 96; ++i) add(static_cast<char32_t>(160 + i), latin[static_cast<size_t>(i)]);
    for (size_t i = 0; i < extra.size(); ++i) add(static_cast<char32_t>(extra[i]), marks[i]);
    return true;
}

// Unknown characters get the glyph of '?'; the result is null if that is missing too, so callers
// must check.
const Font::Glyph* Font::Find(char32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    if (it == glyphs_.end()) it = glyphs_.find(U'?');
    return it == glyphs_.end() ? nullptr : &it->second;
}

// In pixels at the baked size, like the advances, and 0 before a font has been baked.
float Font::Kerning(char32_t left, char32_t right) const {
    if (!info_) return 0.f;
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(left), static_cast<int>(right))) *
           scale_;
}

}  // namespace engine
