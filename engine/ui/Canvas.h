// A screen-space user-interface root: lays its RectTransform over the whole screen, scales its
// content from a reference resolution, draws its graphics in hierarchy order (later siblings on
// top) and is hit by pointers before the world, top-most graphic first. Canvases draw and are
// hit in increasing sort order. A canvas inside another belongs to it, unless it overrides the
// sorting: then it draws and is hit on its own, by its own sort order.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/IScreenRaycaster.h"
#include "engine/render/ScreenDrawList.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class EventSystem;
class Graphic;
class RectTransform;
class Renderer;

enum class CanvasScaleMode {
    ConstantPixelSize,    // one canvas unit is constantScaleFactor pixels
    ScaleWithScreenSize,  // the reference resolution is stretched to the screen
};

class Canvas : public Component, public IScreenRaycaster, public IScreenDrawSource {
public:
    // Settings, filled by the scene.
    int sortOrder = 0;
    /// A canvas inside another draws on its own with its own sort order.
    bool overrideSorting = false;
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
    /// Draws and is hit on its own (a root canvas, or one that overrides the sorting).
    bool drawsSeparately() const { return isRootCanvas() || overrideSorting; }
    Canvas* rootCanvas();

    /// The graphics this canvas draws (not those of canvases inside it that draw on their own),
    /// bottom first. Inactive objects and disabled graphics are left out.
    void CollectGraphics(std::vector<Graphic*>& out) const;
    /// Raycast-target graphics under a screen point, top-most first; graphics below a canvas
    /// group that does not block raycasts are passed through.
    void RaycastGraphics(const Vector2& screen, std::vector<Graphic*>& out) const;

    // IScreenRaycaster: the top-most raycast-target graphic under the point.
    bool Raycast(const Vector2& screenPosition, RaycastResult& result) override;
    int raycastPriority() const override { return kUserInterfacePriority + sortOrder; }
    // IScreenDrawSource: the graphics, bottom first, in this canvas's sort order.
    void DrawScreen(ScreenDrawList& list) override;

    void OnEnable() override;
    void OnDisable() override;
    void ExportState(StateWriter& out) const override;

private:
    friend class RectTransform;
    /// Lays a root canvas's rectangle over the screen.
    void PlaceRoot();

    EventSystem* eventSystem_ = nullptr;
    Renderer* renderer_ = nullptr;
    std::vector<Graphic*> scratch_;  // kept between frames so drawing does not allocate
    UIMesh mesh_;
};

}  // namespace engine
