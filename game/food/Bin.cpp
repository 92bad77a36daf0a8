/*
 * Answers the drag events of one bin: a hover or an exit moves the lid through OpenBin and
 * CloseBin, and a drop plays the sound and smoke, removes the object and shuts the lid. Takes is
 * the gate for all three events, so a refused object leaves the lid alone and its drop returns
 * false. isGarbageBinOpen turns repeated hover calls into no-ops, and MoveLid replaces the running
 * pair of tweens so that the lid heads for one goal at a time.
 */
#include "game/food/Bin.h"

#include "engine/core/Log.h"
#include "engine/core/StateWriter.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/Character.h"
#include "game/food/InteractableDisposable.h"
#include "game/food/InteractableServing.h"
#include "game/house/EffectsController.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/InteractableCluster.h"
#include "game/interaction/InteractableDragAndDrop.h"
#include "game/interaction/InteractableWithCharacter.h"
#include "game/kit/SceneSound.h"

namespace game {

namespace {

InteractableDisposable* DisposableOf(const Interactable& interactable) {
    return interactable.GetComponent<InteractableDisposable>();
}

}  // namespace

// A disposable component wins over the other tests, so food that carries one is accepted although
// it is used on a child. Without one the object must be draggable and have none of the three
// excluded parts.
bool Bin::Takes(const Interactable& interactable) {
    if (DisposableOf(interactable)) return true;
    return !interactable.InteractableCharacter && !interactable.InteractableWithCharacter &&
           !interactable.InteractableServing && interactable.DragAndDrop;
}

void Bin::OnDraggingOver(Interactable& interactable) {
    if (Takes(interactable)) OpenBin();
}

void Bin::OnDragExit(Interactable& interactable) {
    if (Takes(interactable)) CloseBin();
}

bool Bin::OnDragEndedOverThis(Interactable& interactable) {
    if (!Takes(interactable)) return false;
    if (SceneSound* sounds = SceneSound::instance()) SceneSound::PlaySfx(sounds->OnSmoke);
    // Effects are placed by screen position, so the bin's world point is turned into pixels and
    // then raised: y 300 becomes 400 with the default offset. Without a camera only the smoke is
    // skipped; the object is still removed.
    if (const engine::Camera* camera = engine::Camera::main(context())) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(transform().position());
        if (EffectsController* effects = EffectsController::instance())
            effects->ShowSmokeParticles(
                {screen.x, screen.y + static_cast<float>(ParticlesPosition), screen.z});
    } else {
        engine::Log::Error("Bin " + gameObject().path() + ": no main camera to place the smoke");
    }
    // The disposable is asked first because Dispose makes its own choice between pile, respawn and
    // death and then notifies the listener. Sending a disposable pile member straight to its
    // cluster would skip that notice.
    if (InteractableDisposable* disposable = DisposableOf(interactable))
        disposable->Dispose();
    else if (InteractableCluster* member = interactable.InteractableCluster.get())
        member->AddInteractableToCluster();
    else
        interactable.DieAndRespawn();
    CloseBin();
    return true;
}

void Bin::OpenBin() {
    // A hover reports again and again; without this guard each call would restart the opening
    // tween from where the lid stands.
    if (isGarbageBinOpen) return;
    isGarbageBinOpen = true;
    MoveLid(BinTopPositionOpen, BinTopRotationOpen, kOpenSeconds, engine::Ease::OutExpo);
}

void Bin::CloseBin() {
    if (!isGarbageBinOpen) return;
    isGarbageBinOpen = false;
    MoveLid(BinTopPositionClosed, BinTopRotationClosed, kCloseSeconds, engine::Ease::InOutExpo);
}

void Bin::MoveLid(const engine::Vector3& position, const engine::Vector3& rotation, float seconds,
                  engine::Ease ease) {
    // Both old tweens go before new ones start, or a lid still opening would be pulled two ways
    // when it is told to close.
    moveTweener.Kill();
    rotateTweener.Kill();
    moveTweener = engine::Tween();
    rotateTweener = engine::Tween();
    engine::GameObject* lid = BinTopView.get();
    if (!lid) return;
    moveTweener = engine::tween::LocalMove(lid->transform(), position, seconds).SetEase(ease).SetLink(this);
    rotateTweener =
        engine::tween::LocalRotate(lid->transform(), rotation, seconds).SetEase(ease).SetLink(this);
}

void Bin::ExportState(engine::StateWriter& out) const {
    out.Field("isGarbageBinOpen", isGarbageBinOpen);
}

}  // namespace game
