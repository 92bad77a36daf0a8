/*
 * Turns a screen point into a ray from the chosen camera and keeps the nearest touch area it
 * meets. OnEnable must have found an event system first, since the same pointer serves to register
 * this raycaster and to reach the list of areas. The camera is looked up on each query, so a
 * change of camera counts from the next one.
 */
#include "engine/input/TouchRaycaster.h"

#include "engine/core/Context.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/TouchCollider.h"
#include "engine/render/Camera.h"

namespace engine {

Camera* TouchRaycaster::eventCamera() const {
    Camera* own = GetComponent<Camera>();
    if (own && own->isActiveAndEnabled()) return own;
    return Camera::main(context());
}

bool TouchRaycaster::Raycast(const Vector2& screenPosition, RaycastResult& result) {
    if (!isActiveAndEnabled() || !registeredWith_) return false;
    Camera* camera = eventCamera();
    if (!camera) return false;
    if (!camera->pixelRect().Contains(screenPosition)) return false;
    const Ray ray = camera->ScreenPointToRay(screenPosition);

    TouchCollider* best = nullptr;
    Vector3 bestPoint{0.f};
    float bestDistance = 0.f;
    for (TouchCollider* tc : registeredWith_->touchColliders()) {
        if (tc->IsDestroyed() || !tc->isActiveAndEnabled()) continue;
        const int layer = tc->gameObject().layer();
        // With a mask of 0x20, layer 5 shifts it to 1 and passes, while layer 4 shifts it to 2,
        // whose low bit is clear.
        if (((eventMask >> layer) & 1u) == 0) continue;
        Vector3 point;
        float distance;
        // Strictly nearer: equal distances keep the earlier registered area.
        if (tc->Raycast(*camera, ray, point, distance) && (!best || distance < bestDistance)) {
            best = tc;
            bestPoint = point;
            bestDistance = distance;
        }
    }
    // The best hit stays in locals until here, so a miss leaves result untouched.
    if (!best) return false;
    result.gameObject = &best->gameObject();
    result.worldPosition = bestPoint;
    result.distance = bestDistance;
    result.screenPosition = screenPosition;
    result.module = this;
    return true;
}

void TouchRaycaster::OnEnable() {
    registeredWith_ = context().Get<EventSystem>();
    if (registeredWith_) registeredWith_->AddRaycaster(*this);
}

void TouchRaycaster::OnDisable() {
    if (registeredWith_) registeredWith_->RemoveRaycaster(*this);
    registeredWith_ = nullptr;
}

}  // namespace engine
