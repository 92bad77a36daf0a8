// Turns a finger on an object into physics-driven movement: the held object is pulled toward the
// point shown under the finger, just in front of what the finger is over and inside the room,
// drawn above the room, and offered to the receivers on the line of sight through it. Let go, it
// is taken by a receiver, falls with a small toss, or jumps back to its starting place.
#pragma once

#include <array>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "game/interaction/IDragAndDropEvents.h"
#include "game/interaction/IWhileDragAndDropEvents.h"

namespace engine {
class Camera;
}

namespace game {

class ChangeTransformOnDrag;
class Interactable;

class InteractableDragAndDrop : public engine::Component,
                                public engine::IBeginDragHandler,
                                public engine::IDragHandler,
                                public engine::IEndDragHandler,
                                public engine::IPointerUpHandler {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    static constexpr int kReceiverHits = 5;
    /// The receiver search sees layer 13 only.
    static constexpr int layerMaskForReceiversRaycast = 8192;
    static constexpr float kReceiverRayLength = 15.f;
    static constexpr float kHalfWidthOnDrag = 4.5f;
    /// The object is held this share of the screen height above the fingertip.
    static constexpr float kFingerLift = 0.06f;
    /// The solid body of a held object is on this layer while it is held.
    static constexpr int kHeldLayer = 16;
    /// A change of depth larger than this goes along the line of sight, apart from moving sideways.
    static constexpr float kDepthStep = 0.3f;
    /// Coming toward the camera, the share of the sideways move made at the same time.
    static constexpr float kSidewaysWhileComingForward = 0.35f;
    /// Cosine of the angle under which the held object counts as on the finger's line of sight.
    static constexpr float kInLine = 0.9998f;
    /// Held this far from where it should be and getting less than kStuckStep nearer a frame for
    /// kStuckFrames frames, it is wedged: it is lifted kUnstickLift toward the camera.
    static constexpr float kStuckDistance = 0.25f;
    static constexpr float kStuckStep = 0.01f;
    static constexpr int kStuckFrames = 4;
    static constexpr float kUnstickLift = 0.6f;
    /// The pull is capped so that what the held object pushes is not driven through a wall.
    static constexpr float kMaxDriveSpeed = 10.f;
    /// Fewer drag events than this make a tap-like gesture: the object drops straight down.
    static constexpr int kTapLikeFrames = 5;
    static constexpr float kTossFactor = 0.05f;
    static constexpr float kForwardPush = 2.f;
    static constexpr float kJumpBackSeconds = 0.4f;
    static constexpr float kJumpBackHeight = 1.f;
    static constexpr float kViewBackSeconds = 0.28f;

    // Set in the scene.
    engine::Ref<game::Interactable> Interactable;
    /// Put on the surface collider while held.
    engine::PhysicsMaterial DraggingMaterial;
    /// When no receiver takes the object, it jumps back to its starting place.
    bool BackToStartingPositionWhenReleased = false;
    /// Respawns use a zero view rotation instead of the remembered one.
    bool OverwriteInitialRotation = false;
    /// A receiver of this object itself, switched off while it is held.
    engine::Ref<engine::GameObject> ReceiverToDeactivateOnDrag;
    /// Pick-up and drop sounds; the scene catalogue's when empty.
    Clip OnDragClip;
    Clip OnDropClip;

    /// A drag is running.
    bool IsDragging = false;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    /// Ends a running drag as a lifted finger would, receivers included.
    void CancelDrag();
    /// Drags begin only while the nursery is played, not while the camera moves between rooms.
    static bool DragsMayBegin(engine::Context& context);

    engine::Vector3 GetInitialPosition() const { return initialPosition_; }
    engine::Vector3 GetViewInitialScale() const { return initialScale_; }
    /// Euler angles; zero when the object overrides its initial rotation.
    engine::Vector3 GetViewInitialRotation() const;
    /// Jumps back to the starting place and rests there without gravity until the next drop.
    void ReturnToStartingPosition();
    /// Nudges the released object toward the camera when it overlaps another one.
    void AvoidOverlappingWithOtherInteractables();
    /// Hands a running gesture to another object, which begins its own drag.
    static void TransferTouch(engine::PointerEventData& eventData, engine::GameObject* newTouchObject);

    /// Receivers under the held object, in search order.
    int receiverCount() const { return receiverCount_; }
    IDragAndDropEvents* receiver(int i) const { return dragAndDropReceivers_[static_cast<size_t>(i)].get(); }
    int frameCount() const { return frameCount_; }
    engine::Vector3 gestureScreenPosition() const { return gestureScreenPosition_; }

    void OnGameStateChanged();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void ExportState(engine::StateWriter& out) const override;

private:
    /// Events on a busy object, or on one stored behind a closed door, are ignored.
    bool IgnoresDrag() const;
    void EndDrag();
    void FindReceivers();
    /// Pulls the held object toward the point shown under the finger.
    void Pull(const engine::Camera& camera);
    engine::Camera* MainCamera() const;

    engine::Ref<engine::GameObject> interactableTransform_;  // the interactable's root
    engine::Ref<engine::Rigidbody> interactableRigidbody_;
    float minPositionXOnDrag_ = -kHalfWidthOnDrag, maxPositionXOnDrag_ = kHalfWidthOnDrag;
    float minPositionYOnDrag_ = 0.f, maxPositionYOnDrag_ = 3.5f;
    // The front reaches the room's open edge, where the lowest line of sight meets the floor.
    float minPositionZOnDrag_ = -5.25f, maxPositionZOnDrag_ = 2.f;
    float velocityStrength_ = 20.f;
    int frameCount_ = 0;
    std::array<engine::RaycastHit, kReceiverHits> emptyRaycastHits_{};
    std::array<engine::RaycastHit, kReceiverHits> newRaycastHits_{};
    std::array<engine::Ref<IDragAndDropEvents>, kReceiverHits> dragAndDropReceivers_{};
    int receiverCount_ = 0;
    engine::PhysicsMaterial oldDraggingMaterial_;
    int oldSurfaceLayer_ = 0;
    float lastAway_ = 0.f;
    int stuckFrames_ = 0;
    engine::Ref<ChangeTransformOnDrag> changeTransform_;
    engine::Ref<IWhileDragAndDropEvents> whileDragAndDrop_;
    engine::Vector3 initialPosition_{0.f};
    engine::Vector3 initialScale_{1.f};
    engine::Quaternion initialRotation_{1.f, 0.f, 0.f, 0.f};
    engine::Vector3 gestureScreenPosition_{0.f};
    bool subscribed_ = false;
};

}  // namespace game
