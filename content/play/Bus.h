// The first Play's arrival: the bus with its sliding door out on the street in front of room 0,
// the hinge of the nursery's front door, the camera's way in from the street, and the
// Introduction on the game delegate that plays them.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content::play {

/// A toy bus facing +X, its door "BusDoor" closed on the side that faces the camera (local
/// (0.75, 1.15, −1.47)); it waits out of sight at local (−15, 0, 11.4) under `parent`.
engine::GameObject& BuildBus(engine::Scene& scene, engine::GameObject* parent);

/// Adds the bus beside room 0, hinges the front door "Room0/RoomView/SnugrowDoor" so that it
/// stands closed at rotation (0, 0, 0) and open at (0, 90, 0), sets the camera rig back on the
/// street for the title (its play position is local (0, 5, −9.7) under a "CameraDolly"), and
/// gives the "GameDelegate" its Introduction with these, the children of "CharactersGroup" and
/// the dock. Built last, once the rooms, the children, the dock and the interface are there;
/// anything missing is named in an error line and the introduction plays without it.
void BuildIntroduction(engine::Scene& scene);

}  // namespace content::play
