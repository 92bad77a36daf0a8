/*
 * Collects pointer and back-key input in a queue and, once per Input phase, turns it into calls on
 * handler components. A press is raycast to find the object hit, and from it the press and drag
 * targets, which are kept in the pointer's event data until the release. Moves past a threshold
 * become drags; a release sends pointer-up, then perhaps a click, then end-drag. Handlers may
 * cancel pointers or hand the gesture to another object in the middle of this, so the code reads
 * its targets and the down flag again after calling them.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/input/TouchCollider.h"

namespace engine {

namespace {

bool IsFinite(const Vector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// A raycaster that is a component takes part only while enabled and alive.
bool RaycasterLive(IScreenRaycaster* r) {
    // The interface need not be a component, so the cast finds out at run time; other raycasters
    // take part whenever they are registered.
    if (auto* c = dynamic_cast<Component*>(r)) return !c->IsDestroyed() && c->isActiveAndEnabled();
    return true;
}

}  // namespace

EventSystem::EventSystem(Context& context) : context_(context) {
    queue_.reserve(64);
    delivering_.reserve(64);
    pointers_.reserve(kMaxPointers);
}

EventSystem::~EventSystem() = default;

// ---- input from outside ----------------------------------------------------------------------

void EventSystem::InjectPointer(int pointerId, PointerPhase phase, const Vector2& screenPosition) {
    // A NaN must not get through: the threshold comparison in ProcessMove would be false for it
    // and a drag would begin.
    if (!IsFinite(screenPosition)) {
        Log::Warning("pointer event ignored: position is not a number (pointer " + std::to_string(pointerId) + ")");
        return;
    }
    queue_.push_back({pointerId, phase, screenPosition, false});
}

// Only the flag matters to Deliver, which skips the event before looking at its pointer id, phase
// or position.
void EventSystem::InjectBackKey() { queue_.push_back({0, PointerPhase::Down, Vector2(0.f), true}); }

float EventSystem::dragThreshold() const {
    // Zero is a valid override: the first movement then begins a drag. A negative value means none
    // is set.
    if (dragThresholdOverride_ >= 0.f) return dragThresholdOverride_;
    const Screen& s = context_.screen();
    // Without a usable density the threshold is a sixtieth of the shorter side: 1280 x 720 gives
    // 12 pixels.
    const float px = s.dpi > 0.f ? kDragThresholdInches * s.dpi : static_cast<float>(std::min(s.width, s.height)) / 60.f;
    return std::max(1.f, std::round(px));
}

// ---- raycasters and touch areas ----------------------------------------------------------------

void EventSystem::AddRaycaster(IScreenRaycaster& raycaster) {
    if (std::find(raycasters_.begin(), raycasters_.end(), &raycaster) == raycasters_.end())
        raycasters_.push_back(&raycaster);
}

void EventSystem::RemoveRaycaster(IScreenRaycaster& raycaster) {
    auto it = std::find(raycasters_.begin(), raycasters_.end(), &raycaster);
    if (it != raycasters_.end()) raycasters_.erase(it);
}

void EventSystem::SortRaycasters() {
    // Insertion sort: stable (registration order among equals), no allocation, and priorities
    // (a canvas's sorting order) may change between presses.
    for (size_t i = 1; i < raycasters_.size(); ++i) {
        IScreenRaycaster* r = raycasters_[i];
        const int pr = r->raycastPriority();
        size_t j = i;
        // Higher priorities move to the front: 0, 5, 5 becomes 5, 5, 0. The strict comparison is
        // what leaves equal ones in their order.
        while (j > 0 && raycasters_[j - 1]->raycastPriority() < pr) {
            raycasters_[j] = raycasters_[j - 1];
            --j;
        }
        raycasters_[j] = r;
    }
}

bool EventSystem::Raycast(const Vector2& screenPosition, RaycastResult& result) {
    SortRaycasters();
    // The first valid hit in priority order wins, and on a miss `result` is left untouched. A
    // raycaster must not register or remove raycasters from its Raycast, as that would change the
    // list under this loop.
    for (IScreenRaycaster* r : raycasters_) {
        if (!RaycasterLive(r)) continue;
        RaycastResult hit;
        if (r->Raycast(screenPosition, hit) && hit.isValid()) {
            hit.module = r;
            hit.screenPosition = screenPosition;
            result = hit;
            return true;
        }
    }
    return false;
}

void EventSystem::AddTouchCollider(TouchCollider& collider) {
    if (std::find(touchColliders_.begin(), touchColliders_.end(), &collider) == touchColliders_.end())
        touchColliders_.push_back(&collider);
}

void EventSystem::RemoveTouchCollider(TouchCollider& collider) {
    // Erase, not swap: registration order settles ties between areas at the same distance.
    auto it = std::find(touchColliders_.begin(), touchColliders_.end(), &collider);
    if (it != touchColliders_.end()) touchColliders_.erase(it);
}

// ---- pointers --------------------------------------------------------------------------------

EventSystem::Pointer* EventSystem::FindPointer(int pointerId) {
    // Released slots keep their old id for reuse, so the id alone does not identify a pressed
    // pointer.
    for (auto& p : pointers_)
        if (p->down && p->data.pointerId == pointerId) return p.get();
    return nullptr;
}

// Prefers a released slot to a new one and returns nullptr when kMaxPointers are down. The slot
// does not count as taken until ProcessPress sets its down flag.
EventSystem::Pointer* EventSystem::AcquirePointer(int pointerId) {
    for (auto& p : pointers_)
        if (!p->down) {
            p->data.pointerId = pointerId;
            return p.get();
        }
    if (static_cast<int>(pointers_.size()) >= kMaxPointers) return nullptr;
    pointers_.push_back(std::make_unique<Pointer>());
    pointers_.back()->data.pointerId = pointerId;
    return pointers_.back().get();
}

PointerEventData* EventSystem::GetPointer(int pointerId) {
    Pointer* p = FindPointer(pointerId);
    return p ? &p->data : nullptr;
}

int EventSystem::pressedPointerCount() const {
    int n = 0;
    for (const auto& p : pointers_) n += p->down ? 1 : 0;
    return n;
}

void EventSystem::CancelAllPointers() {
    // Each pointer is released where it last was, so its delta is zero, and as a cancelled gesture
    // it gives no click.
    for (auto& p : pointers_)
        if (p->down) ProcessRelease(*p, p->data.position, true);
}

// ---- the Input phase -------------------------------------------------------------------------

void EventSystem::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Input || shuttingDown_) return;
    // The back key reads as down for one frame only, unless Deliver finds another press of it in
    // the queue.
    backKeyDown_ = false;
    Deliver();
}

void EventSystem::BeforeShutdown() {
    shuttingDown_ = true;
    queue_.clear();
}

void EventSystem::Deliver() {
    // Events injected by handlers wait for the next frame.
    delivering_.swap(queue_);
    queue_.clear();
    const size_t n = delivering_.size();
    for (size_t i = 0; i < n; ++i) {
        const QueuedEvent ev = delivering_[i];
        if (ev.backKey) {
            backKeyDown_ = true;
            continue;
        }
        // Looked up afresh for each event, because a handler of an earlier one may have cancelled
        // this pointer.
        Pointer* p = FindPointer(ev.pointerId);
        switch (ev.phase) {
            case PointerPhase::Down:
                // A press without the release of the previous one: that gesture is lost.
                if (p) ProcessRelease(*p, p->data.position, true);
                p = AcquirePointer(ev.pointerId);
                if (!p) {
                    Log::Warning("pointer " + std::to_string(ev.pointerId) + " ignored: " +
                                 std::to_string(kMaxPointers) + " pointers are already down");
                    break;
                }
                ProcessPress(*p, ev.position);
                break;
            case PointerPhase::Move: {
                if (!p) break;  // hovering: nothing listens
                // Later moves of this pointer in the same frame supersede this one.
                bool superseded = false;
                // Only the pointer's next event decides. With Move, Move, Up the first move is
                // dropped; with Move, Up it is handled. No distance is lost, since ProcessMove
                // measures from the last handled position: moves from x = 0 to 3 and then 7 give
                // one delta of 7.
                for (size_t j = i + 1; j < n; ++j) {
                    const QueuedEvent& later = delivering_[j];
                    if (later.backKey || later.pointerId != ev.pointerId) continue;
                    superseded = later.phase == PointerPhase::Move;
                    break;
                }
                if (!superseded) ProcessMove(*p, ev.position);
                break;
            }
            case PointerPhase::Up:
            case PointerPhase::Cancel:
                // An up or cancel for a pointer that is not down is ignored, such as one whose
                // gesture a handler has already cancelled.
                if (p) ProcessRelease(*p, ev.position, ev.phase == PointerPhase::Cancel);
                break;
        }
    }
    delivering_.clear();
}

void EventSystem::ProcessPress(Pointer& p, const Vector2& position) {
    PointerEventData& e = p.data;
    e.Reset();
    // Set before handlers run, so that GetPointer and CancelAllPointers called from them find this
    // press.
    p.down = true;
    e.position = position;
    e.pressPosition = position;
    e.pressTime = context_.clock().time();
    e.eligibleForClick = true;

    RaycastResult hit;
    Raycast(position, hit);
    e.pointerCurrentRaycast = hit;
    e.pointerPressRaycast = hit;
    GameObject* over = hit.gameObject.get();
    // A press over nothing still holds its slot and has its position tracked, but has no targets
    // to notify.
    if (!over) return;

    // The press object takes pointer-up and click: the pointer-down handler, else the click
    // handler, else a pointer-up handler (which then hears its release without needing a
    // pointer-down handler too).
    GameObject* downHandler = ExecuteEvents::GetEventHandler<IPointerDownHandler>(over);
    GameObject* press = downHandler;
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerUpHandler>(over);
    e.pointerPress = press;
    e.rawPointerPress = over;
    // Looked up separately from the press, so a button inside a draggable list can take the press
    // while the list takes the drag.
    e.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    // Set before the call, so that a pointer-down handler may already hand the gesture on.
    if (downHandler) ExecuteEvents::Execute<IPointerDownHandler>(downHandler, e, &IPointerDownHandler::OnPointerDown);
}

void EventSystem::ProcessMove(Pointer& p, const Vector2& position) {
    PointerEventData& e = p.data;
    // Updated even when nothing is being dragged, so code reading GetPointer sees the current
    // position.
    e.delta = position - e.position;
    e.position = position;
    if (e.delta == Vector2(0.f)) return;

    GameObject* drag = e.pointerDrag.get();
    if (!drag) return;
    if (!e.dragging) {
        const float threshold = dragThreshold();
        const Vector2 moved = position - e.pressPosition;
        // Measured from the press, so slow movement adds up: with a threshold of 12, steps of 5
        // pixels in one direction reach 5, 10 and 15, and the third begins the drag.
        if (glm::dot(moved, moved) < threshold * threshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, e, &IBeginDragHandler::OnBeginDrag);
        e.dragging = true;
        drag = e.pointerDrag.get();  // a begin-drag handler may have handed the gesture on
        if (!drag || !p.down) return;
    }
    // The drag went to another object than the press: the press ends here, without a click.
    GameObject* press = e.pointerPress.get();
    // If one object has both roles, the press stays and a click is still possible after the drag,
    // provided the release is over that object.
    if (press != drag) {
        if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, e, &IPointerUpHandler::OnPointerUp);
        e.eligibleForClick = false;
        e.pointerPress = nullptr;
        e.rawPointerPress = nullptr;
    }
    // The pointer-up handler may also have transferred or cancelled the gesture, so both are
    // checked again.
    drag = e.pointerDrag.get();
    if (drag && p.down) ExecuteEvents::Execute<IDragHandler>(drag, e, &IDragHandler::OnDrag);
}

void EventSystem::ProcessRelease(Pointer& p, const Vector2& position, bool cancelled) {
    PointerEventData& e = p.data;
    // Released first: handlers that cancel all pointers from here do not release twice.
    p.down = false;
    e.delta = position - e.position;
    e.position = position;

    RaycastResult hit;
    // A cancelled gesture ends over nothing, so handlers see an empty current raycast.
    if (!cancelled) Raycast(position, hit);
    e.pointerCurrentRaycast = hit;

    GameObject* press = e.pointerPress.get();
    if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, e, &IPointerUpHandler::OnPointerUp);
    // The release must lead to the same object as the press: pressing a button's label and
    // releasing on its icon clicks the button if both lead up to it. If a child took the press
    // with a pointer-down handler and only its ancestor handles clicks, the two differ and there
    // is no click. The pointer-up handler may have destroyed the object, hence the IsDestroyed
    // test.
    if (!cancelled && press && e.eligibleForClick && !press->IsDestroyed() &&
        ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.gameObject.get()) == press)
        ExecuteEvents::Execute<IPointerClickHandler>(press, e, &IPointerClickHandler::OnPointerClick);
    if (e.dragging)
        if (GameObject* drag = e.pointerDrag.get())
            ExecuteEvents::Execute<IEndDragHandler>(drag, e, &IEndDragHandler::OnEndDrag);

    e.dragging = false;
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
    e.pointerDrag = nullptr;
}

void EventSystem::TransferTouch(PointerEventData& e, GameObject* newObject) {
    GameObject* old = e.pointerPress.get();
    // The press object is told first, even if no drag had begun. Once ProcessMove has ended the
    // press, the drag target is the one to tell.
    if (!old && e.dragging) old = e.pointerDrag.get();
    if (old) ExecuteEvents::Execute<IEndDragHandler>(old, e, &IEndDragHandler::OnEndDrag);
    // Giving the new object both roles keeps ProcessMove from ending its press, so it hears the
    // pointer-up at release. With nullptr the pointer stays down, but its later moves and release
    // reach no object.
    e.pointerPress = newObject;
    e.rawPointerPress = newObject;
    e.pointerDrag = newObject;
    // Another object took the drag: no click at the release, and no second begin-drag.
    e.eligibleForClick = false;
    e.dragging = true;
    if (newObject) ExecuteEvents::Execute<IBeginDragHandler>(newObject, e, &IBeginDragHandler::OnBeginDrag);
}

}  // namespace engine
