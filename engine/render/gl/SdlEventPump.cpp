/*
 * Each call to Handle takes one SDL event through the same steps: drop it if it does not belong to
 * a tracked gesture, turn its position into drawable pixels, update the pump's state, then inject
 * the pointer phase. Mouse events go through FromWindowPoint and finger events through
 * FromNormalized, because SDL reports them in different units. The state is kept up to date even
 * without an event system, so only the injection depends on one. CancelAll empties that state,
 * after which the rest of an interrupted gesture is ignored until a new press.
 */
#include "engine/render/gl/SdlEventPump.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/EventSystem.h"
#include "engine/input/PointerEventData.h"

namespace engine {

namespace {

// Window 800x600 with drawable 1600x1200: point (10, 0) becomes (10.5 * 2, 1200 - 0.5 * 2) = (21,
// 1199). The max guards a zero-sized window against division by zero.
Vector2 FromWindowPoint(int x, int y, const SdlEventPump::Size& s) {
    const float sx = static_cast<float>(s.drawableWidth) / static_cast<float>(std::max(1, s.windowWidth));
    const float sy = static_cast<float>(s.drawableHeight) / static_cast<float>(std::max(1, s.windowHeight));
    // The middle of the point, measured from the bottom.
    return {(static_cast<float>(x) + 0.5f) * sx,
            static_cast<float>(s.drawableHeight) - (static_cast<float>(y) + 0.5f) * sy};
}

// SDL's finger coordinates are fractions measured from the top, hence the flip: y 0.25 on a
// 1200-pixel drawable gives 900.
Vector2 FromNormalized(float x, float y, const SdlEventPump::Size& s) {
    return {std::clamp(x, 0.f, 1.f) * static_cast<float>(s.drawableWidth),
            (1.f - std::clamp(y, 0.f, 1.f)) * static_cast<float>(s.drawableHeight)};
}

}  // namespace

// The result points into fingers_, so it is good only until the next push_back or erase.
SdlEventPump::Finger* SdlEventPump::FindFinger(int64_t touchId, int64_t sdlId) {
    for (Finger& f : fingers_)
        if (f.touchId == touchId && f.sdlId == sdlId) return &f;
    return nullptr;
}

// Picks the lowest id no tracked finger holds: with 0 and 2 down it returns 1. The loop ends
// because fingers_ is finite.
int SdlEventPump::FreePointerId() const {
    for (int id = 0;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(),
                         [&](const Finger& f) { return f.pointerId == id; }))
            return id;
}

void SdlEventPump::CancelAll(EventSystem* events) {
    if (events) {
        // Cancels carry the last known positions, since the events that lead here have none.
        if (mouseDown_)
            events->InjectPointer(PointerEventData::kMousePointerId, PointerPhase::Cancel, mousePosition_);
        for (const Finger& f : fingers_) events->InjectPointer(f.pointerId, PointerPhase::Cancel, f.position);
    }
    mouseDown_ = false;
    fingers_.clear();
}

bool SdlEventPump::Handle(const SDL_Event& e, EventSystem* events, const Size& size) {
    auto inject = [&](int id, PointerPhase phase, const Vector2& p) {
        if (events) events->InjectPointer(id, phase, p);
    };
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
            CancelAll(events);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelAll(events);
            break;
        case SDL_KEYDOWN:
            // Ignoring repeats makes a held key count as one back press.
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) &&
                events)
                events->InjectBackKey();
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as mouse events on some systems; the finger events carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_)
                break;
            mouseDown_ = true;
            mousePosition_ = FromWindowPoint(e.button.x, e.button.y, size);
            inject(PointerEventData::kMousePointerId, PointerPhase::Down, mousePosition_);
            break;
        case SDL_MOUSEMOTION:
            // Without a held button, motion is dropped, so no hover moves are injected.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            mousePosition_ = FromWindowPoint(e.motion.x, e.motion.y, size);
            inject(PointerEventData::kMousePointerId, PointerPhase::Move, mousePosition_);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                break;
            mouseDown_ = false;
            mousePosition_ = FromWindowPoint(e.button.x, e.button.y, size);
            inject(PointerEventData::kMousePointerId, PointerPhase::Up, mousePosition_);
            break;
        case SDL_FINGERDOWN: {
            const Vector2 p = FromNormalized(e.tfinger.x, e.tfinger.y, size);
            if (Finger* f = FindFinger(e.tfinger.touchId, e.tfinger.fingerId)) {
                // Its release was lost; the event system ends that gesture without a click.
                f->position = p;
                inject(f->pointerId, PointerPhase::Down, p);
                break;
            }
            // The fields are sdlId then touchId, the reverse of FindFinger's arguments. The id is
            // chosen before the finger joins fingers_.
            const Finger f{e.tfinger.fingerId, e.tfinger.touchId, FreePointerId(), p};
            fingers_.push_back(f);
            inject(f.pointerId, PointerPhase::Down, p);
            break;
        }
        case SDL_FINGERMOTION:
            if (Finger* f = FindFinger(e.tfinger.touchId, e.tfinger.fingerId)) {
                f->position = FromNormalized(e.tfinger.x, e.tfinger.y, size);
                inject(f->pointerId, PointerPhase::Move, f->position);
            }
            break;
        case SDL_FINGERUP:
            if (Finger* f = FindFinger(e.tfinger.touchId, e.tfinger.fingerId)) {
                // Up must go out before the erase, because f points at the element being removed.
                inject(f->pointerId, PointerPhase::Up, FromNormalized(e.tfinger.x, e.tfinger.y, size));
                fingers_.erase(fingers_.begin() + (f - fingers_.data()));
            }
            break;
        default:
            break;
    }
    return false;
}

}  // namespace engine
