// Adds the house's sections to the state dump while the play scene lives: `room` (the current
// room and whether the camera is moving) and `rooms` (each room's number and the names of the
// characters in it).
#pragma once

#include "engine/core/Component.h"

namespace engine {
class StateSections;
}

namespace game {

class HouseStateDumpSections : public engine::Component {
public:
    static constexpr const char* kNames[] = {"room", "rooms"};

    void Awake() override;
    void OnDestroy() override;

private:
    engine::StateSections* sections_ = nullptr;
};

}  // namespace game
