#include "engine/ui/Text.h"

#include "engine/core/StateWriter.h"
#include "engine/ui/RectTransform.h"

namespace engine {

TextLayoutResult Text::LayoutIn(const Rect& rect, HorizontalWrapMode wrap) const {
    const std::shared_ptr<Font> f = usedFont();
    std::vector<RichTextRun> runs =
        supportRichText ? RichText::Parse(text, color) : std::vector<RichTextRun>{{text, color, false}};
    // Fading the text fades its tagged words too.
    for (RichTextRun& run : runs)
        if (run.tagged) run.color.a *= color.a;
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
    return LayoutIn(rt ? rt->rect() : Rect{}, horizontalOverflow);
}

float Text::preferredWidth() const {
    return LayoutIn({}, HorizontalWrapMode::Overflow).width;
}

float Text::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    r.height = 1e9f;  // room for every line
    return LayoutIn(r, horizontalOverflow).height;
}

void Text::Populate(UIMesh& mesh, float alpha) const {
    mesh.Clear();
    const RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return;
    const std::shared_ptr<Font> f = usedFont();
    if (!f) return;
    const TextLayoutResult layout = Layout();
    mesh.texture = f->texture();
    for (const PlacedGlyph& g : layout.glyphs) {
        // Runs carry their own colour (the text's colour outside tags); the tint and the canvas
        // groups apply to all of them.
        const Color c{g.color.r * tint().r, g.color.g * tint().g, g.color.b * tint().b,
                      g.color.a * tint().a * alpha};
        AddRect(mesh, *rt, g.box, g.uv, c);
    }
}

void Text::ExportState(StateWriter& out) const {
    Graphic::ExportState(out);
    out.Field("text", text);
}

}  // namespace engine
