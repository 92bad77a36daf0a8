// An object that can be put away in a storage: it snaps into a free place of its size and stays
// there, parked, until a finger takes it out (not while the storage's door is closed).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/interaction/StorableSize.h"

namespace game {

class Door;
class Interactable;
class ReceiverStorable;

class InteractableStorable : public engine::Component {
public:
    static constexpr float kStoreSeconds = 0.1f;
    /// Taken out, the object comes this far toward the camera.
    static constexpr float kReleaseTowardCamera = 2.f;

    // Set in the scene.
    /// Added to the place's world position.
    engine::Vector3 PositionOnStored{0.f, 0.f, 0.f};
    /// Local rotation and scale of the view while stored.
    engine::Vector3 RotationOnStored{0.f, 0.f, 0.f};
    engine::Vector3 ScaleOnStored{1.f, 1.f, 1.f};
    StorableSize Size = StorableSize::MEDIUM;

    /// The place occupied; -1 when not stored.
    int OrderInReceiver = -1;
    engine::Ref<ReceiverStorable> receiverOwner;
    engine::Ref<Door> doorOwner;

    bool IsStored() const { return isStored_; }
    /// False exactly when stored behind a door that is closed.
    bool CanBeDragged() const;
    void StoreInPosition(const engine::Vector3& storePosition, bool isStoredOnStart);
    /// Takes the object out as a finger picks it up.
    void ReleaseFromStoring();
    void SetOwners(ReceiverStorable* receiver, Door* door);

    Interactable* interactable() const;

    static const engine::FieldTable& Table();
    const engine::FieldTable* fieldTable() const override { return &Table(); }

private:
    bool isStored_ = false;
};

}  // namespace game
