/*
 * Flips a door's state on each tap, then brings sound, touch areas and animation in line with it.
 * The state changes first because those steps read it, so mid-swing it already names the position
 * being moved to. If the object also has an IDoorEvents component, a tap tells that component and
 * starts no tween here.
 */
#include "game/interaction/Door.h"

#include "engine/core/Log.h"
#include "engine/core/StateWriter.h"
#include "engine/tween/TransformTweens.h"
#include "game/kit/SceneSound.h"

namespace game {

void Door::Start() {
    ApplyStateToTouchAreas();
    // A door animated by another component needs no leaf, so the error is logged only when both
    // are missing.
    doorEvents = GetComponent<IDoorEvents>();
    if (!doorEvents && !DoorTransform)
        engine::Log::Error("Door on " + gameObject().path() + " has no DoorTransform; it opens and closes unseen.");
}

void Door::OnPointerClick(engine::PointerEventData&) {
    // Killing without completing leaves the leaf where it is, so the new tween reverses from there.
    doorTweener.Kill();
    drawerTweener.Kill();

    IsDoorOpen = !IsDoorOpen;
    const engine::Vector3 angle = IsDoorOpen ? DoorOpenedAngle : DoorClosedAngle;
    const engine::Vector3 drawerPosition = IsDoorOpen ? DrawerPositionOpened : DrawerPositionClosed;

    PlayDoorSound(IsDoorOpen);
    ApplyStateToTouchAreas();

    // Sound and touch areas are already done by now, so the listener only has to animate.
    if (IDoorEvents* events = doorEvents.get()) {
        events->OnDoorChanged(IsDoorOpen);
        return;
    }

    engine::GameObject* leaf = DoorTransform.get();
    if (!leaf) return;
    if (!IsDoorOpen)
        doorTweener = engine::tween::LocalRotate(leaf->transform(), angle, kCloseSeconds)
                          .SetEase(engine::Ease::InOutQuad);
    else if (OutBack)
        doorTweener = engine::tween::LocalRotate(leaf->transform(), angle, kOpenOutBackSeconds)
                          .SetEase(engine::Ease::OutBack);
    else
        doorTweener = engine::tween::LocalRotate(leaf->transform(), angle, kOpenSeconds)
                          .SetEase(engine::Ease::OutQuint);

    // The slide runs alongside the rotation above and has its own tween, so IsMoving must look at
    // both.
    if (IsDrawer)
        drawerTweener = engine::tween::LocalMove(leaf->transform(), drawerPosition, kDrawerSeconds)
                            .SetEase(engine::Ease::OutQuint);
}

void Door::ForceCloseDoor() {
    doorTweener.Kill();
    PlayDoorSound(false);
    IsDoorOpen = false;
    ApplyStateToTouchAreas();
    if (engine::GameObject* leaf = DoorTransform.get())
        doorTweener = engine::tween::LocalRotate(leaf->transform(), DoorClosedAngle, kCloseSeconds)
                          .SetEase(engine::Ease::InOutQuad);
}

bool Door::IsMoving() const { return doorTweener.IsActive() || drawerTweener.IsActive(); }

void Door::PlayDoorSound(bool open) const {
    const Clip& own = open ? OnDoorOpenClip : OnDoorClosedClip;
    // Falls back from the door's own clip to the scene catalogue, and plays nothing if there is no
    // catalogue.
    if (own) {
        SceneSound::PlaySfx(own);
        return;
    }
    if (SceneSound* catalogue = SceneSound::instance())
        SceneSound::PlaySfx(open ? catalogue->OpenDoor : catalogue->CloseDoor);
}

void Door::ApplyStateToTouchAreas() {
    for (const auto& detector : DetectorsActivatedWhenOpened)
        if (engine::GameObject* d = detector.get()) d->SetActive(IsDoorOpen);
    engine::Transform& area = transform();
    // This moves the door's own object, not the leaf, so the touch area jumps to its new place
    // while the leaf is still turning.
    area.SetLocalPosition(IsDoorOpen ? ColliderPositionOpen : ColliderPositionClosed);
    area.SetLocalScale(IsDoorOpen ? ColliderScaleOpen : ColliderScaleClosed);
}

void Door::ExportState(engine::StateWriter& out) const {
    out.Field("IsDoorOpen", IsDoorOpen);
    out.Field("isMoving", IsMoving());
    // Since IsDoorOpen holds the target, a moving door with the flag false is reported as closing.
    const char* state = IsMoving() ? (IsDoorOpen ? "opening" : "closing") : (IsDoorOpen ? "open" : "closed");
    out.Field("state", state);
}

}  // namespace game
