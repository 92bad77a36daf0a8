// What a pointer event tells its handlers: which finger, where it is and was pressed, and which
// objects it pressed and drags. One lives per pointer for the whole gesture, so handlers see the
// same data from press to release (and TransferTouch changes it for the rest of the gesture).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class IScreenRaycaster;

/// One hit of a screen raycaster: the object under a screen point and where it was met.
struct RaycastResult {
    Ref<GameObject> gameObject;
    IScreenRaycaster* module = nullptr;  // the raycaster that found it
    Vector3 worldPosition{0.f};          // where the ray through the screen point met it
    Vector2 screenPosition{0.f};
    float distance = 0.f;                // from the camera, along the ray (0 for canvases)

    bool isValid() const { return static_cast<bool>(gameObject); }
    void Clear() { *this = RaycastResult{}; }
};

class PointerEventData {
public:
    /// The mouse's pointer id; fingers use their own ids (0, 1, ...).
    static constexpr int kMousePointerId = -1;

    int pointerId = 0;
    /// Screen pixels, origin at the bottom left, y up.
    Vector2 position{0.f};
    /// Movement since the previous event of this pointer.
    Vector2 delta{0.f};
    /// Where the pointer went down.
    Vector2 pressPosition{0.f};

    /// The object that receives pointer-up and click (the pointer-down or click handler found
    /// at the press). Empty once a drag moves to another object.
    Ref<GameObject> pointerPress;
    /// The object the press hit, before the handler look-up.
    Ref<GameObject> rawPointerPress;
    /// The object that receives begin-drag, drag and end-drag.
    Ref<GameObject> pointerDrag;

    /// The hit at the press (its worldPosition is the world point the finger went down on).
    RaycastResult pointerPressRaycast;
    /// The hit under the pointer at the latest press or release.
    RaycastResult pointerCurrentRaycast;

    /// A begin-drag has been sent for this gesture.
    bool dragging = false;
    /// A release over pointerPress sends a click.
    bool eligibleForClick = false;
    /// Game time of the press.
    double pressTime = 0.0;

    /// The world point where the press hit.
    Vector3 pressWorldPosition() const { return pointerPressRaycast.worldPosition; }

    /// Forgets the gesture (after the release).
    void Reset() {
        const int id = pointerId;
        *this = PointerEventData{};
        pointerId = id;
    }
};

}  // namespace engine
