// A wearable's own behaviour learns when it is put on and taken off.
#pragma once

namespace game {

class IWearableEvents {
public:
    virtual ~IWearableEvents() = default;
    virtual void OnWearing() = 0;
    virtual void OnReleaseFromWearing() = 0;
};

}  // namespace game
