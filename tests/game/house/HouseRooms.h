// A row of rooms for tests of every folder that needs the house: a scene controller with its
// rooms 9.5 apart, each with an empty view.
#pragma once

#include <string>
#include <vector>

#include "engine/runtime/TestSupport.h"
#include "game/house/RoomController.h"
#include "game/house/SceneController.h"

namespace house_test {

/// An inactive "SceneController" object with `count` rooms, listed in `rooms` and in the
/// controller; the caller sets the remaining fields and then activates it.
inline game::SceneController& AddRooms(engine::test::TestEngine& t, int count,
                                       std::vector<game::RoomController*>& rooms,
                                       const std::string& viewName = "RoomView") {
    engine::GameObject& house = t.Create("SceneController");
    house.SetActive(false);
    auto& scene = house.AddComponent<game::SceneController>();
    for (int i = 0; i < count; ++i) {
        engine::GameObject& roomObject = t.Create("Room" + std::to_string(i), &house);
        roomObject.transform().SetLocalPosition({9.5f * static_cast<float>(i), 0.f, 0.f});
        auto& room = roomObject.AddComponent<game::RoomController>();
        room.RoomNumber = i;
        // The nursery's own traits: the kitchen, playroom and bedroom glow; room 3 is the theatre.
        room.HasGlow = i == 1 || i == 2 || i == 4;
        room.IsTheatre = i == 3;
        room.RoomView = &t.Create(viewName, &roomObject);
        rooms.push_back(&room);
        scene.RoomList.emplace_back(&room);
    }
    return scene;
}

}  // namespace house_test
