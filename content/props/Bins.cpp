#include "content/props/Bins.h"

#include <string>

#include "content/play/HouseBuilder.h"
#include "content/props/PlaythingBuilder.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/food/Bin.h"

namespace content::props {

namespace {

/// From just in front of a bin to beyond the back wall.
constexpr float kReach = 4.2f;

}  // namespace

void AddBins(engine::Scene& scene) {
    // Every room whose file has a Bin with a Lid gets one that works.
    for (int room = 0; room < house::kRoomCount; ++room) {
        const std::string path = "Room" + std::to_string(room) + "/RoomView/Bin";
        engine::GameObject* drawn = scene.Find(path);
        if (!drawn) continue;
        engine::GameObject* lid = drawn->Find("Lid");
        if (!lid) {
            engine::Log::Error("Bins: " + path + " has no Lid");
            continue;
        }
        // Held things are carried near the back wall, so the bin is looked for along the whole
        // line of sight: the box reaches from the bin back to the wall.
        // The receiver stands at the bin's mouth, where the smoke rises from.
        engine::GameObject& receiver =
            AddReceiverBox(scene, "BinReceiver", drawn, {0.f, 0.4f, 0.f}, {1.2f, 2.4f, kReach});
        if (auto* box = receiver.GetComponent<engine::BoxCollider>())
            box->SetCenter({0.f, 0.4f, kReach * 0.5f - 0.6f});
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
