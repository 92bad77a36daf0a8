/*
 * Works out a frame without drawing it: each camera with a usable viewport gets a draw list from
 * the renderer, and the lists are then counted together with the screen-space batches. The results
 * stay in frame_ and counts_ until the next Render.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

void NullRenderBackend::Render(Renderer& renderer) {
    Camera::AllCameras(renderer.context(), cameras_);
    // The records (and their item lists' capacity) are reused from frame to frame.
    size_t used = 0;
    if (renderer.screenDrawList().coversScreen()) cameras_.clear();  // hidden under the interface
    for (const Camera* camera : cameras_) {
        const Rect r = camera->pixelRect();
        // Viewports under half a pixel in either direction get no record.
        if (r.width < 0.5f || r.height < 0.5f) continue;
        if (frame_.size() <= used) frame_.emplace_back();
        CameraFrame& f = frame_[used++];
        f.camera = camera;
        renderer.BuildDrawList(*camera, f.items);
    }
    // Drops records left from a frame with more cameras, so the count below sees this frame alone.
    frame_.resize(used);
    const ScreenDrawList& screen = renderer.screenDrawList();
    screenTriangles_ = screen.indices().size() / 3;
    // Counting starts from the interface: each screen batch is one draw call.
    counts_ = {static_cast<int>(screen.batches().size()), static_cast<int64_t>(screenTriangles_)};
    for (const CameraFrame& f : frame_) {
        for (const DrawItem& item : f.items) {
            ++counts_.drawCalls;
            // Items without a mesh, such as particles, add a draw call but no triangles.
            if (item.mesh) counts_.triangles += item.mesh->GetSubMesh(item.subMesh).indexCount / 3;
        }
    }
}

bool NullRenderBackend::ReadPixels(std::vector<uint8_t>&, int&, int&, std::string* error) {
    if (error) *error = "the null backend of headless runs draws no pixels";
    return false;
}

}  // namespace engine
