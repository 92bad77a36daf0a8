#include "content/props/Bins.h"

#include <string>

#include "content/props/PlaythingBuilder.h"
#include "engine/core/Log.h"
#include "game/food/Bin.h"

namespace content::props {

namespace {

constexpr int kRoomsWithBins[] = {0, 1, 2};

}  // namespace

void AddBins(engine::Scene& scene) {
    for (int room : kRoomsWithBins) {
        const std::string path = "Room" + std::to_string(room) + "/RoomView/Bin";
        engine::GameObject* drawn = scene.Find(path);
        engine::GameObject* lid = drawn ? drawn->Find("Lid") : nullptr;
        if (!drawn || !lid) {
            engine::Log::Error("Bins: the play scene has no " + path + " with a Lid");
            continue;
        }
        // Tall enough that a thing held anywhere above the bin is seen over it.
        engine::GameObject& receiver =
            AddReceiverBox(scene, "BinReceiver", drawn, {0.f, 0.6f, 0.f}, {1.0f, 2.0f, 1.0f});
        auto& bin = receiver.AddComponent<game::Bin>();
        bin.BinTopView = lid;
        const engine::Vector3 closed = lid->transform().localPosition();
        bin.BinTopPositionClosed = closed;
        bin.BinTopRotationClosed = lid->transform().localEulerAngles();
        // Hinged at the back: the front edge lifts toward the ceiling.
        bin.BinTopPositionOpen = closed + engine::Vector3(0.f, 0.34f, 0.22f);
        bin.BinTopRotationOpen = {65.f, 0.f, 0.f};
    }
}

}  // namespace content::props
