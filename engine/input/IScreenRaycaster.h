// What the event system asks to find the object under a screen point. User-interface canvases
// and the world's touch areas each provide one; they register with the EventSystem and are asked
// in decreasing priority, the first hit winning, so the user interface is hit before the world.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct RaycastResult;

class IScreenRaycaster {
public:
    /// Priorities of the two kinds: any canvas comes before any world raycaster. A canvas adds
    /// its sorting order to kUserInterfacePriority (higher is on top and asked first).
    static constexpr int kUserInterfacePriority = 1 << 20;
    static constexpr int kWorldPriority = 0;

    virtual ~IScreenRaycaster() = default;

    /// The nearest object under `screenPosition` (pixels, origin bottom left). Fills `result`
    /// and returns true on a hit; leaves it alone otherwise.
    virtual bool Raycast(const Vector2& screenPosition, RaycastResult& result) = 0;

    /// Raycasters are asked in decreasing priority; equal priorities in registration order.
    virtual int raycastPriority() const = 0;
};

}  // namespace engine
