// A serving object's own behaviour learns that it has just filled something.
#pragma once

namespace game {

class IServingEvents {
public:
    virtual ~IServingEvents() = default;
    /// After each fill of a receiving object.
    virtual void OnServedContent() = 0;
};

}  // namespace game
