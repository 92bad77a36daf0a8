// The world's touch raycaster: finds the nearest enabled TouchCollider under a screen point, as
// seen by the camera on its object (the main camera when its object has none). While it is
// disabled or inactive, touches reach nothing in the world; the user interface is unaffected.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/input/IScreenRaycaster.h"

namespace engine {

class Camera;
class EventSystem;

class TouchRaycaster : public Component, public IScreenRaycaster {
public:
    /// Layers whose touch areas can be hit (bit n: layer n).
    uint32_t eventMask = 0xFFFFFFFFu;

    /// The camera rays come from: the one on this object, else the main camera.
    Camera* eventCamera() const;

    bool Raycast(const Vector2& screenPosition, RaycastResult& result) override;
    int raycastPriority() const override { return kWorldPriority; }

    void OnEnable() override;
    void OnDisable() override;

private:
    EventSystem* registeredWith_ = nullptr;
};

}  // namespace engine
