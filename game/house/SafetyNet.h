// Brings back what escaped: once a second, every free thing that has left the space of the room
// it belongs in (through a wall, into the next room, below the floor) pops back in at its
// starting place as after the bin, and a child pops back into the middle of the room that has it.
// Parked things (stored, worn, held, in a pile or in the dock) are left alone.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/house/RoomBounds.h"
#include "game/house/RoomController.h"

namespace game {

class Interactable;

class SafetyNet : public engine::Component {
public:
    static constexpr float kCheckSeconds = 1.f;

    /// Busy (on its way somewhere) or put away: not free to be lost.
    static bool IsParked(const Interactable& interactable);
    /// Held, stored, worn, in a pile, in a seat, moved by code or out of play.
    static bool IsPutAway(const Interactable& interactable);

    struct Room {
        engine::Ref<RoomController> room;
        RoomBounds bounds;
    };

    /// Things brought back since the scene started.
    int returnedCount = 0;

    /// The room a thing belongs in: a child the room that has it, anything else the room of its
    /// starting place. None for a thing with no such room.
    const Room* HomeOf(const Interactable& thing);
    /// Free, and outside the room it belongs in.
    bool IsLost(const Interactable& thing);
    /// One round over every thing of the scene (the Update does it once a second).
    void CheckRooms();

    void Update() override;
    void ExportState(engine::StateWriter& out) const override;

private:
    void ReadRooms();
    void BringBack(Interactable& thing, const Room& home);

    std::vector<Room> rooms_;
    std::vector<Interactable*> found_;
    float sinceCheck_ = 0.f;
};

}  // namespace game
