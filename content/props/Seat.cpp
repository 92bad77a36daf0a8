#include "content/props/Seat.h"

#include "content/play/HouseBuilder.h"
#include "content/play/RoomBuilder.h"
#include "content/props/PlaythingBuilder.h"
#include "engine/core/Log.h"
#include "engine/input/TouchCollider.h"
#include "game/characters/CaptureCharacterTouch.h"
#include "game/characters/PlainSeat.h"

namespace content::props {

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kSeatTop = 0.57f;
// A child's root sits this high above the seat: its hips rest on the plank.
constexpr float kHipsAboveSeat = 0.06f;

}  // namespace

game::CaptureCharacter& AddBenchSeat(engine::Scene& scene, GameObject& bench) {
    GameObject& anchor = house::Node(scene, "SeatAnchor", &bench, {-0.35f, kSeatTop, -0.04f});

    GameObject& seat = AddReceiverBox(scene, "BenchSeat", &bench, {0.f, 0.85f, -0.05f}, {1.7f, 0.7f, 0.6f});
    seat.SetActive(false);  // the owner must be there when the seat looks for it
    seat.AddComponent<game::PlainSeat>();
    auto& capture = seat.AddComponent<game::CaptureCharacter>();
    capture.ParentAnchorWhenCaptured = &anchor;
    capture.CharacterPositionWhenCaptured = {0.f, kHipsAboveSeat, 0.f};

    // Over the seated child, a little in front of it, so the finger finds it before the bench.
    GameObject& touch = house::Node(scene, "SeatTouch", &bench, {-0.35f, kSeatTop + 0.3f, -0.4f});
    auto& area = touch.AddComponent<engine::TouchCollider>();
    area.size = {0.8f, 1.1f};
    touch.AddComponent<game::CaptureCharacterTouch>().CaptureCharacter = &capture;
    capture.TouchDetector = &area;
    seat.SetActive(true);
    return capture;
}

void AddSeats(engine::Scene& scene) {
    GameObject* yard = house::RoomViewNamed(scene, "FrontYard");
    if (GameObject* bench = yard ? yard->Find("Bench") : nullptr)
        AddBenchSeat(scene, *bench);
    else
        engine::Log::Error("Seats: the front yard has no Bench to sit on");
}

}  // namespace content::props
