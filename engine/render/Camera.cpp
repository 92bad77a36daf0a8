#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Context.h"
#include "engine/core/Scene.h"
#include "engine/core/StateWriter.h"
#include "engine/render/CameraBlur.h"
#include "engine/render/Renderer.h"
#include "engine/render/SmallSort.h"

namespace engine {

namespace {

int SceneIndex(Context& context, const Scene* scene) {
    SceneManager& scenes = context.scenes();
    for (int i = 0; i < scenes.sceneCount(); ++i)
        if (scenes.GetSceneAt(i) == scene) return i;
    return scenes.sceneCount();
}

// Cameras in scene load order, then enabling order.
void CollectAll(Context& context, std::vector<Camera*>& out) {
    out.clear();
    const Renderer* renderer = context.Get<Renderer>();
    if (!renderer) return;
    for (Camera* c : renderer->cameras())
        if (!c->IsDestroyed() && c->gameObject().scene().isLoaded()) out.push_back(c);
    SmallStableSort(out, [&](Camera* a, Camera* b) {
        return SceneIndex(context, &a->gameObject().scene()) < SceneIndex(context, &b->gameObject().scene());
    });
}

// Camera space has +Z forward; OpenGL's eye space looks down -Z.
const Matrix4 kFlipZ = glm::scale(Matrix4(1.f), Vector3(1.f, 1.f, -1.f));

}  // namespace

Camera* Camera::main(Context& context) {
    const Renderer* renderer = context.Get<Renderer>();
    if (!renderer) return nullptr;
    Camera* best = nullptr;
    int bestScene = 0;
    for (Camera* c : renderer->cameras()) {
        if (c->IsDestroyed() || c->gameObject().tag != kMainCameraTag || !c->gameObject().scene().isLoaded())
            continue;
        const int scene = SceneIndex(context, &c->gameObject().scene());
        if (!best || scene < bestScene) {
            best = c;
            bestScene = scene;
        }
    }
    return best;
}

void Camera::AllCameras(Context& context, std::vector<Camera*>& out) {
    CollectAll(context, out);
    SmallStableSort(out, [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

Rect Camera::pixelRect() const {
    const Screen& s = context().screen();
    const float x0 = math::Clamp01(rect.x), y0 = math::Clamp01(rect.y);
    const float x1 = math::Clamp01(rect.x + rect.width), y1 = math::Clamp01(rect.y + rect.height);
    return {x0 * static_cast<float>(s.width), y0 * static_cast<float>(s.height),
            std::max(0.f, x1 - x0) * static_cast<float>(s.width),
            std::max(0.f, y1 - y0) * static_cast<float>(s.height)};
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0.f ? r.width / r.height : 1.f;
}

Matrix4 Camera::cameraToWorldMatrix() const {
    const Transform& t = transform();
    return glm::translate(Matrix4(1.f), t.position()) * glm::mat4_cast(t.rotation());
}

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    return glm::mat4_cast(glm::inverse(t.rotation())) * glm::translate(Matrix4(1.f), -t.position());
}

Matrix4 Camera::projectionMatrix() const {
    const float nearZ = std::max(nearClipPlane, 1e-4f);
    const float farZ = std::max(farClipPlane, nearZ + 1e-3f);
    Matrix4 p;
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * aspect();
        p = glm::ortho(-w, w, -h, h, nearZ, farZ);
    } else {
        const float fov = std::clamp(fieldOfView, 0.01f, 179.f) * math::kDeg2Rad;
        p = glm::perspective(fov, aspect(), nearZ, farZ);
    }
    return p * kFlipZ;
}

Matrix4 Camera::viewProjectionMatrix() const {
    return projectionMatrix() * worldToCameraMatrix();
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 cam = Vector3(worldToCameraMatrix() * Vector4(world, 1.f));
    float nx, ny;
    if (orthographic) {
        const float h = orthographicSize > 0.f ? orthographicSize : 1e-6f;
        nx = cam.x / (h * aspect());
        ny = cam.y / h;
    } else {
        const float t = std::tan(std::clamp(fieldOfView, 0.01f, 179.f) * 0.5f * math::kDeg2Rad);
        // A point on the camera's own plane has no projection; keep the result finite.
        float z = cam.z;
        if (std::fabs(z) < 1e-6f) z = z < 0.f ? -1e-6f : 1e-6f;
        nx = cam.x / (z * t * aspect());
        ny = cam.y / (z * t);
    }
    return {(nx + 1.f) * 0.5f, (ny + 1.f) * 0.5f, cam.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ViewportToCamera(const Vector3& viewport) const {
    const float nx = viewport.x * 2.f - 1.f, ny = viewport.y * 2.f - 1.f;
    if (orthographic) return {nx * orthographicSize * aspect(), ny * orthographicSize, viewport.z};
    const float t = std::tan(std::clamp(fieldOfView, 0.01f, 179.f) * 0.5f * math::kDeg2Rad);
    return {nx * t * aspect() * viewport.z, ny * t * viewport.z, viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    return Vector3(cameraToWorldMatrix() * Vector4(ViewportToCamera(viewport), 1.f));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Rect r = pixelRect();
    const float vx = r.width > 0.f ? (screen.x - r.x) / r.width : 0.5f;
    const float vy = r.height > 0.f ? (screen.y - r.y) / r.height : 0.5f;
    return ViewportToWorldPoint({vx, vy, screen.z});
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    const Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    if (orthographic) return Ray(nearPoint, transform().forward());
    const Vector3 farPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1.f});
    return Ray(nearPoint, farPoint - nearPoint);
}

bool Camera::blurred() const {
    const CameraBlur* blur = GetComponent<CameraBlur>();
    return blur && blur->enabled();
}

void Camera::OnEnable() {
    if (Renderer* r = context().Get<Renderer>()) r->Register(*this);
}

void Camera::OnDisable() {
    if (Renderer* r = context().Get<Renderer>()) r->Unregister(*this);
}

void Camera::ExportState(StateWriter& out) const {
    out.Field("orthographic", orthographic);
    out.Field(orthographic ? "orthographicSize" : "fieldOfView",
              orthographic ? orthographicSize : fieldOfView);
    out.Field("depth", depth);
    out.Field("cullingMask", static_cast<double>(cullingMask));
    out.Field("blur", blurred());
}

}  // namespace engine
