/*
 * Runs one drag at a time, with IsDragging marking it. OnBeginDrag puts the object into its held
 * state, OnDrag records where the finger is, and Update does the moving through Pull and then
 * tells the receivers they are hovered. OnEndDrag, OnPointerUp and CancelDrag lead to EndDrag,
 * which undoes the held state and offers the object to the receivers; whichever comes first ends
 * the drag and the later ones find IsDragging cleared. Awake has to come first, since it caches
 * the root, the body and the starting pose that the rest uses.
 */
#include "game/interaction/InteractableDragAndDrop.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/core/StateWriter.h"
#include "engine/input/EventSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "game/app/GameManager.h"
#include "game/characters/Character.h"
#include "game/food/InteractableServing.h"
#include "game/interaction/BetweenInteractablesTrigger.h"
#include "game/interaction/ChangeTransformOnDrag.h"
#include "game/interaction/DragHoldPoint.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/InteractableStorable.h"
#include "game/interaction/InteractableWearable.h"
#include "game/kit/SceneSound.h"

namespace game {

namespace {

// Made once: the receiver search sorts on every drag event and must not allocate.
struct ByHitDepth {
    // Orders by world z, not by distance along the ray: a hit at z -2 comes before one at z 1, and
    // the room's open front lies toward negative z. Unfilled slots are sorted in among the hits,
    // which is why the loops over them check the collider.
    bool operator()(const engine::RaycastHit& a, const engine::RaycastHit& b) const {
        return a.point.z < b.point.z;
    }
};
const ByHitDepth kByHitDepth{};

// A held child can never be let go onto its own arms, head or body.
void SetOwnReceiversActive(Character& character, bool active) {
    // Walks pointers to the four references and skips empty ones. The receiver's whole game object
    // is switched, not just its collider.
    for (const auto* receiver : {&character.LeftArmReceiver, &character.RightArmReceiver,
                                 &character.HeadReceiver, &character.BodyReceiver})
        if (engine::Collider* collider = receiver->get()) collider->gameObject().SetActive(active);
}

// The fallback is a pointer to a member of SceneSound, so the catalogue is consulted only when the
// object has no clip of its own. With neither a clip nor a catalogue, nothing is played.
void PlaySound(const InteractableDragAndDrop::Clip& own, SceneSound::Clip SceneSound::*fallback) {
    if (own) {
        SceneSound::PlaySfx(own);
        return;
    }
    if (SceneSound* sounds = SceneSound::instance()) SceneSound::PlaySfx(sounds->*fallback);
}

}  // namespace

void InteractableDragAndDrop::Awake() {
    game::Interactable* interactable = Interactable.get();
    if (!interactable) {
        engine::Log::Error("InteractableDragAndDrop on " + gameObject().path() + " has no Interactable");
        return;
    }
    interactableTransform_ = &interactable->gameObject();
    interactableRigidbody_ = interactable->Rigidbody;
    whileDragAndDrop_ = interactable->gameObject().GetComponent<IWhileDragAndDropEvents>();
    changeTransform_ = interactable->gameObject().GetComponent<ChangeTransformOnDrag>();
    // The position is taken from the interactable's root but scale and rotation from its View, the
    // same split ReturnToStartingPosition uses to put them back.
    initialPosition_ = interactable->transform().position();
    if (interactable->View) {
        initialScale_ = interactable->View->transform().localScale();
        initialRotation_ = interactable->View->transform().localRotation();
    }
    // Remembered once, unlike the layer, which is saved at each pick-up: EndDrag puts back the
    // material the object woke with.
    if (interactable->SurfaceCollider) oldDraggingMaterial_ = interactable->SurfaceCollider->material();
}

void InteractableDragAndDrop::Start() {
    if (GameManager* manager = GameManager::instance()) {
        manager->gameStateChanged.Add(this, &InteractableDragAndDrop::OnGameStateChanged);
        subscribed_ = true;
    }
}

void InteractableDragAndDrop::OnDestroy() {
    if (!subscribed_) return;
    if (GameManager* manager = context().scenes().FindFirstObjectOfType<GameManager>())
        manager->gameStateChanged.Remove(this, &InteractableDragAndDrop::OnGameStateChanged);
}

void InteractableDragAndDrop::OnGameStateChanged() {
    GameManager* manager = GameManager::instance();
    if (!manager) return;
    const GameState state = manager->gameState();
    // The same two states in which DragsMayBegin refuses a new drag, so a running one does not
    // outlast the change into them.
    if (state == GameState::GameTitle || state == GameState::Paused) CancelDrag();
}

engine::Camera* InteractableDragAndDrop::MainCamera() const {
    return engine::Camera::main(context());
}

// A missing Interactable counts as ignored, which is what lets the drag handlers dereference it
// right after this check.
bool InteractableDragAndDrop::IgnoresDrag() const {
    const game::Interactable* interactable = Interactable.get();
    if (!interactable) return true;
    if (interactable->GetBusy()) return true;
    if (const InteractableStorable* storable = interactable->InteractableStorable.get())
        if (!storable->CanBeDragged()) return true;
    return false;
}

bool InteractableDragAndDrop::DragsMayBegin(engine::Context& context) {
    const GameManager* manager = context.scenes().FindFirstObjectOfType<GameManager>();
    // A scene without a GameManager has no states to wait for, so drags are allowed there.
    if (!manager) return true;
    const GameState state = manager->gameState();
    return state != GameState::Paused && state != GameState::GameTitle;
}

void InteractableDragAndDrop::OnBeginDrag(engine::PointerEventData&) {
    // A second begin during a drag has to be turned away: it would save kHeldLayer as the old
    // layer, and EndDrag would then leave the object on layer 16.
    if (IgnoresDrag() || IsDragging || !DragsMayBegin(context())) return;
    game::Interactable& interactable = *Interactable;
    IsDragging = true;
    gestureScreenPosition_ = engine::Vector3(0.f);

    if (interactable.View) interactable.SetViewLayerOnTop(*interactable.View);
    if (engine::Collider* surface = interactable.SurfaceCollider.get()) {
        surface->SetMaterial(DraggingMaterial);
        oldSurfaceLayer_ = surface->gameObject().layer();
        surface->gameObject().SetLayer(kHeldLayer);
    }
    if (interactable.BetweenInteractablesCollider)
        interactable.BetweenInteractablesCollider->SetEnabled(false);
    if (engine::Rigidbody* body = interactableRigidbody_.get()) {
        // Pull sets the velocity every frame; gravity would keep adding to it and make the object
        // sag below its target.
        body->SetUseGravity(false);
        // The held thing may sink into the floor or a counter on its way to the finger.
        body->SetContinuousCollision(false);
    }

    if (ReceiverToDeactivateOnDrag) ReceiverToDeactivateOnDrag->SetActive(false);
    if (ChangeTransformOnDrag* change = changeTransform_.get()) change->ChangeTransformOnStartDrag();
    if (Character* character = interactable.InteractableCharacter.get()) {
        character->DisableInteractablesTouchDetectors();
        SetOwnReceiversActive(*character, false);
        character->PlayNormalSound();
    }

    game::InteractableStorable* storable = interactable.InteractableStorable.get();
    game::InteractableWearable* wearable = interactable.InteractableWearable.get();
    // One holder at most is left per pick-up: being worn is looked at only when the object is not
    // stored.
    if (storable && storable->IsStored())
        storable->ReleaseFromStoring();
    else if (wearable && wearable->IsWeared())
        wearable->ReleaseFromWearing(false);

    if (const engine::Camera* camera = MainCamera()) {
        // The side limits are fixed at pick-up around the camera: with the camera at x 10 they are
        // 5.5 and 14.5. Without a camera the earlier limits stay.
        const float x = camera->transform().position().x;
        minPositionXOnDrag_ = x - kHalfWidthOnDrag;
        maxPositionXOnDrag_ = x + kHalfWidthOnDrag;
    }

    if (IWhileDragAndDropEvents* own = whileDragAndDrop_.get()) own->OnDrag();
    PlaySound(OnDragClip, &SceneSound::OnDrag);

    // Emptied so that the first search does not send exits to receivers of the previous gesture.
    // The zero frame count also holds Update back until the first OnDrag.
    for (auto& r : dragAndDropReceivers_) r.Reset();
    receiverCount_ = 0;
    frameCount_ = 0;
    stuckFrames_ = 0;
}

void InteractableDragAndDrop::OnDrag(engine::PointerEventData& eventData) {
    if (IgnoresDrag() || !IsDragging) return;
    // On a screen 1000 high the object is held 60 above the touch, so the finger does not cover
    // it.
    const float lift = kFingerLift * static_cast<float>(context().screen().height);
    gestureScreenPosition_ = engine::Vector3(eventData.position.x, eventData.position.y + lift, 0.f);
    FindReceivers();
    // Counts drag events, not rendered frames. EndDrag reads it to tell a tap from a real drag.
    ++frameCount_;
}

// Casts a ray from the camera through the held object, sends exits to listed receivers that are no
// longer hit, then rebuilds the list. The old list must be compared before it is cleared. As each
// search replaces the list, OnDrag and Update can both call this without repeating an exit.
void InteractableDragAndDrop::FindReceivers() {
    game::Interactable& interactable = *Interactable;
    // Wipes the hits of the previous search, so that none linger in slots this one leaves
    // unfilled.
    newRaycastHits_ = emptyRaycastHits_;
    const engine::Camera* camera = MainCamera();
    if (!camera || !interactableTransform_) return;
    const engine::Vector3 from = camera->transform().position();
    const engine::Vector3 to = interactableTransform_->transform().position();
    const engine::Vector3 along = to - from;
    const float length = glm::length(along);
    // Guards the division when the object sits at the camera; nothing is hit then, and the listed
    // receivers get their exit. The ray is 15 long whatever the distance, so with the object 10
    // away it still finds receivers up to 5 behind it.
    if (length > 1e-6f)
        engine::Physics::RaycastNonAlloc(context(), from, along / length, kReceiverRayLength, newRaycastHits_,
                                         static_cast<uint32_t>(layerMaskForReceiversRaycast));
    std::sort(newRaycastHits_.begin(), newRaycastHits_.end(), kByHitDepth);

    // Receivers that dropped out of the line of sight hear it once.
    for (int i = 0; i < receiverCount_; ++i) {
        IDragAndDropEvents* receiver = dragAndDropReceivers_[static_cast<size_t>(i)].get();
        if (!receiver) continue;
        bool stillHit = false;
        // Compared by receiver, not by collider, so a hit on another collider of the same object
        // does not count as leaving.
        for (const engine::RaycastHit& hit : newRaycastHits_)
            if (hit.collider && hit.collider->gameObject().GetComponent<IDragAndDropEvents>() == receiver) {
                stillHit = true;
                break;
            }
        if (!stillHit) receiver->OnDragExit(interactable);
    }

    receiverCount_ = 0;
    for (auto& r : dragAndDropReceivers_) r.Reset();
    // Keeps the sorted order and leaves no gaps, so the first receiverCount_ entries are the
    // filled ones. There are as many slots as hits, so the index stays in range.
    for (const engine::RaycastHit& hit : newRaycastHits_) {
        if (!hit.collider) continue;
        if (IDragAndDropEvents* receiver = hit.collider->gameObject().GetComponent<IDragAndDropEvents>())
            dragAndDropReceivers_[static_cast<size_t>(receiverCount_++)] = receiver;
    }
}

void InteractableDragAndDrop::Update() {
    if (!IsDragging || !Interactable || !interactableTransform_) return;
    const engine::Camera* camera = MainCamera();
    // Until the finger first moves there is no point to follow.
    if (!camera || frameCount_ == 0) return;
    Pull(*camera);
    // Every frame, not only when the finger moves: a still finger's thing keeps moving into place.
    FindReceivers();

    game::Interactable& interactable = *Interactable;
    // IsDragging is tested before each call because a receiver may end the drag from within
    // OnDraggingOver; those after it are then not called.
    for (int i = 0; i < receiverCount_ && IsDragging; ++i)
        if (IDragAndDropEvents* receiver = dragAndDropReceivers_[static_cast<size_t>(i)].get())
            receiver->OnDraggingOver(interactable);
}

// Turns the gap between the object and a target into a velocity. DragHoldPoint proposes the
// target, a large change of depth bends the path to it, and an object that makes no headway is
// lifted instead of pulled.
void InteractableDragAndDrop::Pull(const engine::Camera& camera) {
    engine::Rigidbody* body = interactableRigidbody_.get();
    if (!body) return;
    const engine::Vector3 position = interactableTransform_->transform().position();
    const engine::Ray ray = camera.ScreenPointToRay({gestureScreenPosition_.x, gestureScreenPosition_.y});
    const DragHoldPoint::Box bounds{{minPositionXOnDrag_, minPositionYOnDrag_, minPositionZOnDrag_},
                                    {maxPositionXOnDrag_, maxPositionYOnDrag_, maxPositionZOnDrag_}};
    engine::Vector3 target =
        DragHoldPoint::Find(context(), ray, body, Interactable->SurfaceCollider.get(), position, bounds);
    // Changing depth, it goes mostly along its own line of sight and sideways at the nearer depth:
    // so it comes out from behind a curtain toward the camera and round it, not into its side.
    const engine::Vector3 eye = ray.origin;
    // Depth here is the distance from the ray's origin, not a difference in z.
    const float now = glm::distance(eye, position), wanted = glm::distance(eye, target);
    // With the object 6 away and the target 4 away, the new target lies at distance 4, in a
    // direction 35% of the way from the object's own line to the finger's. The second test keeps
    // the division by now from blowing up.
    if (wanted < now - kDepthStep && now > 1e-3f) {
        const engine::Vector3 own = (position - eye) / now;
        target = eye + glm::normalize(own + (ray.direction - own) * kSidewaysWhileComingForward) * wanted;
    } else if (wanted > now + kDepthStep &&
               glm::dot(glm::normalize(position - eye), glm::normalize(target - eye)) < kInLine) {
        target = ray.GetPoint(now);
    }
    // Wedged against something it cannot get round, it is lifted toward the camera, out of the way.
    const float away = glm::distance(target, position);
    // Going from 0.505 to 0.50 away gains less than 0.01 and counts as blocked; going from 0.505
    // to 0.48 does not, and sets the count back to zero. Gaps up to 0.25 never count, so an object
    // resting near its target is not lifted.
    const bool blocked = away > kStuckDistance && away > lastAway_ - kStuckStep;
    stuckFrames_ = blocked ? stuckFrames_ + 1 : 0;
    lastAway_ = away;
    // The distance must exceed 1.6, so a lift of 0.6 leaves the object more than 1 away from the
    // eye.
    if (stuckFrames_ >= kStuckFrames && now > kUnstickLift + 1.f) {
        stuckFrames_ = 0;
        // The vector to the eye has length now, so dividing by it makes the step exactly 0.6. This
        // is a direct placement, and no pull is set this frame.
        interactableTransform_->transform().SetPosition(position + (eye - position) * (kUnstickLift / now));
        return;
    }
    // Otherwise never placed directly: physics moves it, so it bumps into things on the way.
    engine::Vector3 velocity = (target - position) * velocityStrength_;
    const float speed = glm::length(velocity);
    if (speed > kMaxDriveSpeed) velocity *= kMaxDriveSpeed / speed;
    body->SetVelocity(velocity);
}

void InteractableDragAndDrop::OnEndDrag(engine::PointerEventData&) {
    if (IgnoresDrag() || !IsDragging) return;
    EndDrag();
}

void InteractableDragAndDrop::OnPointerUp(engine::PointerEventData& eventData) {
    OnEndDrag(eventData);
}

void InteractableDragAndDrop::CancelDrag() {
    if (!IsDragging) return;
    // A blank event is enough, since OnEndDrag does not read its argument.
    engine::PointerEventData none;
    OnPointerUp(none);
}

// The order matters: layer, colliders and gravity are restored before the receivers are asked, so
// a receiver that takes the object can change them without being overwritten here.
void InteractableDragAndDrop::EndDrag() {
    game::Interactable& interactable = *Interactable;
    engine::Rigidbody* body = interactableRigidbody_.get();

    if (interactable.View) interactable.SetViewLayerOriginal(*interactable.View);
    if (engine::Collider* surface = interactable.SurfaceCollider.get()) {
        surface->SetMaterial(oldDraggingMaterial_);
        surface->gameObject().SetLayer(oldSurfaceLayer_);
    }
    AvoidOverlappingWithOtherInteractables();
    if (Character* character = interactable.InteractableCharacter.get()) {
        character->EnableInteractablesTouchDetectors();
        SetOwnReceiversActive(*character, true);
    }
    if (interactable.BetweenInteractablesCollider)
        interactable.BetweenInteractablesCollider->SetEnabled(true);

    if (body) {
        // A tap-like gesture drops straight down; a real drag ends with a gentle toss.
        body->SetVelocity(frameCount_ < kTapLikeFrames ? engine::Vector3(0.f)
                                                       : body->velocity() * kTossFactor);
        body->SetUseGravity(true);
        body->SetContinuousCollision(true);
    }
    if (ReceiverToDeactivateOnDrag) ReceiverToDeactivateOnDrag->SetActive(true);

    // A copy: a receiver may start another drag that refills the list.
    const auto receivers = dragAndDropReceivers_;
    const int count = receiverCount_;
    bool taken = false;
    // Every live receiver in the list hears the exit, but once one takes the object the others are
    // not offered it. The list runs by rising z, so the frontmost has first choice.
    for (int i = 0; i < count; ++i) {
        IDragAndDropEvents* receiver = receivers[static_cast<size_t>(i)].get();
        if (!receiver) continue;
        receiver->OnDragExit(interactable);
        if (!taken) {
            taken = receiver->OnDragEndedOverThis(interactable);
        }
    }

    if (!taken && BackToStartingPositionWhenReleased) {
        ReturnToStartingPosition();
    } else if (ChangeTransformOnDrag* change = changeTransform_.get()) {
        // The drag could not have ended on a busy object, so busy here means it was claimed during
        // the drop. Its tweens are then dropped rather than started toward the released look,
        // which would compete with whatever claimed it.
        if (interactable.GetBusy()) {
            change->RemoveTweeners();
        } else {
            change->ChangeTransformOnEndDrag();
            // Comes on top of the toss: a z velocity of 0.5 becomes 2.5, away from the room's open
            // front.
            if (body) body->SetVelocity(body->velocity() + engine::Vector3(0.f, 0.f, kForwardPush));
        }
    }

    if (IWhileDragAndDropEvents* own = whileDragAndDrop_.get()) own->OnDrop();
    PlaySound(OnDropClip, &SceneSound::OnDrop);
    gestureScreenPosition_ = engine::Vector3(0.f);
    // Cleared last, so the object still counts as dragged during the receiver calls and OnDrop,
    // and a new drag on it is refused until they are done.
    IsDragging = false;
}

// Acts only while the trigger reports contact with another one. The push is against the camera's
// forward direction and is applied once per release, not continuously.
void InteractableDragAndDrop::AvoidOverlappingWithOtherInteractables() {
    const game::Interactable* interactable = Interactable.get();
    if (!interactable) return;
    const BetweenInteractablesTrigger* trigger = interactable->BetweenInteractablesTrigger.get();
    if (!trigger || !trigger->IsTouchingOtherInteractableTrigger) return;
    const engine::Camera* camera = MainCamera();
    if (engine::Rigidbody* body = interactableRigidbody_.get(); body && camera)
        body->AddForce(-camera->transform().forward(), engine::ForceMode::Force);
}

engine::Vector3 InteractableDragAndDrop::GetViewInitialRotation() const {
    // The override affects only what callers get from here; ReturnToStartingPosition turns the
    // view back to the remembered rotation either way.
    return OverwriteInitialRotation ? engine::Vector3(0.f) : engine::math::ToEuler(initialRotation_);
}

void InteractableDragAndDrop::ReturnToStartingPosition() {
    game::Interactable* interactable = Interactable.get();
    if (!interactable) return;
    if (InteractableServing* serving = interactable->InteractableServing.get())
        serving->CancelServingTransition();
    // Busy for the whole jump, so it cannot be picked up in mid-air; the completion handler clears
    // it.
    interactable->SetBusy(true);
    // Gravity would work against the jump. It is not turned back on at landing, so the object
    // hovers at its starting place until EndDrag restores it.
    if (engine::Rigidbody* body = interactableRigidbody_.get()) body->SetUseGravity(false);
    if (interactable->BetweenInteractablesCollider)
        interactable->BetweenInteractablesCollider->SetEnabled(false);
    if (interactable->View) {
        engine::Transform& view = interactable->View->transform();
        // The view is back to its own size and rotation after 0.28 seconds, before the jump lands
        // at 0.4.
        engine::tween::Scale(view, initialScale_, kViewBackSeconds);
        engine::tween::LocalRotate(view, engine::math::ToEuler(initialRotation_), kViewBackSeconds);
    }
    engine::tween::Jump(interactable->transform(), initialPosition_, kJumpBackHeight, 1, kJumpBackSeconds)
        .SetLink(this)
        .OnComplete([this] {
            // Looked up again at landing, because the Interactable may be gone by then.
            game::Interactable* back = Interactable.get();
            if (!back) return;
            back->SetBusy(false);
            // What is left of the toss has to be cleared: with gravity off, the object would
            // otherwise drift away from its starting place.
            if (engine::Rigidbody* body = interactableRigidbody_.get())
                body->SetVelocity(engine::Vector3(0.f));
            if (back->BetweenInteractablesCollider) back->BetweenInteractablesCollider->SetEnabled(true);
        });
}

// Static, so that a caller such as InteractableCluster can pass on a gesture without having a drag
// component at hand.
void InteractableDragAndDrop::TransferTouch(engine::PointerEventData& eventData,
                                            engine::GameObject* newTouchObject) {
    engine::EventSystem::TransferTouch(eventData, newTouchObject);
}

void InteractableDragAndDrop::ExportState(engine::StateWriter& out) const {
    out.Field("IsDragging", IsDragging);
    out.Field("frameCount", frameCount_);
    out.Field("BackToStartingPositionWhenReleased", BackToStartingPositionWhenReleased);
    out.Field("receivers", receiverCount_);
    out.Field("initialPosition", initialPosition_);
}

}  // namespace game
