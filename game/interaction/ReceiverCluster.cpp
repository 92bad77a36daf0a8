/*
 * Keeps a counted row of members under one group object, adding at the end and taking from the
 * end. Start collects the children already in the group, OnDragEndedOverThis puts a dropped member
 * back, and ReleaseInteractableCluster passes the current gesture to the last child. All of them
 * share actualClusterMembers, which sets both the next free position and when the pile is full.
 */
#include "game/interaction/ReceiverCluster.h"

#include <vector>

#include "engine/core/StateWriter.h"
#include "game/interaction/Door.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/InteractableCluster.h"
#include "game/kit/SceneSound.h"

namespace game {

void ReceiverCluster::Start() {
    engine::GameObject* group = ClusterGroup.get();
    if (!group) return;
    // Collecting reorders the children, so walk the order they had.
    std::vector<engine::Ref<engine::GameObject>> members;
    for (int i = 0; i < group->transform().childCount(); ++i)
        members.emplace_back(&group->transform().GetChild(i)->gameObject());
    for (const auto& ref : members) {
        engine::GameObject* child = ref.get();
        if (!child) continue;
        if (InteractableCluster* member = child->GetComponent<InteractableCluster>())
            CollectInteractableCluster(*member, true);
        // Applies to every child of the group, including ones that are not members or did not fit.
        if (HideMembers) child->SetActive(false);
    }
}

bool ReceiverCluster::IsClosed() const {
    // A pile without a door is never closed.
    return OwnerDoor && !OwnerDoor->GetIfDoorOpen();
}

void ReceiverCluster::CollectInteractableCluster(InteractableCluster& member, bool isStart) {
    // A full pile returns here before the sound and the count, leaving the member untouched.
    if (MaxClusterMembers == 0 || actualClusterMembers >= MaxClusterMembers) return;
    if (!isStart && OnCollectedInteractableClip) SceneSound::PlaySfx(OnCollectedInteractableClip);
    // Uses the count before it grows: with a separation of 0.5 and two members inside, the third
    // sits 1.0 along x from the first position.
    const engine::Vector3 position =
        FirstMemberLocalPosition +
        engine::Vector3(SeparationBetweenMembersInX * static_cast<float>(actualClusterMembers), 0.f, 0.f);
    ++actualClusterMembers;
    member.CollectInCluster(position, MembersLocalRotation);
    if (HideMembers) member.gameObject().SetActive(false);
}

bool ReceiverCluster::OnDragEndedOverThis(Interactable& interactable) {
    if (IsClosed()) return false;
    InteractableCluster* member = interactable.InteractableCluster.get();
    // Only members whose ParentCluster is this pile are accepted; anything else is refused so that
    // the drop can be handled as not taken.
    if (!member || member->ParentCluster.get() != this) return false;
    // Taken even when the pile is full: the object then stays where it was let go.
    CollectInteractableCluster(*member, false);
    return true;
}

void ReceiverCluster::ReleaseInteractableCluster(engine::PointerEventData& eventData) {
    if (actualClusterMembers <= 0) return;
    // The pile's own clip wins; otherwise the scene's general drag sound is played, if there is
    // one.
    if (OnReleasedInteractableClip) {
        SceneSound::PlaySfx(OnReleasedInteractableClip);
    } else if (SceneSound* sounds = SceneSound::instance()) {
        SceneSound::PlaySfx(sounds->OnDrag);
    }
    engine::GameObject* group = ClusterGroup.get();
    const int children = group ? group->transform().childCount() : 0;
    if (children > 0) {
        engine::GameObject& last = group->transform().GetChild(children - 1)->gameObject();
        // Shown again before the handover, so the member is already active when it receives the
        // gesture.
        if (HideMembers) last.SetActive(true);
        if (InteractableCluster* member = last.GetComponent<InteractableCluster>())
            member->ReleaseFromCluster(eventData);
    }
    // Frees the last position: going from three members to two, the next one collected is placed
    // at index 2 again.
    --actualClusterMembers;
}

const engine::FieldTable& ReceiverCluster::Table() {
    using T = ReceiverCluster;
    static const engine::FieldTableOf<T> table =
        engine::FieldTableOf<T>()
            .Int("actualClusterMembers", &T::actualClusterMembers, 0, 1000, engine::kDumpField)
            .Int("MaxClusterMembers", &T::MaxClusterMembers, 0, 64)
            .Bool("HideMembers", &T::HideMembers)
            .State("doorOpen",
                   [](const T& c, engine::StateWriter& out) { out.Field("doorOpen", !c.IsClosed()); })
            .Float("SeparationBetweenMembersInX", &T::SeparationBetweenMembersInX, -5.f, 5.f,
                   engine::kFileField)
            .Vector("FirstMemberLocalPosition", &T::FirstMemberLocalPosition, engine::kFileField)
            .Bool("IsCovered", &T::IsCovered, engine::kFileField);
    return table;
}

}  // namespace game
