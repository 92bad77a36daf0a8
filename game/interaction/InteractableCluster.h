// A member of a pile or row of like objects: while in its pile it cannot be touched on its own;
// pulled from the pile it takes over the finger, and let go over its pile it goes back in.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEventData.h"
#include "engine/tween/Tween.h"

namespace game {

class Interactable;
class ReceiverCluster;

class InteractableCluster : public engine::Component {
public:
    static constexpr float kCollectSeconds = 0.2f;

    // Set in the scene.
    engine::Ref<ReceiverCluster> ParentCluster;
    /// Put first among the pile's children when collected.
    bool SetAsFirstSiblingWhenCollected = true;

    engine::Tween positionTweener;
    engine::Tween scaleTweener;

    bool IsInCluster() const { return isInCluster_; }
    /// The member's side of being collected: parked in the pile at a local position.
    void CollectInCluster(const engine::Vector3& position, const engine::Vector3& rotation);
    /// The member's side of being pulled out: free again, and the gesture goes to it.
    void ReleaseFromCluster(engine::PointerEventData& eventData);
    /// Back into its own pile.
    void AddInteractableToCluster();

    Interactable* interactable() const;

    static const engine::FieldTable& Table();
    const engine::FieldTable* fieldTable() const override { return &Table(); }

private:
    void SetTouchable(bool on);

    bool isInCluster_ = false;
};

}  // namespace game
