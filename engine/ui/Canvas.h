// A screen-space user-interface root: lays its RectTransform over the whole screen, scales its
// content from a reference resolution, draws its graphics in hierarchy order (later siblings on
// top) and is hit by pointers before the world, top-most graphic first. Canvases draw and are
// hit in increasing sort order; a canvas inside another is drawn and hit on its own, by its own
// sort order.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Graphic;
class RectTransform;

enum class CanvasScaleMode {
    ConstantPixelSize,  // one canvas unit is scaleFactor pixels
    ScaleWithScreenSize,  // the reference resolution is stretched to the screen
};

class Canvas : public Component {
public:
    // Settings, filled by the scene.
    int sortOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ConstantPixelSize;
    /// Pixels per canvas unit with ConstantPixelSize.
    float constantScaleFactor = 1.f;
    Vector2 referenceResolution{800.f, 600.f};
    /// With ScaleWithScreenSize: 0 follows the width, 1 the height, between blends them.
    float matchWidthOrHeight = 0.f;

    /// Pixels per canvas unit for the current screen.
    float scaleFactor() const;
    /// No canvas above it: it covers the screen.
    bool isRootCanvas() const;
    Canvas* rootCanvas();

    /// The graphics this canvas draws (not those of canvases inside it), bottom first. Inactive
    /// objects and disabled graphics are left out.
    void CollectGraphics(std::vector<Graphic*>& out) const;
    /// Graphics that are raycast targets under a screen point, top-most first; canvas groups
    /// that do not block raycasts are passed through.
    void RaycastGraphics(const Vector2& screen, std::vector<Graphic*>& out) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ExportState(StateWriter& out) const override;

private:
    friend class RectTransform;
    /// Lays a root canvas's rectangle over the screen.
    void PlaceRoot();
};

}  // namespace engine
