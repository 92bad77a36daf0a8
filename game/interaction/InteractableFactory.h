// The one assembly of a movable thing (a toy, a food, a wearable, a child): a root with its body,
// solid box and Interactable, a "View" for what is drawn, a "Touch" area carrying the drag and
// drop, and a "BetweenInteractables" trigger on the between-things layer, all wired together.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsMaterial.h"
#include "game/interaction/Interactable.h"

namespace game {

/// How the parts of a movable thing are sized and set.
struct InteractableParts {
    std::string name;
    /// Where the root stands in its parent's space.
    engine::Vector3 localPosition{0.f};
    /// The solid box, in the root's space.
    engine::Vector3 size{0.3f};
    engine::Vector3 center{0.f};
    engine::PhysicsMaterial surfaceMaterial;
    float mass = 1.f;
    float drag = 0.f;
    bool kinematic = false;
    bool gravity = true;
    /// The grab area and where its object stands in the root's space.
    engine::Vector2 touchSize{0.45f, 0.45f};
    engine::Vector3 touchAt{0.f};
    /// The between-things trigger: the solid box grown by this factor.
    float betweenScale = 1.05f;
    std::string betweenName = "BetweenInteractables";
    InteractableType type = InteractableType::GENERIC;
    bool backToStart = false;
    engine::PhysicsMaterial draggingMaterial;
};

/// Builds a movable thing under `parent`, asleep (inactive) so that the caller can add the parts
/// of its view and its behaviour first; then WakeInteractable.
Interactable& MakeInteractable(engine::Scene& scene, engine::GameObject* parent,
                               const InteractableParts& parts);

/// Checks the references a movable thing needs and wakes it. When one is missing it stays asleep
/// and the answer names the object's path and what is missing; empty when all is well.
std::string WakeInteractable(Interactable& interactable);

/// What of the six references of `interactable` (and its drag and drop) is missing, by field name.
std::string MissingWires(const Interactable& interactable);

}  // namespace game
