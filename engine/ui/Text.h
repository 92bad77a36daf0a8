// A user-interface text: a string (UTF-8, with rich-text colour tags unless switched off)
// drawn with a baked font inside the element's rectangle, wrapped and aligned.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }  // labels on buttons must not take the button's taps

    // Settings, filled by the scene.
    std::string text;
    std::shared_ptr<Font> font;  // null: Font::Default()
    float fontSize = 14.f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.f;
    bool supportRichText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;

    /// The font drawn with.
    std::shared_ptr<Font> usedFont() const { return font ? font : Font::Default(); }
    /// The layout for the current rectangle and settings, in the rectangle's space.
    TextLayoutResult Layout() const;
    /// Size the text needs on one line per paragraph (no wrapping).
    float preferredWidth() const;
    float preferredHeight() const;

    void Populate(UIMesh& mesh, float alpha) const override;
    void ExportState(StateWriter& out) const override;

private:
    TextLayoutResult LayoutIn(const Rect& rect, HorizontalWrapMode wrap, const Color& base) const;

    // What the last drawn layout was made for: it is laid out again only when one of these
    // changes, so a text that stays as it is costs no allocation a frame. Colours are applied
    // when drawing, so fading a text keeps its layout.
    struct LayoutKey {
        std::string text;
        const Font* font = nullptr;
        Rect rect;
        float fontSize = 0.f;
        float lineSpacing = 0.f;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
        VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
        bool supportRichText = true;
    };
    const TextLayoutResult& CachedLayout(const Font& font) const;

    mutable LayoutKey cachedKey_;
    mutable TextLayoutResult cached_;
    mutable bool hasCached_ = false;
};

}  // namespace engine
