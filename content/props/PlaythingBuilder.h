// Builds the nursery's movable things: a root with its body and solid box, a drawn view, a
// touch area with the drag and drop, and the trigger that notices other things; plus the
// receiver boxes on the receiver layer.
#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/StorableSize.h"

namespace content::props {

/// The tag of every thing made here, so that tests and scripts can tell them apart.
inline constexpr const char* kPlaythingTag = "Plaything";

enum class Shape { Box, Ball, Cylinder, Cone, Capsule, Ring };

struct PlaythingPlan {
    std::string name;
    Shape shape = Shape::Box;
    engine::Color color = engine::Color::White();
    /// Where it stands, in its parent's space (the bottom of the thing).
    engine::Vector3 at{0.f};
    /// The extent of its solid box.
    engine::Vector3 size{0.3f, 0.3f, 0.3f};
    game::InteractableType type = game::InteractableType::GENERIC;
    bool backToStart = false;
    /// Held, it grows a little and tilts; let go, it settles back.
    bool changeTransform = false;
    /// Floats where it is put until handled or bumped.
    bool floating = false;
    bool storable = false;
    game::StorableSize storableSize = game::StorableSize::SMALL;
    float mass = 0.5f;
    /// Starts kinematic: put away in a storage or a pile from the first frame.
    bool startKinematic = false;
};

/// The mesh of a shape filling `size`.
std::shared_ptr<engine::Mesh> ShapeMesh(Shape shape, const engine::Vector3& size);

/// A movable thing under `parent` with its body, drawn view and touch area, still asleep; the
/// caller adds its components, then FinishPlaything and game::WakeInteractable.
game::Interactable& MakePlaything(engine::Scene& scene, engine::GameObject* parent,
                                  const PlaythingPlan& plan);
/// What the plan's own flags add last (a floating thing's gravity switch and bump box).
void FinishPlaything(game::Interactable& interactable, const PlaythingPlan& plan);

/// A movable thing under `parent` with the components its plan's flags name, woken once every
/// field is set.
game::Interactable& AddPlaything(engine::Scene& scene, engine::GameObject* parent, const PlaythingPlan& plan);

/// A trigger box on the receiver layer, centred at `at` in its parent's space.
engine::GameObject& AddReceiverBox(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                                   const engine::Vector3& at, const engine::Vector3& size);

}  // namespace content::props
