// Brings back what escaped: once a second, every free thing of a room that has left the room's
// space (through a wall, into the next room, below the floor) pops back in at its starting place
// as after the bin, and a child pops back into the middle of the room whose list holds it.
// Parked things (stored, worn, held, in a pile or in the dock) are left alone.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/house/RoomBounds.h"

namespace game {

class Interactable;
class RoomController;

class SafetyNet : public engine::Component {
public:
    static constexpr float kCheckSeconds = 1.f;

    /// Held, stored, worn, in a pile, on its way somewhere or out of play: not free to be lost.
    static bool IsParked(const Interactable& interactable);

    /// Things brought back since the scene started.
    int returnedCount = 0;

    void Update() override;
    void ExportState(engine::StateWriter& out) const override;
    /// One round over every room (the Update does it once a second).
    void CheckRooms();

private:
    void CheckRoom(RoomController& room, const RoomBounds& bounds);
    void BringBack(Interactable& thing, RoomController& room, const RoomBounds& bounds);

    std::vector<RoomBounds> bounds_;
    std::vector<Interactable*> found_;
    float sinceCheck_ = 0.f;
};

}  // namespace game
