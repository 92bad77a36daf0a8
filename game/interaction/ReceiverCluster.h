// A pile or row of like objects (plates, blocks): members in it are parked and untouchable; the
// finger grabs the pile, which hands the gesture to one member, and a member let go over its own
// pile goes back in.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEventData.h"
#include "game/interaction/IDragAndDropEvents.h"

namespace game {

class Door;
class InteractableCluster;

class ReceiverCluster : public engine::Component, public IDragAndDropEvents {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    // Set in the scene.
    /// Parent of the members while they are in the pile.
    engine::Ref<engine::GameObject> ClusterGroup;
    /// Capacity; 0 collects nothing.
    int MaxClusterMembers = 0;
    engine::Vector3 FirstMemberLocalPosition{0.f, 0.f, 0.f};
    engine::Vector3 MembersLocalRotation{0.f, 0.f, 0.f};
    float SeparationBetweenMembersInX = 0.f;
    /// Members in the pile are hidden (the pile has its own picture).
    bool HideMembers = false;
    bool IsCovered = false;
    Clip OnCollectedInteractableClip;
    Clip OnReleasedInteractableClip;
    engine::Ref<Door> OwnerDoor;

    int actualClusterMembers = 0;

    void CollectInteractableCluster(InteractableCluster& member, bool isStart);
    /// Takes the last member out and hands it the gesture.
    void ReleaseInteractableCluster(engine::PointerEventData& eventData);
    /// A door of the pile is set and closed.
    bool IsClosed() const;

    void OnDraggingOver(Interactable&) override {}
    void OnDragExit(Interactable&) override {}
    bool OnDragEndedOverThis(Interactable& interactable) override;

    void Start() override;
    static const engine::FieldTable& Table();
    const engine::FieldTable* fieldTable() const override { return &Table(); }
};

}  // namespace game
