// A held object's own behaviour learns when it is picked up and let go.
#pragma once

namespace game {

class IWhileDragAndDropEvents {
public:
    virtual ~IWhileDragAndDropEvents() = default;
    /// Once, when a drag begins.
    virtual void OnDrag() = 0;
    /// Once, when the drag ends.
    virtual void OnDrop() = 0;
};

}  // namespace game
