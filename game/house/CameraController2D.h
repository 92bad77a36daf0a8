// Adapts a camera to the device's screen when it is created: an orthographic camera gets the
// phone or tablet view size and (the first one of the run) publishes the world positions of the
// screen's edges and corners; a perspective camera takes the phone or tablet placement.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class CameraController2D : public engine::Component {
public:
    static constexpr float kPhoneOrthographicSize = 6.4f;
    static constexpr float kTabletOrthographicSize = 7.68f;

    // Set in the scene.
    int PixelsPerUnit = 100;
    bool IsLandscape = true;
    engine::Vector3 CameraPosition_Phone{0.f};
    engine::Vector3 CameraRotation_Phone{0.f};
    engine::Vector3 CameraPosition_Tablet{0.f};
    engine::Vector3 CameraRotation_Tablet{0.f};

    // The screen's edges relative to the camera's centre, fixed by the first orthographic camera.
    static inline float PixelWidth = 0.f;
    static inline float PixelHeight = 0.f;
    static inline engine::Vector2 Left{0.f}, Right{0.f}, Top{0.f}, Bottom{0.f};
    static inline engine::Vector2 TopLeft{0.f}, TopRight{0.f}, BottomLeft{0.f}, BottomRight{0.f};

    /// Whether a screen of this size counts as a phone for the orientation.
    static bool IsPhone(int width, int height, bool landscape);
    /// Forgets the published edges, so that the next orthographic camera fixes them again
    /// (a new run in the same process).
    static void ResetScreenEdges();

    void Awake() override;
};

}  // namespace game
