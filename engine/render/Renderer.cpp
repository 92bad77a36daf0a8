/*
 * Keeps the registered cameras, lights and drawables and turns them into the lists a frame is
 * drawn from. In the Render phase RunPhase works off some queued uploads, fills the screen list
 * from its sources and hands the renderer to the backend; BuildDrawList culls and orders the items
 * of one camera. The lists hold plain pointers, so whatever registers must unregister before it is
 * destroyed. Without a backend nothing is queued, drawn or counted, yet culling and draw lists
 * still work.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/PngCodec.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SmallSort.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

// The six planes bounding a view, normals pointing inward: dot(normal, point) + w is the signed
// distance to a plane, positive inside.
struct Frustum {
    Vector4 planes[6];

    explicit Frustum(const Matrix4& m) {
        // A point is inside when its clip x, y and z each lie between -w and w. The test x >= -w
        // is row 3 plus row 0 of the matrix, x <= w is row 3 minus row 0. GLM indexes by column,
        // hence the transpose.
        const glm::mat4 t = glm::transpose(m);  // rows of m
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        for (Vector4& p : planes) {
            const float len = glm::length(Vector3(p));
            // Unit normals make the distances comparable with a radius in Sees. A zero normal is
            // left alone, as dividing by it would give NaN.
            if (len > 0.f) p /= len;
        }
    }
    // With r = 1, a centre 0.5 outside a plane is kept and one 1.5 outside is rejected. The test
    // errs towards keeping: a sphere near a corner may pass every plane without touching the view.
    bool Sees(const Vector3& c, float r) const {
        for (const Vector4& p : planes)
            if (glm::dot(Vector3(p), c) + p.w < -r) return false;
        return true;
    }
};

// Erasing keeps the order of the rest, which SortedCameras relies on for equal depths. An absent
// item is ignored.
template <class T>
void RemoveFrom(std::vector<T*>& list, T* item) {
    const auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

Renderer::Renderer(Context& context) : context_(context) {
    // The hook captures this renderer, so BeforeShutdown has to replace it under the same name.
    context.scenes().SetBuildHook("render-prepare", [this](Scene& scene) { Prepare(scene); });
}

void Renderer::Prepare(Scene& scene) {
    if (!backend_) return;  // nothing to upload to
    std::vector<MeshRenderer*> meshes;
    std::vector<SpriteRenderer*> sprites;
    for (int r = 0; r < scene.rootCount(); ++r) {
        scene.GetRoot(r)->GetComponentsInChildren(meshes);
        scene.GetRoot(r)->GetComponentsInChildren(sprites);
    }
    for (const MeshRenderer* m : meshes) {
        // An entry carries a mesh or a texture; the weak pointer left empty locks to null in
        // PrepareSome.
        if (m->mesh) preparing_.push_back({m->mesh, {}});
        for (const auto& material : m->sharedMaterials)
            if (material && material->mainTexture) preparing_.push_back({{}, material->mainTexture});
    }
    for (const SpriteRenderer* s : sprites)
        if (s->sprite && s->sprite->texture()) preparing_.push_back({{}, s->sprite->texture()});
}

void Renderer::PrepareSome() {
    if (preparing_.empty()) return;
    // Shared meshes and textures come many times; the device cache makes repeats free.
    constexpr auto kBudget = std::chrono::milliseconds(4);
    const auto start = std::chrono::steady_clock::now();
    // The clock is read between items, so one slow upload can overrun the budget. prepared_ keeps
    // the position for the next frame.
    while (prepared_ < preparing_.size() && std::chrono::steady_clock::now() - start < kBudget) {
        const Preparation& p = preparing_[prepared_++];
        if (const auto mesh = p.mesh.lock()) backend_->Prepare(*mesh);
        if (const auto texture = p.texture.lock()) backend_->Prepare(*texture);
    }
    // The queue is emptied only when wholly done, so prepared_ stays a valid index while Prepare
    // appends more.
    if (prepared_ == preparing_.size()) {
        preparing_.clear();
        preparing_.shrink_to_fit();
        prepared_ = 0;
    }
}

Renderer::~Renderer() = default;

void Renderer::ApplyRenderScaleSetting(std::string_view text) {
    const auto setting = RenderScale::Parse(text);
    if (!setting) {
        Log::Warning("setting \"renderScale\" wants \"auto\" or a number from 0.25 to 1, not \"" +
                     std::string(text.substr(0, 32)) + "\"; choosing it automatically");
        renderScale_.SetAutomatic();
    } else if (setting->automatic) {
        renderScale_.SetAutomatic();
    } else {
        renderScale_.SetFixed(setting->scale);
    }
}

void Renderer::SetBackend(std::unique_ptr<IRenderBackend> backend) {
    backend_ = std::move(backend);
}

void Renderer::SortedCameras(std::vector<Camera*>& out) const {
    out.assign(cameras_.begin(), cameras_.end());
    SmallStableSort(out, [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

void Renderer::Cull(const Camera& camera, std::vector<Drawable*>& out) const {
    out.clear();
    const Frustum frustum(camera.viewProjectionMatrix());
    for (Drawable* d : drawables_) {
        if (!camera.DrawsLayer(d->gameObject().layer())) continue;
        Vector3 c;
        float r = 0.f;
        // A drawable that reports no bounds is left out, whatever its layer.
        if (!d->GetWorldBounds(c, r)) continue;
        if (!frustum.Sees(c, r)) continue;
        out.push_back(d);
    }
}

void Renderer::BuildDrawList(const Camera& camera, std::vector<DrawItem>& out) const {
    out.clear();
    // Kept between calls: the list of what is seen changes little from frame to frame.
    thread_local std::vector<Drawable*> seen;
    Cull(camera, seen);
    for (const Drawable* d : seen) d->Emit(camera, out);
    // Blended things too faint to move an 8-bit channel by half a step show nothing: a veil
    // faded out costs nothing.
    std::erase_if(out, [](const DrawItem& item) {
        // Alpha 0.0019 gives 0.48 and is dropped, 0.002 gives 0.51 and stays. Opaque items stay
        // whatever their alpha.
        return item.blend != BlendMode::Opaque && item.color.a * 255.f < 0.5f;
    });
    const Vector3 eye = camera.transform().position();
    const Vector3 forward = camera.transform().forward();
    for (DrawItem& item : out) {
        if (!item.texture) item.texture = Texture::White().get();
        // Depth along the view direction, not straight-line distance: an origin 3 ahead and 4
        // aside counts as 3, not 5.
        item.distance = glm::dot(Vector3(item.model[3]) - eye, forward);
    }
    // A total order (drawables have unique sequences), so std::sort is as repeatable as a
    // stable sort and, unlike it, needs no buffer.
    std::sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) {
        const bool ao = a.blend == BlendMode::Opaque, bo = b.blend == BlendMode::Opaque;
        if (ao != bo) return ao;
        // Sorting order counts for blended items only, and before distance: order 0 at distance 2
        // comes before order 1 at distance 9, but within one order 9 comes before 2.
        if (!ao && a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.distance != b.distance) return ao ? a.distance < b.distance : a.distance > b.distance;
        if (a.sequence != b.sequence) return a.sequence < b.sequence;
        return a.subMesh < b.subMesh;
    });
}

void Renderer::AddScreenSource(IScreenDrawSource* source) {
    if (source && std::find(screenSources_.begin(), screenSources_.end(), source) == screenSources_.end())
        screenSources_.push_back(source);
}

void Renderer::RemoveScreenSource(IScreenDrawSource* source) {
    RemoveFrom(screenSources_, source);
}

ScreenDrawList& Renderer::BuildScreenDrawList() {
    screenList_.Clear();
    // A source may remove itself while drawing; walk a copy of the list's length by index.
    for (size_t i = 0; i < screenSources_.size(); ++i) {
        // Reset for each source, so none inherits the sort order or clip rectangle of the one
        // before.
        screenList_.SetSortOrder(0);
        screenList_.ClearClipRect();
        screenSources_[i]->DrawScreen(screenList_);
    }
    const Screen& screen = context_.screen();
    screenList_.Finish({0.f, 0.f, static_cast<float>(screen.width), static_cast<float>(screen.height)});
    return screenList_;
}

bool Renderer::Screenshot(const std::string& path, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (!backend_) return fail("no graphics backend (headless run): nothing is drawn to take a picture of");
    if (renderedFrames_ == 0) return fail("no frame has been drawn yet");
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    std::string why;
    if (!backend_->ReadPixels(rgba, w, h, &why)) return fail("cannot read the frame back: " + why);
    // The row copies below rely on this exact size. Widening before multiplying keeps the product
    // from overflowing int.
    if (w <= 0 || h <= 0 || rgba.size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4)
        return fail("the backend returned an image of the wrong size");
    // PNG rows run top-down; ours bottom-up.
    Picture picture;
    picture.width = w;
    picture.height = h;
    picture.rgba.resize(rgba.size());
    const size_t stride = static_cast<size_t>(w) * 4;
    // With h = 3, output row 0 is read from source row 2, and row 2 from row 0.
    for (size_t y = 0; y < static_cast<size_t>(h); ++y)
        std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>((static_cast<size_t>(h) - 1 - y) * stride),
                    stride, picture.rgba.begin() + static_cast<std::ptrdiff_t>(y * stride));
    const std::string png = EncodePng(picture);
    if (png.empty()) return fail("cannot encode the frame as PNG");
    if (!files::WriteAtomically(path, png, &why)) return fail("cannot write '" + path + "': " + why);
    return true;
}

void Renderer::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Render || !backend_) return;
    PrepareSome();
    BuildScreenDrawList();
    backend_->Render(*this);
    ++renderedFrames_;
}

void Renderer::BeforeShutdown() {
    context_.scenes().SetBuildHook("render-prepare", {});
    preparing_.clear();
    // The device goes before the scenes, whose components still point at this renderer.
    backend_.reset();
}

void Renderer::Register(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}
void Renderer::Unregister(Camera& camera) {
    RemoveFrom(cameras_, &camera);
}

void Renderer::Register(Light& light) {
    if (std::find(lights_.begin(), lights_.end(), &light) == lights_.end()) lights_.push_back(&light);
}
void Renderer::Unregister(Light& light) {
    RemoveFrom(lights_, &light);
}

void Renderer::Register(Drawable& d) {
    // slot_ is the drawable's index in drawables_, negative while unregistered. Each registration
    // takes a new sequence, so a drawable registered again moves behind its equals in draw order.
    if (d.slot_ >= 0) return;
    d.slot_ = static_cast<int>(drawables_.size());
    d.sequence_ = nextSequence_++;
    drawables_.push_back(&d);
}

void Renderer::Unregister(Drawable& d) {
    if (d.slot_ < 0) return;
    const auto slot = static_cast<size_t>(d.slot_);
    // The last drawable fills the gap, so removal needs no search: taking A from [A, B, C] leaves
    // [C, B] with C in slot 0. This reorders drawables_, which is why draw order ties use the
    // sequence.
    drawables_[slot] = drawables_.back();
    drawables_[slot]->slot_ = d.slot_;
    drawables_.pop_back();
    // Must come last: when d is itself the last element, the lines above write its old slot back.
    d.slot_ = -1;
}

}  // namespace engine
