// A user-interface picture: a sprite (or plain colour) over the element's rectangle, optionally
// filled only in part — left to right, bottom to top, or round like a clock hand — for
// progress bars and dials.
#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    // Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom,
    // 1 right, 2 top, 3 left.
    static constexpr int kOriginBottom = 0, kOriginRight = 1, kOriginTop = 2, kOriginLeft = 3;

    // Settings, filled by the scene.
    std::shared_ptr<Sprite> sprite;  // null: plain colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    /// 0..1 of the picture shown when the type is Filled.
    float fillAmount = 1.f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// Keeps the sprite's proportions inside the rectangle, centred.
    bool preserveAspect = false;

    /// Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    void Populate(UIMesh& mesh, float alpha) const override;
    void ExportState(StateWriter& out) const override;

private:
    void AddRadial(UIMesh& mesh, const RectTransform& rt, const Rect& r, const Rect& uv, const Color& c,
                   float amount) const;
};

}  // namespace engine
