// A camera: what part of the world is drawn, where on the screen, and in which order.
//
// Camera space follows the engine's convention: X right, Y up, +Z the viewing direction
// (left-handed). Screen points are pixels with the origin at the bottom left of the screen;
// their z is the distance in front of the camera along its forward axis. Everything here works
// headless: the pixel size comes from context().screen().
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/render/Rect.h"

namespace engine {

class Context;

enum class CameraClearFlags {
    SolidColor,  // clear colour and depth to backgroundColor
    Depth,       // keep what earlier cameras drew, clear depth only
    Nothing,     // draw over colour and depth as they are
};

class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // Settings, filled by the scene.
    bool orthographic = false;
    float fieldOfView = 60.f;      // vertical, degrees (perspective)
    float orthographicSize = 5.f;  // half the visible height in world units (orthographic)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    Rect rect{0.f, 0.f, 1.f, 1.f};  // viewport, normalised to the screen
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor = Color::Hex(0x8FD3FF);
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: draws layer n
    float depth = 0.f;                   // cameras draw in increasing depth

    /// The first enabled camera on an active object tagged "MainCamera", across loaded scenes
    /// in load order; nullptr when there is none.
    static Camera* main(Context& context);
    /// Every enabled camera on an active object, in draw order (depth, then scene load order,
    /// then enabling order).
    static void AllCameras(Context& context, std::vector<Camera*>& out);

    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

    /// The viewport in pixels.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    /// Width over height of the viewport.
    float aspect() const;

    /// World to camera space (X right, Y up, +Z forward); the camera's scale is ignored.
    Matrix4 worldToCameraMatrix() const;
    Matrix4 cameraToWorldMatrix() const;
    /// Camera space to the backend's clip space (OpenGL: x, y, z in [-1, 1] after the divide,
    /// near at -1). The one place where the engine's handedness meets the backend's.
    Matrix4 projectionMatrix() const;
    /// projectionMatrix() * worldToCameraMatrix().
    Matrix4 viewProjectionMatrix() const;

    /// World point to screen pixels; z is the distance in front of the camera (negative behind).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// World point to the viewport's normalised coordinates ((0,0) bottom left, (1,1) top
    /// right); z is the distance in front of the camera.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    /// Screen pixels (x, y) and a distance z in front of the camera to a world point.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    /// The ray from the near plane through a screen point, into the world.
    Ray ScreenPointToRay(const Vector2& screen) const;

    /// The enabled blur effect on this camera's object, if any.
    bool blurred() const;

    void OnEnable() override;
    void OnDisable() override;
    void ExportState(StateWriter& out) const override;

private:
    Vector3 ViewportToCamera(const Vector3& viewport) const;
};

}  // namespace engine
