// The rendering system: knows the enabled cameras, lights and drawables, culls what each
// camera sees by layer mask and bounds, and has its backend draw the frame in the Render phase,
// cameras in depth order and then the screen-space list of the user interface.
// Headless engines have no backend, or the NullRenderBackend, which works out every camera's
// draw list each frame without drawing: cameras, conversions, Cull and BuildDrawList work all
// the same.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawItem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderScale.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenDrawList.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

class Camera;
class Context;
class Mesh;
class Scene;
class Texture;
class Drawable;
class Light;

class Renderer : public EngineSystem {
public:
    explicit Renderer(Context& context);
    ~Renderer() override;

    Context& context() const { return context_; }
    RenderSettings& settings() { return settings_; }
    const RenderSettings& settings() const { return settings_; }

    /// The resolution the 3D picture is drawn at; the window feeds it each frame's busy time.
    RenderScale& renderScale() { return renderScale_; }
    const RenderScale& renderScale() const { return renderScale_; }
    /// Applies the "renderScale" setting ("auto" or 0.25 to 1); anything else is reported and
    /// leaves the automatic choice.
    void ApplyRenderScaleSetting(std::string_view text);

    /// Sets the device backend (null: headless). The previous one is destroyed.
    void SetBackend(std::unique_ptr<IRenderBackend> backend);
    IRenderBackend* backend() const { return backend_.get(); }

    /// Enabled cameras on active objects, in enabling order.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    /// The same, in draw order: by depth, ties in enabling order.
    void SortedCameras(std::vector<Camera*>& out) const;
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<Drawable*>& drawables() const { return drawables_; }

    /// The drawables `camera` sees: on a layer of its culling mask and inside its view.
    void Cull(const Camera& camera, std::vector<Drawable*>& out) const;
    /// What `camera` draws, in order: opaque things near to far, then transparent and additive
    /// ones by sorting order and far to near. Textures are filled in (white when absent).
    /// Transparent and additive items too faint to show are left out.
    void BuildDrawList(const Camera& camera, std::vector<DrawItem>& out) const;

    void AddScreenSource(IScreenDrawSource* source);
    void RemoveScreenSource(IScreenDrawSource* source);
    /// Clears the screen list, lets every source fill it and orders it.
    ScreenDrawList& BuildScreenDrawList();
    const ScreenDrawList& screenDrawList() const { return screenList_; }

    /// Queues the meshes and textures of `scene`'s renderers, active or not, for the device, so
    /// their first draw does not upload them. The queue is worked off over the next frames, a
    /// few milliseconds a frame. Every scene built is queued this way by itself; start-up may
    /// call it for scenes made otherwise.
    void Prepare(Scene& scene);
    /// Meshes and textures still waiting for Prepare's uploads.
    size_t preparing() const { return preparing_.size(); }

    /// Writes the last drawn frame as a PNG file. False with a reason in `error` when there is
    /// no backend, nothing was drawn yet or the file cannot be written.
    bool Screenshot(const std::string& path, std::string* error = nullptr);

    /// Frames the backend has drawn.
    int64_t renderedFrames() const { return renderedFrames_; }

    void RunPhase(FramePhase phase) override;
    void BeforeShutdown() override;

    // Called by the components as they are enabled and disabled.
    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(Light& light);
    void Unregister(Light& light);
    void Register(Drawable& drawable);
    void Unregister(Drawable& drawable);

private:
    Context& context_;
    RenderSettings settings_;
    RenderScale renderScale_;
    std::unique_ptr<IRenderBackend> backend_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<Drawable*> drawables_;
    std::vector<IScreenDrawSource*> screenSources_;
    // What Prepare queued; weak, so a scene unloaded meanwhile uploads nothing.
    struct Preparation {
        std::weak_ptr<const Mesh> mesh;
        std::weak_ptr<const Texture> texture;
    };
    std::vector<Preparation> preparing_;
    size_t prepared_ = 0;
    void PrepareSome();
    ScreenDrawList screenList_;
    uint32_t nextSequence_ = 1;
    int64_t renderedFrames_ = 0;
};

}  // namespace engine
