// A storage (a cupboard, a toy chest, an oven) with fixed places for small, medium and big
// objects. It holds one size class at a time; a door may close it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/interaction/IDragAndDropEvents.h"
#include "game/interaction/IReceiverStorableEvents.h"
#include "game/interaction/StorableSize.h"

namespace game {

class Door;
class InteractableStorable;

class ReceiverStorable : public engine::Component, public IDragAndDropEvents {
public:
    using Places = std::vector<engine::Ref<engine::GameObject>>;

    // Set in the scene.
    /// The places of each size class, in order of preference.
    Places DestinationsSmall;
    Places DestinationsMedium;
    Places DestinationsBig;
    /// Already here when the room starts; the k-th takes place k of its class.
    std::vector<engine::Ref<InteractableStorable>> InteractablesStoredOnStart;
    engine::Ref<Door> OwnerDoor;
    /// Depth offset added when an object is taken out.
    float ReleasePositionInZ = 0.f;
    /// The storage hides what it holds.
    bool IsCovered = false;
    /// Extra-large objects may use the big places.
    bool AllowExtraLarge = false;

    std::vector<bool> AvailableSpacesSmall;
    std::vector<bool> AvailableSpacesMedium;
    std::vector<bool> AvailableSpacesBig;

    /// Index of the first free place of that size, or -1.
    int GetFreePosition(StorableSize size) const;
    void SetAvailableSpace(const InteractableStorable& storable, bool isAvailable);
    /// Bookkeeping when a stored object leaves.
    void OnReleasedStorable(Interactable& interactable);
    void SetEventsReceiver(IReceiverStorableEvents* receiver) { eventsReceiver_ = receiver; }

    int numInteractablesStored() const { return numInteractablesStored_; }
    StorableSize storedInteractableSize() const { return storedInteractableSize_; }

    void OnDraggingOver(Interactable&) override {}
    void OnDragExit(Interactable&) override {}
    bool OnDragEndedOverThis(Interactable& interactable) override;

    void Start() override;
    void ExportState(engine::StateWriter& out) const override;

private:
    const Places& DestinationsFor(StorableSize size) const;
    std::vector<bool>* FlagsFor(StorableSize size);

    engine::Ref<IReceiverStorableEvents> eventsReceiver_;
    int numInteractablesStored_ = 0;
    StorableSize storedInteractableSize_ = StorableSize::NULL_SIZE;
};

}  // namespace game
