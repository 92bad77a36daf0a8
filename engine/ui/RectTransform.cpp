/*
 * Works out an element's rectangle and position from its anchors, pivot and parent, then answers
 * screen queries from the result. Layout runs from the top down: UpdateLayout goes through
 * ParentRect to lay the parent out first, and a root canvas or an object without a RectTransform
 * parent ends the climb. Place then writes the Transform and remembers what it wrote, so that
 * later direct moves can be told from its own.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/StateWriter.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Looks at the direct parent only, so a plain object in between ends the chain.
const RectTransform* ParentRectTransform(const Component& c) {
    const Transform* parent = c.transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* OwnRootCanvas(const Component& c) {
    Canvas* canvas = c.gameObject().GetComponent<Canvas>();
    return canvas && canvas->isRootCanvas() ? canvas : nullptr;
}

}  // namespace

Rect RectTransform::ParentRect(bool& hasParent) const {
    const RectTransform* parent = ParentRectTransform(*this);
    hasParent = parent != nullptr;
    if (!parent) return {};
    parent->UpdateLayout();
    return parent->rect();
}

void RectTransform::SetSize(const Vector2& size) {
    bool hasParent = false;
    const Rect parent = ParentRect(hasParent);
    // Undoes the sum in rect(): stretched over a parent 800 wide, a width of 600 stores -200.
    sizeDelta = size - (anchorMax - anchorMin) * parent.size();
}

Rect RectTransform::rect() const {
    Vector2 size = sizeDelta;
    // On a root canvas sizeDelta is the whole size, whatever the anchors say.
    if (!OwnRootCanvas(*this)) {
        bool hasParent = false;
        const Rect parent = ParentRect(hasParent);
        size += (anchorMax - anchorMin) * parent.size();
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::UpdateLayout() const {
    if (Canvas* canvas = OwnRootCanvas(*this)) {
        canvas->PlaceRoot();
        return;
    }
    bool hasParent = false;
    const Rect parent = ParentRect(hasParent);
    Place(parent);
}

void RectTransform::Place(const Rect& parent) const {
    Transform& t = transform();
    Vector3 local = t.localPosition();
    // Someone moved the Transform since the last layout: the anchored position follows.
    if (hasWritten_ && (local.x != written_.x || local.y != written_.y))
        const_cast<RectTransform*>(this)->anchoredPosition += Vector2(local.x, local.y) - written_;
    // Computed after the adjustment above, since place includes anchoredPosition. With both
    // anchors at (1, 1) and an anchoredPosition of (-20, -20), a parent rectangle {-400, -300,
    // 800, 600} gives (380, 280).
    const Vector2 anchorLow = parent.min() + anchorMin * parent.size();
    const Vector2 anchorHigh = parent.min() + anchorMax * parent.size();
    const Vector2 place = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
    if (local.x != place.x || local.y != place.y) {
        local.x = place.x;
        local.y = place.y;
        t.SetLocalPosition(local);
    }
    written_ = place;
    hasWritten_ = true;
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    UpdateLayout();
    const Rect r = rect();
    const Transform& t = transform();
    corners[0] = t.TransformPoint({r.xMin(), r.yMin(), 0.f});
    corners[1] = t.TransformPoint({r.xMin(), r.yMax(), 0.f});
    corners[2] = t.TransformPoint({r.xMax(), r.yMax(), 0.f});
    corners[3] = t.TransformPoint({r.xMax(), r.yMin(), 0.f});
}

Rect RectTransform::screenRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        // Rotation or negative scale can make any corner the extreme one.
        x0 = std::min(x0, c[i].x);
        y0 = std::min(y0, c[i].y);
        x1 = std::max(x1, c[i].x);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::screenCenter() const {
    UpdateLayout();
    const Vector3 c = transform().TransformPoint(Vector3(rect().center(), 0.f));
    return {c.x, c.y};
}

bool RectTransform::ScreenPointToLocal(const Vector2& screen, Vector2& local) const {
    UpdateLayout();
    // Follow the viewing line through the point to the rectangle's plane, so a tilted element
    // is hit where it is seen.
    const Matrix4 inverse = transform().worldToLocalMatrix();
    // Two points of the viewing line, at depths 0 and 1, brought into local space; the line is
    // then cut with the plane z = 0.
    const Vector3 a(inverse * Vector4(screen, 0.f, 1.f));
    const Vector3 b(inverse * Vector4(screen, 1.f, 1.f));
    const Vector3 d = b - a;
    if (std::fabs(d.z) < 1e-6f) return false;
    const Vector3 p = a - d * (a.z / d.z);
    // A NaN passes the edge-on test above, because comparing it gives false, and is stopped here.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    local = {p.x, p.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(const Vector2& screen) const {
    Vector2 local;
    return ScreenPointToLocal(screen, local) && rect().Contains(local);
}

void RectTransform::ExportState(StateWriter& out) const {
    // Comes first because its layout may fold a direct Transform move into anchoredPosition, which
    // is exported next.
    const Rect r = screenRect();
    out.Field("anchoredPosition", Vector3(anchoredPosition, 0.f));
    out.Field("sizeDelta", Vector3(sizeDelta, 0.f));
    out.Begin("screenRect");
    out.Field("x", r.x);
    out.Field("y", r.y);
    out.Field("width", r.width);
    out.Field("height", r.height);
    out.End();
}

}  // namespace engine
