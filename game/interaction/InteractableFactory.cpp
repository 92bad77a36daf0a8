/*
 * Builds a movable thing as a small object tree and lets it wake only once its references check
 * out. MakeInteractable fills an inactive root with physics and three children, then stores their
 * addresses in the Interactable. The caller adds its own parts and calls WakeInteractable, which
 * asks MissingWires for a list of gaps and activates the root only if that list is empty.
 */
#include "game/interaction/InteractableFactory.h"

#include "engine/input/TouchCollider.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/interaction/BetweenInteractablesTrigger.h"
#include "game/interaction/InteractableDragAndDrop.h"
#include "game/interaction/Layers.h"

namespace game {

Interactable& MakeInteractable(engine::Scene& scene, engine::GameObject* parent,
                               const InteractableParts& parts) {
    engine::GameObject& root = scene.CreateGameObject(parts.name, parent);
    root.SetActive(false);  // every field set before anything wakes
    root.transform().SetLocalPosition(parts.localPosition);

    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(parts.mass);
    body.SetFreezeRotation(true);  // things stay upright for small hands
    body.SetDrag(parts.drag);
    body.SetIsKinematic(parts.kinematic);
    body.SetUseGravity(parts.gravity);
    auto& surface = root.AddComponent<engine::BoxCollider>();
    surface.SetSize(parts.size);
    surface.SetCenter(parts.center);
    surface.SetMaterial(parts.surfaceMaterial);
    auto& interactable = root.AddComponent<Interactable>();
    interactable.InteractableType = parts.type;

    // Left without components here; what is drawn is added by the caller while the root is still
    // inactive.
    engine::GameObject& view = scene.CreateGameObject("View", &root);

    engine::GameObject& touch = scene.CreateGameObject("Touch", &root);
    touch.transform().SetLocalPosition(parts.touchAt);
    auto& area = touch.AddComponent<engine::TouchCollider>();
    area.size = parts.touchSize;
    auto& dnd = touch.AddComponent<InteractableDragAndDrop>();
    // This back reference must point at the Interactable on this same root, since MissingWires
    // compares the address and not just its presence.
    dnd.Interactable = &interactable;
    dnd.BackToStartingPositionWhenReleased = parts.backToStart;
    dnd.DraggingMaterial = parts.draggingMaterial;

    engine::GameObject& between = scene.CreateGameObject(parts.betweenName, &root);
    between.SetLayer(layers::kBetweenThings);
    auto& betweenBox = between.AddComponent<engine::BoxCollider>();
    // With the defaults, 0.3 * 1.05 gives 0.315 per side, so around the shared centre the trigger
    // sticks out 0.0075 beyond each face of the solid box.
    betweenBox.SetSize(parts.size * parts.betweenScale);
    betweenBox.SetCenter(parts.center);
    betweenBox.SetIsTrigger(true);
    auto& trigger = between.AddComponent<BetweenInteractablesTrigger>();

    interactable.View = &view;
    interactable.Rigidbody = &body;
    interactable.TouchCollider = &area;
    interactable.SurfaceCollider = &surface;
    interactable.BetweenInteractablesCollider = &betweenBox;
    interactable.BetweenInteractablesTrigger = &trigger;
    return interactable;
}

std::string MissingWires(const Interactable& interactable) {
    std::string missing;
    // Puts a comma before each name except the first, so two gaps read "View, Rigidbody" and no
    // gaps leave the string empty.
    const auto need = [&](bool present, const char* name) {
        if (present) return;
        missing += missing.empty() ? "" : ", ";
        missing += name;
    };
    need(static_cast<bool>(interactable.View), "View");
    need(static_cast<bool>(interactable.Rigidbody), "Rigidbody");
    need(static_cast<bool>(interactable.TouchCollider), "TouchCollider");
    need(static_cast<bool>(interactable.SurfaceCollider), "SurfaceCollider");
    need(static_cast<bool>(interactable.BetweenInteractablesCollider), "BetweenInteractablesCollider");
    need(static_cast<bool>(interactable.BetweenInteractablesTrigger), "BetweenInteractablesTrigger");
    // The drag and drop is reached through the touch area, so when that is missing only
    // "TouchCollider" is reported and these two checks are skipped.
    if (interactable.TouchCollider) {
        const auto* dnd = interactable.TouchCollider->gameObject().GetComponent<InteractableDragAndDrop>();
        need(dnd != nullptr, "InteractableDragAndDrop on the touch area");
        if (dnd) need(dnd->Interactable.get() == &interactable, "InteractableDragAndDrop.Interactable");
    }
    return missing;
}

std::string WakeInteractable(Interactable& interactable) {
    const std::string missing = MissingWires(interactable);
    // Returns before SetActive, so a half-wired thing stays inactive and none of its components
    // start on null references.
    if (!missing.empty()) return interactable.gameObject().path() + ": cannot wire " + missing;
    interactable.gameObject().SetActive(true);
    return {};
}

}  // namespace game
