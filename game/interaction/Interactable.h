// The hub of every movable thing (a cup, a toy, a child): reaches its optional behaviour
// components, owns its busy flag, draws its view on top while held, and makes it vanish and
// come back at its starting place.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Ref.h"
#include "engine/input/TouchCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/interaction/InteractableType.h"

namespace game {

class BetweenInteractablesTrigger;
class Character;
class InteractableDisposable;
class InteractableEatable;
class InteractableServing;
class InteractableWearable;
class InteractableWithCharacter;
class InteractableCluster;
class InteractableDragAndDrop;
class InteractableStorable;

class Interactable : public engine::Component {
public:
    static constexpr float kShrinkSeconds = 0.2f;
    static constexpr float kPopInSeconds = 0.5f;
    static constexpr float kPopInMaxDelay = 0.5f;

    // Set in the scene.
    /// The visible model; animations move it locally, the root carries position and physics.
    engine::Ref<engine::GameObject> View;
    engine::Ref<engine::Rigidbody> Rigidbody;
    /// What the finger grabs; its object carries the drag-and-drop component.
    engine::Ref<engine::TouchCollider> TouchCollider;
    /// The solid body; a trigger while the object is parked.
    engine::Ref<engine::Collider> SurfaceCollider;
    /// Notices overlap with other interactables.
    engine::Ref<engine::Collider> BetweenInteractablesCollider;
    engine::Ref<game::BetweenInteractablesTrigger> BetweenInteractablesTrigger;
    game::InteractableType InteractableType = game::InteractableType::GENERIC;

    // Behaviour components, found on creation; empty when the object has none.
    engine::Ref<game::InteractableDragAndDrop> DragAndDrop;
    engine::Ref<game::InteractableCluster> InteractableCluster;
    engine::Ref<game::InteractableStorable> InteractableStorable;
    engine::Ref<game::InteractableWearable> InteractableWearable;
    engine::Ref<game::InteractableDisposable> InteractableDisposable;
    /// Food, buckets and watering cans: what acts when dropped on a child's head.
    engine::Ref<game::InteractableWithCharacter> InteractableWithCharacter;
    engine::Ref<game::InteractableEatable> InteractableEatable;
    engine::Ref<game::InteractableServing> InteractableServing;
    /// Present only on the children.
    engine::Ref<game::Character> InteractableCharacter;

    void SetBusy(bool busy) { isBusy_ = busy; }
    bool GetBusy() const { return isBusy_; }

    /// Moves a view subtree to the on-top layer; nested interactables move only their own view.
    void SetViewLayerOnTop(engine::GameObject& obj);
    /// Moves it back to the layer the view had on creation.
    void SetViewLayerOriginal(engine::GameObject& obj);

    /// Vanishes at once and stays parked (busy, kinematic, not solid, inactive).
    void Die();
    /// Shrinks away, then pops back in at the starting place.
    void DieAndRespawn();
    /// Back at the starting place with a pop-in after a short random wait.
    void Respawn();
    /// Back at the starting place at once, free to play with.
    void RespawnImmediately();
    /// Ends a respawn: physics back on, no longer busy.
    void AfterRespawn();

    int oldLayer() const { return oldLayer_; }

    void Awake() override;
    void Start() override;
    static const engine::FieldTable& Table();
    const engine::FieldTable* fieldTable() const override { return &Table(); }

private:
    void KillTweens();
    void PlaceAtStart();
    void Unpark();

    bool isBusy_ = false;
    int oldLayer_ = 0;
    bool useGravityOnStart_ = true;
};

}  // namespace game
