// Lets another component on a door's object take over the door's animation: the door then
// only keeps its state, sounds and touch areas, and tells this component of each tap.
#pragma once

namespace game {

class IDoorEvents {
public:
    virtual ~IDoorEvents() = default;
    /// The door was just tapped open (true) or closed (false).
    virtual void OnDoorChanged(bool isDoorOpen) = 0;
};

}  // namespace game
