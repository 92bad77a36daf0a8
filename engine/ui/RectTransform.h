// The user-interface layout of an object: a rectangle placed by anchors in its parent's
// rectangle. It sits beside the object's Transform and drives the Transform's local x and y, so
// that world positions of user-interface objects are screen pixels (origin bottom left, y up);
// local scale and rotation are the Transform's own. Moving the Transform directly (a tween,
// say) moves the anchored position with it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

class RectTransform : public Component {
public:
    // Settings, filled by the scene. Anchors and pivot are fractions of the parent's rectangle
    // and of this one; sizeDelta is the size beyond the anchors' span (the size itself when
    // both anchors are equal).
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.f, 0.f};
    Vector2 sizeDelta{100.f, 100.f};

    /// Sets both anchors, e.g. (0,0)-(1,1) to stretch over the parent.
    void SetAnchors(const Vector2& min, const Vector2& max) {
        anchorMin = min;
        anchorMax = max;
    }
    /// Sets the size while keeping the anchors.
    void SetSize(const Vector2& size);

    /// The rectangle in the object's own space: its pivot at the origin.
    Rect rect() const;
    /// The rectangle's corners in screen pixels: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vector3 corners[4]) const;
    /// The smallest screen rectangle holding the corners.
    Rect screenRect() const;
    /// The rectangle's centre in screen pixels.
    Vector2 screenCenter() const;
    /// Whether a screen point falls inside the rectangle, rotation and scale included. Points
    /// on the lower and left edges are in, on the upper and right ones out.
    bool ContainsScreenPoint(const Vector2& screen) const;
    /// A screen point in the rectangle's own space (false when the rectangle is seen edge on).
    bool ScreenPointToLocal(const Vector2& screen, Vector2& local) const;

    /// Recomputes the Transform's local x and y from the anchors, after the parent's own
    /// layout. Queries above call it; the user interface runs it before drawing.
    void UpdateLayout() const;

    void ExportState(StateWriter& out) const override;

private:
    /// The parent's rectangle in the parent's own space, after laying the parent out.
    Rect ParentRect(bool& hasParent) const;
    void Place(const Rect& parentRect) const;

    mutable Vector2 written_{0.f};
    mutable bool hasWritten_ = false;
};

}  // namespace engine
