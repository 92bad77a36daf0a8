/*
 * Turns a string and its settings into placed glyphs, then into coloured quads. Layouts are made
 * by LayoutIn, which cuts the string into runs and passes them to TextLayout::Build. Layout and
 * the size queries call it afresh, while Populate goes through CachedLayout, which keeps the last
 * result in mutable members and reuses it while its key matches.
 */
#include "engine/ui/Text.h"

#include "engine/core/StateWriter.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Tagged runs are faded by the alpha of `base`. CachedLayout passes opaque white, so there the
// fade changes nothing and Populate can apply the text's alpha exactly once.
TextLayoutResult Text::LayoutIn(const Rect& rect, HorizontalWrapMode wrap, const Color& base) const {
    const std::shared_ptr<Font> f = usedFont();
    std::vector<RichTextRun> runs =
        supportRichText ? RichText::Parse(text, base) : std::vector<RichTextRun>{{text, base, false}};
    // Fading the text fades its tagged words too.
    for (RichTextRun& run : runs)
        if (run.tagged) run.color.a *= base.a;
    TextSettings s;
    s.fontSize = fontSize;
    s.alignment = alignment;
    s.lineSpacing = lineSpacing;
    s.horizontalOverflow = wrap;
    s.verticalOverflow = verticalOverflow;
    return TextLayout::Build(f.get(), runs, rect, s);
}

TextLayoutResult Text::Layout() const {
    const RectTransform* rt = rectTransform();
    if (rt) rt->UpdateLayout();
    return LayoutIn(rt ? rt->rect() : Rect{}, horizontalOverflow, color);
}

const TextLayoutResult& Text::CachedLayout(const Font& font) const {
    const RectTransform* rt = rectTransform();
    if (rt) rt->UpdateLayout();
    const Rect rect = rt ? rt->rect() : Rect{};
    // A new setting that affects layout must be compared here and stored below, or changing it
    // would keep showing the old layout. Fonts are compared by address.
    const bool same =
        hasCached_ && cachedKey_.text == text && cachedKey_.font == &font && cachedKey_.rect == rect &&
        cachedKey_.fontSize == fontSize && cachedKey_.lineSpacing == lineSpacing &&
        cachedKey_.alignment == alignment && cachedKey_.horizontalOverflow == horizontalOverflow &&
        cachedKey_.verticalOverflow == verticalOverflow && cachedKey_.supportRichText == supportRichText;
    if (same) return cached_;
    // Values follow the member order of LayoutKey; swapping two floats would still compile.
    cachedKey_ = {
        text,           &font, rect, fontSize, lineSpacing, alignment, horizontalOverflow, verticalOverflow,
        supportRichText};
    // Laid out in white: the text's own colour is applied as it is drawn.
    cached_ = LayoutIn(rect, horizontalOverflow, Color{1.f, 1.f, 1.f, 1.f});
    hasCached_ = true;
    return cached_;
}

float Text::preferredWidth() const {
    return LayoutIn({}, HorizontalWrapMode::Overflow, color).width;
}

float Text::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    // Only the total height is read, so glyph positions in so tall a rectangle do not matter.
    r.height = 1e9f;  // room for every line
    return LayoutIn(r, horizontalOverflow, color).height;
}

void Text::Populate(UIMesh& mesh, float alpha) const {
    // Cleared before the early returns, so a text that became empty leaves no old quads behind.
    mesh.Clear();
    const RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return;
    const std::shared_ptr<Font> f = usedFont();
    if (!f) return;
    const TextLayoutResult& layout = CachedLayout(*f);
    mesh.texture = f->texture();
    for (const PlacedGlyph& g : layout.glyphs) {
        // Tagged runs carry their own colour, faded with the text's; the rest take the text's
        // colour. The tint and the canvas groups apply to all of them.
        const Color own = g.tagged ? Color{g.color.r, g.color.g, g.color.b, g.color.a * color.a} : color;
        // For example, a tagged glyph laid out with alpha 1, under a text alpha of 0.5, an opaque
        // tint and a group alpha of 0.5, is drawn at 0.25.
        const Color c{own.r * tint().r, own.g * tint().g, own.b * tint().b, own.a * tint().a * alpha};
        AddRect(mesh, *rt, g.box, g.uv, c);
    }
}

void Text::ExportState(StateWriter& out) const {
    Graphic::ExportState(out);
    out.Field("text", text);
}

}  // namespace engine
