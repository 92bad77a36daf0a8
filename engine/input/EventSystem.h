// Routes pointer events (one pointer per finger, one for the mouse) to the handlers of the
// objects under them, and carries the back key. Input arrives from the window backend or the
// automation runner through the Inject calls and is delivered in the frame's Input phase, in
// the order it came.
//
// A press is tested against the registered raycasters in decreasing priority (user-interface
// canvases, then the world's TouchRaycaster while it is enabled); the first hit is the pressed
// object. Pointer-down goes to its first handler in the hierarchy; the pointer's press and drag
// objects are the pointer-down (else click) and drag handlers found there. Once the pointer has
// moved past the drag threshold, begin-drag and then a drag event per moving frame go to the
// drag object; the release sends pointer-up to the press object, a click when released over it
// (unless another object took the drag), and end-drag if a drag ran.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/IScreenRaycaster.h"
#include "engine/input/PointerEventData.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

class Context;
class GameObject;
class TouchCollider;

enum class PointerPhase {
    Down,
    Move,
    Up,
    Cancel,  // the gesture is lost (focus lost, touch cancelled): ends it without a click
};

class EventSystem final : public EngineSystem {
public:
    /// Physical length the pointer must move before a drag begins, turned into pixels with the
    /// screen's density (about 12 px at 160 dpi).
    static constexpr float kDragThresholdInches = 0.075f;
    /// Pointers that can be down at once; further presses are ignored with a warning.
    static constexpr int kMaxPointers = 16;

    explicit EventSystem(Context& context);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // ---- input from outside, delivered in the next Input phase -------------------------------
    /// A pointer went down, moved or went up at a screen point (pixels, origin bottom left).
    /// Consecutive moves of one pointer within a frame are delivered as one.
    void InjectPointer(int pointerId, PointerPhase phase, const Vector2& screenPosition);
    /// The device back key (Escape on desktop) was pressed.
    void InjectBackKey();

    /// The back key went down in this frame's Input phase; read it in Update.
    bool backKeyDown() const { return backKeyDown_; }

    // ---- drag threshold ----------------------------------------------------------------------
    /// Pixels a pointer must move from its press before a drag begins: a fixed value set with
    /// SetDragThreshold, else kDragThresholdInches scaled to the screen's density.
    float dragThreshold() const;
    /// Fixes the threshold in pixels; a negative value returns to the screen-scaled default.
    void SetDragThreshold(float pixels) { dragThresholdOverride_ = pixels; }

    // ---- raycasters and touch areas ----------------------------------------------------------
    /// Registers a raycaster (a canvas, the world's touch raycaster). It must unregister before
    /// it goes away; a destroyed component is skipped until it does.
    void AddRaycaster(IScreenRaycaster& raycaster);
    void RemoveRaycaster(IScreenRaycaster& raycaster);
    /// The first hit under a screen point, asking raycasters in priority order.
    bool Raycast(const Vector2& screenPosition, RaycastResult& result);

    /// Touch areas register themselves while enabled; the touch raycaster walks this list.
    void AddTouchCollider(TouchCollider& collider);
    void RemoveTouchCollider(TouchCollider& collider);
    const std::vector<TouchCollider*>& touchColliders() const { return touchColliders_; }

    // ---- gestures ----------------------------------------------------------------------------
    /// Hands a running gesture to another object: end-drag to the event's pressed object, then
    /// `newObject` becomes the pressed and dragged object and gets begin-drag with the same
    /// event. The rest of the gesture (drags, end-drag, pointer-up) goes to `newObject`; the
    /// release sends no click.
    static void TransferTouch(PointerEventData& eventData, GameObject* newObject);

    /// The gesture data of a pointer that is down; nullptr otherwise.
    PointerEventData* GetPointer(int pointerId);
    /// Number of pointers down.
    int pressedPointerCount() const;
    /// Ends every running gesture now, as Cancel would (no clicks).
    void CancelAllPointers();

    void RunPhase(FramePhase phase) override;
    void BeforeShutdown() override;

private:
    struct QueuedEvent {
        int pointerId;
        PointerPhase phase;
        Vector2 position;
        bool backKey;
    };
    struct Pointer {
        PointerEventData data;
        bool down = false;
    };

    void Deliver();
    void ProcessPress(Pointer& p, const Vector2& position);
    void ProcessMove(Pointer& p, const Vector2& position);
    void ProcessRelease(Pointer& p, const Vector2& position, bool cancelled);
    Pointer* FindPointer(int pointerId);
    Pointer* AcquirePointer(int pointerId);
    void SortRaycasters();

    Context& context_;
    std::vector<QueuedEvent> queue_;
    std::vector<QueuedEvent> delivering_;
    std::vector<std::unique_ptr<Pointer>> pointers_;  // kept for reuse; stable addresses
    std::vector<IScreenRaycaster*> raycasters_;
    std::vector<TouchCollider*> touchColliders_;
    float dragThresholdOverride_ = -1.f;
    bool backKeyDown_ = false;
    bool shuttingDown_ = false;
};

}  // namespace engine
