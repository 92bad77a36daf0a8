// Turns SDL's window events into the engine's input: the left mouse button is the mouse
// pointer, each finger its own pointer (ids from 0, reused once lifted), Escape and the
// device's back key the back key. Positions become drawable pixels with the origin at the
// bottom left. Losing focus cancels every gesture, so no finger stays down for ever.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

union SDL_Event;

namespace engine {

class EventSystem;

class SdlEventPump {
public:
    /// The window in screen points and its drawable in pixels (larger on high-DPI displays).
    struct Size {
        int windowWidth = 1, windowHeight = 1;
        int drawableWidth = 1, drawableHeight = 1;
    };

    /// Hands `event` to `events` (which may be null: nothing is fed). True when the event asks
    /// the application to quit.
    bool Handle(const SDL_Event& event, EventSystem* events, const Size& size);
    /// Ends every gesture this pump started, without clicks.
    void CancelAll(EventSystem* events);

    int fingersDown() const { return static_cast<int>(fingers_.size()); }
    bool mouseDown() const { return mouseDown_; }

private:
    struct Finger {
        int64_t sdlId;
        int64_t touchId;
        int pointerId;
        Vector2 position;
    };
    Finger* FindFinger(int64_t touchId, int64_t sdlId);
    int FreePointerId() const;

    std::vector<Finger> fingers_;
    bool mouseDown_ = false;
    Vector2 mousePosition_{0.f};
};

}  // namespace engine
