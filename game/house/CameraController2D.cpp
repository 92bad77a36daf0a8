/*
 * Picks the phone or tablet framing in Awake from the screen's height-to-width ratio, then
 * publishes the view's edges. The edges are static and shared by all instances, and a non-zero
 * PixelWidth marks them as fixed: later cameras still get their own framing but leave the edges
 * alone until ResetScreenEdges clears them.
 */
#include "game/house/CameraController2D.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace game {

bool CameraController2D::IsPhone(int width, int height, bool landscape) {
    // A screen without a usable size counts as a phone, which also keeps the division below from
    // meeting a zero width.
    if (width <= 0 || height <= 0) return true;
    const float ratio = static_cast<float>(height) / static_cast<float>(width);
    // In landscape, 1920 x 1080 gives 0.5625 and is a phone, while 2048 x 1536 gives 0.75 and is a
    // tablet.
    const float threshold = landscape ? 0.6666667f : 1.5f;
    return ratio <= threshold;
}

void CameraController2D::ResetScreenEdges() {
    PixelWidth = PixelHeight = 0.f;
    Left = Right = Top = Bottom = TopLeft = TopRight = BottomLeft = BottomRight = engine::Vector2(0.f);
}

void CameraController2D::Awake() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) {
        engine::Log::Warning("CameraController2D on \"" + gameObject().path() +
                             "\": no camera on the object");
        return;
    }
    const engine::Screen& screen = context().screen();
    const bool phone = IsPhone(screen.width, screen.height, IsLandscape);
    if (camera->orthographic) {
        camera->orthographicSize = phone ? kPhoneOrthographicSize : kTabletOrthographicSize;
    } else {
        transform().SetLocalPosition(phone ? CameraPosition_Phone : CameraPosition_Tablet);
        transform().SetLocalEulerAngles(phone ? CameraRotation_Phone : CameraRotation_Tablet);
    }
    if (PixelWidth != 0.f || !camera->orthographic || screen.height <= 0) return;

    const float size = camera->orthographicSize;
    const float ppu = static_cast<float>(PixelsPerUnit);
    // At size 6.4 and 100 pixels per unit, a 1920 x 1080 screen gives a width of about 2275.6 and
    // a height of 1280. These are design pixels, not device pixels. Dividing by the same unit
    // below puts Left at about -11.38 and Top at 6.4.
    PixelWidth = size * static_cast<float>(screen.width) * ppu * 2.f / static_cast<float>(screen.height);
    PixelHeight = size * ppu * 2.f;
    Left = {-PixelWidth / ppu * 0.5f, 0.f};
    Right = {PixelWidth / ppu * 0.5f, 0.f};
    Top = {0.f, PixelHeight / ppu * 0.5f};
    Bottom = {0.f, -PixelHeight / ppu * 0.5f};
    TopLeft = Left + Top;
    TopRight = Right + Top;
    BottomLeft = Left + Bottom;
    BottomRight = Right + Bottom;
}

}  // namespace game
