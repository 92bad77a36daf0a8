/*
 * Gathers an object's optional behaviour components and moves the object between free and parked.
 * Die parks it: busy, kinematic, a trigger and inactive. The respawn methods put it back at the
 * start position kept by its drag-and-drop component, and Unpark then restores physics and clears
 * the busy flag. The animated path reaches Unpark only when the pop-in tween completes, so the
 * object stays busy until then. The layer methods walk the view tree and treat nested
 * interactables separately.
 */
#include "game/interaction/Interactable.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/StateWriter.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/Character.h"
#include "game/food/InteractableDisposable.h"
#include "game/food/InteractableEatable.h"
#include "game/food/InteractableServing.h"
#include "game/interaction/InteractableCluster.h"
#include "game/interaction/InteractableDragAndDrop.h"
#include "game/interaction/InteractableStorable.h"
#include "game/interaction/InteractableWearable.h"
#include "game/interaction/Layers.h"

namespace game {

void Interactable::Awake() {
    // Must be read before anything raises the view, because SetViewLayerOriginal restores this
    // value.
    if (View) oldLayer_ = View->layer();
    // Drag and drop sits on the touch collider's object, so it is empty when no touch collider is
    // set.
    if (TouchCollider)
        DragAndDrop = TouchCollider->gameObject().GetComponent<game::InteractableDragAndDrop>();
    InteractableCluster = GetComponent<game::InteractableCluster>();
    InteractableStorable = GetComponent<game::InteractableStorable>();
    InteractableWearable = GetComponent<game::InteractableWearable>();
    InteractableDisposable = GetComponent<game::InteractableDisposable>();
    InteractableWithCharacter = GetComponent<game::InteractableWithCharacter>();
    InteractableEatable = GetComponent<game::InteractableEatable>();
    InteractableServing = GetComponent<game::InteractableServing>();
    InteractableCharacter = GetComponent<game::Character>();
}

void Interactable::Start() {
    // Remembered so that Unpark gives back the object's own gravity setting instead of turning
    // gravity on for everything.
    if (Rigidbody) useGravityOnStart_ = Rigidbody->useGravity();
}

void Interactable::SetViewLayerOnTop(engine::GameObject& obj) {
    obj.SetLayer(layers::kOnTop);
    engine::Transform& t = obj.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        engine::GameObject& child = t.GetChild(i)->gameObject();
        if (Interactable* nested = child.GetComponent<Interactable>()) {
            // A cup standing in a held tray goes on top too, but only its view: its own touch
            // area and colliders stay where they are.
            if (nested != this && nested->View) SetViewLayerOnTop(*nested->View);
        } else {
            SetViewLayerOnTop(child);
        }
    }
}

void Interactable::SetViewLayerOriginal(engine::GameObject& obj) {
    obj.SetLayer(oldLayer_);
    engine::Transform& t = obj.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        engine::GameObject& child = t.GetChild(i)->gameObject();
        if (Interactable* nested = child.GetComponent<Interactable>()) {
            // Called on the nested object so that its own stored layer is used: a cup from layer 5
            // in a tray from layer 0 returns to 5.
            if (nested != this && nested->View) nested->SetViewLayerOriginal(*nested->View);
        } else {
            SetViewLayerOriginal(child);
        }
    }
}

void Interactable::KillTweens() {
    engine::tween::Kill(transform());
    if (View) engine::tween::Kill(View->transform());
}

void Interactable::Die() {
    isBusy_ = true;
    if (Rigidbody) {
        Rigidbody->SetIsKinematic(true);
        Rigidbody->SetVelocity(engine::Vector3(0.f));
    }
    if (SurfaceCollider) SurfaceCollider->SetIsTrigger(true);
    // Tweens on both the root and the view are stopped, so an older animation can't keep moving a
    // parked object.
    KillTweens();
    gameObject().SetActive(false);
}

void Interactable::DieAndRespawn() {
    Die();
    // Active again at once so the shrinking can be seen, but still busy and without solid physics.
    // Shrink, longest wait and pop-in add up to about 0.2 + 0.5 + 0.5 = 1.2 seconds before it is
    // free.
    gameObject().SetActive(true);
    if (!View) {
        Respawn();
        return;
    }
    engine::tween::Scale(View->transform(), engine::Vector3(0.f), kShrinkSeconds)
        .SetLink(this)
        .OnComplete([this] { Respawn(); });
}

void Interactable::PlaceAtStart() {
    // Needed after a plain Die, which leaves the object inactive. It happens even when there is no
    // starting place to return to.
    gameObject().SetActive(true);
    const InteractableDragAndDrop* dnd = DragAndDrop.get();
    if (!dnd) {
        engine::Log::Warning("Interactable " + gameObject().path() +
                             " has no drag and drop, so it has no starting place to come back to");
        return;
    }
    transform().SetPosition(dnd->GetInitialPosition());
    if (View) View->transform().SetLocalEulerAngles(dnd->GetViewInitialRotation());
}

void Interactable::Respawn() {
    PlaceAtStart();
    if (!View) {
        AfterRespawn();
        return;
    }
    engine::Transform& view = View->transform();
    engine::tween::Kill(view);
    // Hidden during the random delay and shown by OnStart, so the squashed starting scale isn't
    // seen standing still. The random delay keeps objects that respawn together from popping in at
    // the same moment.
    View->SetActive(false);
    view.SetLocalScale({0.4f, 0.8f, 0.4f});
    const float delay = context().random().Range(0.f, kPopInMaxDelay);
    engine::tween::Scale(view, engine::Vector3(1.f), kPopInSeconds)
        .SetEase(engine::Ease::OutElastic)
        .SetDelay(delay)
        .SetLink(this)
        .OnStart([this] {
            if (View) View->SetActive(true);
        })
        .OnComplete([this] { AfterRespawn(); });
}

// Undoes what Die did to the physics, and clears the busy flag last, once the body is solid again.
void Interactable::Unpark() {
    if (Rigidbody) {
        Rigidbody->SetIsKinematic(false);
        Rigidbody->SetUseGravity(useGravityOnStart_);
    }
    if (SurfaceCollider) SurfaceCollider->SetIsTrigger(false);
    isBusy_ = false;
}

void Interactable::AfterRespawn() {
    Unpark();
}

void Interactable::RespawnImmediately() {
    PlaceAtStart();
    // No pop-in grows the view on this path, so its scale is set directly, which also repairs a
    // view left partly shrunk.
    if (View && DragAndDrop) View->transform().SetLocalScale(DragAndDrop->GetViewInitialScale());
    Unpark();
}

const engine::FieldTable& Interactable::Table() {
    static const engine::FieldTableOf<Interactable> table =
        engine::FieldTableOf<Interactable>()
            .State("isBusy",
                   [](const Interactable& c, engine::StateWriter& out) { out.Field("isBusy", c.isBusy_); })
            .Choice("InteractableType", &Interactable::InteractableType, InteractableTypeNames())
            .State("oldLayer", [](const Interactable& c,
                                  engine::StateWriter& out) { out.Field("oldLayer", c.oldLayer_); })
            .State("viewLayer", [](const Interactable& c, engine::StateWriter& out) {
                // An object without a view leaves this entry out.
                if (c.View) out.Field("viewLayer", c.View->layer());
            });
    return table;
}

}  // namespace game
