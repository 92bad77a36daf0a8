// Places the glyphs of a text inside a rectangle: line breaks at '\n', word wrapping at spaces
// (a word longer than the line is broken between letters), alignment, line spacing and the
// colours of rich-text runs. Pure computation, so layouts are tested without drawing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/ui/RichText.h"

namespace engine {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    float fontSize = 14.f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
};

struct PlacedGlyph {
    Rect box;  // in the rectangle's space
    Rect uv;
    Color color;
    char32_t codepoint = 0;
    bool tagged = false;  // coloured by a rich-text tag rather than the text's own colour
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;    // spaces are left out
    std::vector<std::u32string> lines;  // the characters of each line, as broken
    float width = 0.f;                  // of the widest line
    float height = 0.f;                 // of all lines
};

namespace TextLayout {

/// Decodes UTF-8; invalid bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

/// Lays out `runs` in `rect`. With no font the result is empty.
TextLayoutResult Build(const Font* font, const std::vector<RichTextRun>& runs, const Rect& rect,
                       const TextSettings& settings);

}  // namespace TextLayout
}  // namespace engine
