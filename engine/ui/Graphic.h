// Base of every drawn user-interface element (images, raw images, texts): a colour, whether
// pointers hit it, and the triangles it draws over its object's RectTransform.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    // Settings, filled by the scene.
    Color color = Color::White();
    /// Pointers hit it (and stop at it) where its rectangle is.
    bool raycastTarget = true;

    /// A colour the graphic's colour is multiplied by, apart from `color` so that a button's
    /// pressed look and a colour tween do not fight.
    void SetTint(const Color& tint) { tint_ = tint; }
    const Color& tint() const { return tint_; }
    /// color times tint, the alpha also times `alpha`.
    Color DrawColor(float alpha) const {
        return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * alpha};
    }

    RectTransform* rectTransform() const;
    /// The nearest canvas at or above the object.
    Canvas* canvas() const;

    /// Fills `mesh` with what to draw, every colour's alpha multiplied by `alpha` (the canvas
    /// groups' effect). Empty when there is nothing to draw.
    virtual void Populate(UIMesh& mesh, float alpha) const;
    /// Whether a screen point is on this graphic (its rectangle by default).
    virtual bool HitTest(const Vector2& screen) const;

    void ExportState(StateWriter& out) const override;

protected:
    /// A point of the rectangle's own space in screen pixels.
    Vector2 ToScreen(const RectTransform& rt, const Vector2& local) const;
    /// Adds the part of the rectangle `local` (own space) between uv `uv`, as one quad.
    void AddRect(UIMesh& mesh, const RectTransform& rt, const Rect& local, const Rect& uv,
                 const Color& c) const;

private:
    Color tint_ = Color::White();
};

}  // namespace engine
