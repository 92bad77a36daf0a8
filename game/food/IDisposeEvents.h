// An object's own behaviour learns that it has been thrown away.
#pragma once

namespace game {

class IDisposeEvents {
public:
    virtual ~IDisposeEvents() = default;
    /// After the object went back to its pile, respawned or died.
    virtual void OnDispose() = 0;
};

}  // namespace game
