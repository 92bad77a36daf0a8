// A TrueType font baked once into a glyph atlas (a texture) at one pixel size, for user-interface
// texts: printable ASCII, Latin-1 (the accents of Spanish and Portuguese) and common punctuation.
// Texts of other sizes scale the baked glyphs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

class Font {
public:
    static constexpr float kDefaultBakeSize = 64.f;
    /// Where Debian keeps the default font.
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    /// One baked glyph, in pixels of the bake size, y up from the baseline.
    struct Glyph {
        Rect box;  // quad relative to the pen position on the baseline
        Rect uv;   // where it is in the atlas
        float advance = 0.f;
    };

    /// Reads and bakes a TTF file; nullptr and `error` set when it cannot.
    static std::shared_ptr<Font> Load(const std::string& path, float bakeSize = kDefaultBakeSize,
                                      std::string* error = nullptr);
    /// The default font, baked on first use and shared; nullptr (reported once) when missing.
    static std::shared_ptr<Font> Default();

    std::string name;

    float bakeSize() const { return bakeSize_; }
    /// Above the baseline, below it (negative) and between lines, in pixels of the bake size.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return lineGap_; }
    /// The glyph of a code point; characters the font lacks fall back to '?'; nullptr only when
    /// even that is missing.
    const Glyph* Find(char32_t codepoint) const;
    bool Has(char32_t codepoint) const { return glyphs_.count(codepoint) != 0; }
    /// Extra advance between two characters, in pixels of the bake size.
    float Kerning(char32_t left, char32_t right) const;
    const std::shared_ptr<Texture>& texture() const { return texture_; }

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

private:
    Font() = default;
    bool Bake(std::vector<uint8_t> ttf, float bakeSize, std::string& error);

    std::vector<uint8_t> ttf_;  // kept: kerning reads it
    struct Info;
    std::unique_ptr<Info> info_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::shared_ptr<Texture> texture_;
    float bakeSize_ = kDefaultBakeSize;
    float scale_ = 1.f;
    float ascent_ = 0.f, descent_ = 0.f, lineGap_ = 0.f;
};

}  // namespace engine
