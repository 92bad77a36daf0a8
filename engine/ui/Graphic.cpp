/*
 * Gives an element its default drawing, hit testing and state export as one quad over its
 * RectTransform. Populate clears the mesh, lays the rectangle out and hands it to AddRect, which
 * maps the corners through ToScreen. Image and RawImage replace Populate but build on the same
 * helpers.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/StateWriter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

Vector2 Graphic::ToScreen(const RectTransform& rt, const Vector2& local) const {
    const Vector3 p = rt.transform().TransformPoint(Vector3(local, 0.f));
    return {p.x, p.y};
}

void Graphic::AddRect(UIMesh& mesh, const RectTransform& rt, const Rect& r, const Rect& uv,
                      const Color& c) const {
    // Corners go bottom left, bottom right, top right, top left, and each uv corner keeps step
    // with its position.
    mesh.AddQuad({ToScreen(rt, r.min()), uv.min(), c},
                 {ToScreen(rt, {r.xMax(), r.yMin()}), {uv.xMax(), uv.yMin()}, c},
                 {ToScreen(rt, r.max()), uv.max(), c},
                 {ToScreen(rt, {r.xMin(), r.yMax()}), {uv.xMin(), uv.yMax()}, c});
}

void Graphic::Populate(UIMesh& mesh, float alpha) const {
    mesh.Clear();
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    // ToScreen reads the Transform that layout writes, so this has to come before AddRect.
    rt->UpdateLayout();
    AddRect(mesh, *rt, rt->rect(), {0.f, 0.f, 1.f, 1.f}, DrawColor(alpha));
}

bool Graphic::HitTest(const Vector2& screen) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screen);
}

void Graphic::ExportState(StateWriter& out) const {
    out.Begin("color");
    out.Field("r", color.r);
    out.Field("g", color.g);
    out.Field("b", color.b);
    out.Field("a", color.a);
    out.End();
    out.Field("raycastTarget", raycastTarget);
}

}  // namespace engine
