/*
 * Turns coloured runs into placed glyphs in stages. Build decodes the runs into one flat list of
 * characters, cuts that list into lines held as index ranges, derives the top of the block from
 * the alignment, and walks each shown line with a pen. Breaking and placing share one advance
 * function, so measured and drawn widths agree. The y axis points up, so later lines have smaller
 * baselines.
 */
#include "engine/ui/TextLayout.h"

#include <cmath>

#include "engine/ui/Font.h"

namespace engine::TextLayout {

std::u32string DecodeUtf8(std::string_view s) {
    // Smallest code point allowed for each number of continuation bytes. C0 80 decodes to 0, below
    // 0x80, and is refused as overlong.
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        size_t extra = 0;
        char32_t cp = 0;
        // The lead byte gives the sequence length and the top bits. E2 82 AC starts with 0x2,
        // becomes 0x82, then 0x20AC.
        if ((b >> 5) == 0x6) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b >> 4) == 0xE) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b >> 3) == 0x1E) {
            extra = 3;
            cp = b & 0x07;
        }
        // The last continuation byte must lie inside the string before any is read.
        bool ok = extra > 0 && i + extra < s.size();
        for (size_t k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            ok = (c >> 6) == 0x2;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode are not characters.
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            // Only one byte is skipped, so decoding resumes at the very next one: a cut-off E2 82
            // gives two replacement characters.
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

namespace {

struct Char {
    char32_t cp;
    Color color;
    bool tagged;
};

// A half-open range: the newline or space a line was broken at belongs to no line.
struct Line {
    size_t begin, end;  // into the characters
    float width;        // without trailing spaces
};

}  // namespace

TextLayoutResult Build(const Font* font, const std::vector<RichTextRun>& runs, const Rect& rect,
                       const TextSettings& settings) {
    TextLayoutResult result;
    // Written as a negated comparison so that NaN is refused as well.
    if (!font || !(settings.fontSize > 0.f) || !std::isfinite(settings.fontSize)) return result;
    const float k = settings.fontSize / font->bakeSize();

    std::vector<Char> chars;
    for (const RichTextRun& run : runs)
        for (char32_t cp : DecodeUtf8(run.text)) {
            // Dropping '\r' makes "\r\n" a single break. A tab becomes one space, so lines can
            // wrap there too.
            if (cp == U'\r') continue;
            chars.push_back({cp == U'\t' ? U' ' : cp, run.color, run.tagged});
        }

    // Kerning looks at the next character in the flat list, so it also works across the border of
    // two runs.
    auto advance = [&](size_t i) {
        const Font::Glyph* g = font->Find(chars[i].cp);
        float a = g ? g->advance * k : 0.f;
        if (i + 1 < chars.size() && chars[i + 1].cp != U'\n')
            a += font->Kerning(chars[i].cp, chars[i + 1].cp) * k;
        return a;
    };

    // Greedy breaking: a line ends at '\n', or before the word that would overflow the width.
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    // The small allowance keeps a rounding error from wrapping text that fits exactly.
    const float maxWidth = rect.width + 1e-3f;
    std::vector<Line> lines;
    size_t start = 0;
    float x = 0.f;
    size_t lastSpace = SIZE_MAX;  // last space of the current line
    float widthBeforeSpace = 0.f;
    auto visibleWidth = [&](size_t from, size_t to) {
        float w = 0.f, last = 0.f;
        for (size_t i = from; i < to; ++i) {
            w += advance(i);
            if (chars[i].cp != U' ') last = w;
        }
        return last;
    };
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t cp = chars[i].cp;
        if (cp == U'\n') {
            lines.push_back({start, i, visibleWidth(start, i)});
            start = i + 1;
            x = 0.f;
            lastSpace = SIZE_MAX;
            continue;
        }
        if (cp == U' ') {
            lastSpace = i;
            widthBeforeSpace = x;
            x += advance(i);
            continue;
        }
        const float a = advance(i);
        // With 10-unit characters, no kerning and a width of 30, "ab cde" reaches 'c' at x = 30.
        // 40 is too wide, so "ab" is stored with width 20 and 'c' starts the next line. Requiring
        // i > start puts at least one character on a line, however narrow the rectangle.
        if (wrap && x + a > maxWidth && i > start) {
            if (lastSpace != SIZE_MAX && lastSpace >= start) {
                lines.push_back({start, lastSpace, widthBeforeSpace});
                start = lastSpace + 1;
                // Spaces after the break begin no line.
                while (start < i && chars[start].cp == U' ') ++start;
                x = 0.f;
                // Measures again the part of the word that moves down; character i itself is added
                // after the branch.
                for (size_t j = start; j < i; ++j) x += advance(j);
            } else {
                lines.push_back({start, i, x});
                start = i;
                x = 0.f;
            }
            lastSpace = SIZE_MAX;
        }
        x += a;
    }
    // Runs even when no characters remain, so an empty text has one empty line and "a\n" has two.
    lines.push_back({start, chars.size(), visibleWidth(start, chars.size())});

    // With ascent 8, descent -2, gap 2 and both scale and spacing 1, lines are 12 apart and 10
    // tall. Three lines need 34, so a truncating rectangle 33 high shows two, with a total of 22.
    const float lineHeight = (font->ascent() - font->descent() + font->lineGap()) * k * settings.lineSpacing;
    const float fontHeight = (font->ascent() - font->descent()) * k;
    size_t shown = lines.size();
    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        // Only lines that fit whole.
        shown = 0;
        while (shown < lines.size() &&
               fontHeight + static_cast<float>(shown) * lineHeight <= rect.height + 1e-3f)
            ++shown;
    }
    const float total = shown == 0 ? 0.f : fontHeight + static_cast<float>(shown - 1) * lineHeight;
    // Relies on TextAnchor listing its values row by row, three to a row: MiddleRight is 5, giving
    // column 2 and row 1.
    const int column = static_cast<int>(settings.alignment) % 3;
    const int row = static_cast<int>(settings.alignment) / 3;
    const float top = row == 0   ? rect.yMax()
                      : row == 1 ? rect.center().y + total * 0.5f
                                 : rect.yMin() + total;

    result.height = total;
    for (size_t li = 0; li < shown; ++li) {
        const Line& line = lines[li];
        result.width = std::max(result.width, line.width);
        result.lines.emplace_back();
        float pen = column == 0   ? rect.xMin()
                    : column == 1 ? rect.center().x - line.width * 0.5f
                                  : rect.xMax() - line.width;
        const float baseline = top - font->ascent() * k - static_cast<float>(li) * lineHeight;
        for (size_t i = line.begin; i < line.end; ++i) {
            result.lines.back().push_back(chars[i].cp);
            const Font::Glyph* g = font->Find(chars[i].cp);
            // A character without a visible glyph adds no quad but still moves the pen and stays
            // in the line's characters.
            if (g && chars[i].cp != U' ' && g->box.width > 0.f)
                result.glyphs.push_back(
                    {{pen + g->box.x * k, baseline + g->box.y * k, g->box.width * k, g->box.height * k},
                     g->uv,
                     chars[i].color,
                     chars[i].cp,
                     chars[i].tagged});
            pen += advance(i);
        }
    }
    return result;
}

}  // namespace engine::TextLayout
