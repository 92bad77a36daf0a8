/*
 * Draws one quad over the laid-out rectangle, passing uvRect on unclamped so that coordinates
 * outside 0..1 reach the mesh as they are, and exports uvRect after the base class's fields.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/StateWriter.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::Populate(UIMesh& mesh, float alpha) const {
    mesh.Clear();
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    rt->UpdateLayout();
    mesh.texture = texture;
    AddRect(mesh, *rt, rt->rect(), uvRect, DrawColor(alpha));
}

void RawImage::ExportState(StateWriter& out) const {
    Graphic::ExportState(out);
    out.Begin("uvRect");
    out.Field("x", uvRect.x);
    out.Field("y", uvRect.y);
    out.Field("width", uvRect.width);
    out.Field("height", uvRect.height);
    out.End();
}

}  // namespace engine
