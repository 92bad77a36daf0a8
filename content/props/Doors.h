// Doors for the nursery's furniture: a tappable touch area with a Door beside an existing leaf
// (a hinge node whose drawn children are the leaf), shaped from the leaf's own size, and the
// doors of the kitchen cupboard, the playroom toy chest and the bedroom wardrobe.
//
// Each builder is safe to call more than once: a furniture's door is made the first time and
// handed back after, so the storages behind a door can ask for it to wire their touch areas.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "game/interaction/Door.h"

namespace content::props {

/// The smallest side of a door's touch area: a toddler's fingertip.
inline constexpr float kMinTouchSide = 0.35f;

struct DoorSettings {
    engine::Vector3 openedAngle{0.f, 90.f, 0.f};
    engine::Vector3 closedAngle{0.f, 0.f, 0.f};
    bool outBack = true;
    bool isDrawer = false;
    /// How far a drawer slides out, in the furniture's local axes.
    engine::Vector3 drawerTravel{0.f, 0.f, 0.f};
};

/// Makes a child "Door" of the leaf's parent: its touch area covers the leaf as the camera sees
/// it, closed and open, and its Door turns (and slides) `leaf`. The touch area for the open pose
/// is found by turning the leaf's corners to the open angle.
game::Door& AddDoor(engine::Scene& scene, engine::GameObject& leaf, const DoorSettings& settings = {});

/// The door already made for `furniture`, or nullptr.
game::Door* FindDoor(const engine::GameObject& furniture);

/// The kitchen cupboard's door (its leaf "CupboardDoor", hinged on its left, swings out toward
/// the camera). nullptr, with an error line, when the cupboard has no such leaf.
game::Door* AddCupboardDoor(engine::Scene& scene, engine::GameObject& cupboard);
/// The playroom toy chest's lid (its leaf "ToyChestLid", hinged at the back, lifts up).
game::Door* AddToyChestLid(engine::Scene& scene, engine::GameObject& chest);
/// The bedroom wardrobe's door (its leaf "WardrobeDoor"): it folds up to the top instead of
/// swinging, while a clothes rod "WardrobeRod" drops into reach and the wardrobe's eyes
/// "WardrobeEyes" flip. The leaf's pivot is moved to its top edge so that it folds upward.
game::Door* AddWardrobeDoor(engine::Scene& scene, engine::GameObject& wardrobe);

/// The doors of the play scene's furniture, found by path: the kitchen cupboard
/// (Room1/RoomView/Cupboard), the toy chest (Room2/RoomView/ToyChest) and the wardrobe
/// (Room4/RoomView/Wardrobe). Furniture that is missing is reported and skipped.
void AddFurnitureDoors(engine::Scene& scene);

}  // namespace content::props
