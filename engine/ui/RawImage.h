// A user-interface element that shows a rectangle of a texture (scrolling backgrounds move the
// rectangle; a repeating texture wraps).
#pragma once

#include <memory>

#include "engine/render/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    // Settings, filled by the scene.
    std::shared_ptr<Texture> texture;  // null: plain colour
    /// The part of the texture shown, in texture coordinates.
    Rect uvRect{0.f, 0.f, 1.f, 1.f};

    void Populate(UIMesh& mesh, float alpha) const override;
    void ExportState(StateWriter& out) const override;
};

}  // namespace engine
