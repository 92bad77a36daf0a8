// The backend of headless runs that still want frames worked out: each camera, in draw order,
// culls and sorts what it sees exactly as on a device, and the result is kept for checks, but
// no pixel is drawn and no window or GL is needed.
#pragma once

#include <vector>

#include "engine/render/DrawItem.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;

class NullRenderBackend final : public IRenderBackend {
public:
    /// What one camera drew in the last frame, in drawing order.
    struct CameraFrame {
        const Camera* camera = nullptr;
        std::vector<DrawItem> items;
    };

    const char* name() const override { return "null"; }
    void Render(Renderer& renderer) override;
    /// Always false: there are no pixels to read.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height, std::string* error) override;
    RenderCounts lastCounts() const override { return counts_; }

    /// The cameras of the last frame in the order they drew (pointers valid until the next
    /// frame's destruction phase).
    const std::vector<CameraFrame>& lastFrame() const { return frame_; }
    /// Screen-space triangles of the last frame.
    size_t lastScreenTriangles() const { return screenTriangles_; }

private:
    std::vector<CameraFrame> frame_;
    std::vector<Camera*> cameras_;
    size_t screenTriangles_ = 0;
    RenderCounts counts_;
};

}  // namespace engine
