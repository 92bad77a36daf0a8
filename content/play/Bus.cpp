#include "content/play/Bus.h"

#include <string>

#include "content/play/HouseBuilder.h"
#include "content/play/RoomBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Primitives.h"
#include "game/characters/CharacterSelectionDock.h"
#include "game/house/Introduction.h"

namespace content::play {

using engine::GameObject;
using engine::Primitives;
using engine::Vector3;
using namespace content::house;
namespace p = palette;

namespace {

constexpr float kBusLength = 7.f;
constexpr float kBusDepth = 2.8f;
constexpr float kBusHeight = 2.6f;
constexpr float kWheelRadius = 0.5f;
constexpr Vector3 kDoorClosed{0.75f, 1.15f, -1.47f};
constexpr Vector3 kDoorSize{1.3f, 1.9f, 0.1f};

// The front door's leaf as the front yard builds it: 1.4 wide, 2.4 high, centred in its node.
constexpr float kLeafHalfWidth = 0.7f;
constexpr float kLeafHalfHeight = 1.2f;

// The rig stands out on the street for the title, higher and further back than in play, and
// glides in during the introduction. Its play place, (0, −1.8, −9.7) in the world, is the
// introduction's end point (0, 5, −9.7) under the dolly.
constexpr Vector3 kDollyPosition{0.f, -6.8f, 0.f};
constexpr Vector3 kRigTitlePosition{0.f, 7.2f, -15.f};

void Wheel(engine::Scene& scene, GameObject& bus, const std::string& name, const Vector3& at) {
    GameObject& wheel =
        Part(scene, name, &bus, Primitives::Cylinder(kWheelRadius, 0.3f, 18), p::ink, at, {90.f, 0.f, 0.f});
    Part(scene, "Hub", &wheel, Primitives::Cylinder(0.22f, 0.32f, 12), p::white, Vector3(0.f));
}

// The front door swings about its edge nearer the camera: a hinge with no turn of its own in
// the world takes the leaf, so rotation (0, 0, 0) is closed and (0, 90, 0) open into the house.
GameObject* HingeFrontDoor(engine::Scene& scene) {
    GameObject* yard = house::RoomViewNamed(scene, "FrontYard");
    GameObject* door = yard ? yard->Find("SnugrowDoor") : nullptr;
    engine::Transform* leaf = door ? door->transform().Find("DoorLeaf") : nullptr;
    if (!leaf) {
        engine::Log::Error("Introduction: the front yard has no SnugrowDoor/DoorLeaf to swing shut");
        return nullptr;
    }
    GameObject& hinge = Node(scene, "DoorHinge", door);
    hinge.transform().SetPosition(leaf->TransformPoint({-kLeafHalfWidth, -kLeafHalfHeight, 0.f}));
    hinge.transform().SetRotation(engine::Quaternion{1.f, 0.f, 0.f, 0.f});
    leaf->SetParent(&hinge.transform(), true);
    return &hinge;
}

GameObject* PlaceCameraOnTheStreet(engine::Scene& scene) {
    GameObject* rig = scene.Find("CameraRig");
    if (!rig) {
        engine::Log::Error("Introduction: no CameraRig to glide in");
        return nullptr;
    }
    GameObject& dolly = Node(scene, "CameraDolly", nullptr, kDollyPosition);
    rig->transform().SetParent(&dolly.transform(), true);
    rig->transform().SetLocalPosition(kRigTitlePosition);
    return rig;
}

}  // namespace

GameObject& BuildBus(engine::Scene& scene, GameObject* parent) {
    GameObject& bus = Node(scene, "Bus", parent, game::Introduction::kBusStart);
    const float body = kBusHeight - kWheelRadius;
    Box(scene, "Body", &bus, {kBusLength, body, kBusDepth}, p::butter,
        {0.f, kWheelRadius + body * 0.5f, 0.f});
    Box(scene, "Roof", &bus, {kBusLength - 0.3f, 0.2f, kBusDepth - 0.3f}, p::white,
        {0.f, kBusHeight + 0.08f, 0.f});
    Box(scene, "Stripe", &bus, {kBusLength + 0.02f, 0.18f, kBusDepth + 0.02f}, p::coral, {0.f, 1.0f, 0.f});
    // Windows along the camera's side, behind the door, and the windscreen at the front.
    for (int i = 0; i < 4; ++i)
        Box(scene, "Window" + std::to_string(i), &bus, {1.0f, 0.75f, 0.06f}, p::sky,
            {-2.7f + 1.2f * static_cast<float>(i), 1.85f, -kBusDepth * 0.5f - 0.02f});
    Box(scene, "Windscreen", &bus, {0.06f, 0.9f, kBusDepth - 0.5f}, p::sky,
        {kBusLength * 0.5f + 0.02f, 1.8f, 0.f});
    // The doorway behind the door, dark inside.
    Box(scene, "Doorway", &bus, {kDoorSize.x, kDoorSize.y, 0.04f}, p::ink,
        {kDoorClosed.x, kDoorClosed.y, -kBusDepth * 0.5f - 0.01f});
    for (float z : {-0.9f, 0.9f})
        Part(scene, z < 0 ? "LampLeft" : "LampRight", &bus, Primitives::Sphere(0.18f, 12, 8), p::white,
             {kBusLength * 0.5f, 0.9f, z});
    int n = 0;
    for (float x : {-2.3f, 2.3f})
        for (float z : {-kBusDepth * 0.5f, kBusDepth * 0.5f})
            Wheel(scene, bus, "Wheel" + std::to_string(n++), {x, kWheelRadius, z});

    GameObject& door = Node(scene, "BusDoor", &bus, kDoorClosed);
    Box(scene, "Leaf", &door, kDoorSize, p::coral, Vector3(0.f));
    Box(scene, "Glass", &door, {0.9f, 0.7f, 0.04f}, p::sky, {0.f, 0.45f, -0.06f});
    Box(scene, "Handle", &door, {0.08f, 0.4f, 0.08f}, p::white, {-0.5f, -0.1f, -0.08f});
    return bus;
}

void BuildIntroduction(engine::Scene& scene) {
    GameObject* delegate = scene.Find("GameDelegate");
    if (!delegate) {
        engine::Log::Error("Introduction: the play scene has no GameDelegate to play it");
        return;
    }
    auto& intro = delegate->AddComponent<game::Introduction>();
    GameObject& bus = BuildBus(scene, nullptr);
    intro.Bus = &bus;
    intro.BusDoor =
        bus.transform().Find("BusDoor") ? &bus.transform().Find("BusDoor")->gameObject() : nullptr;
    intro.SnugrowDoor = HingeFrontDoor(scene);
    intro.Camera = PlaceCameraOnTheStreet(scene);
    intro.CharactersGroup = scene.Find("CharactersGroup");
    for (int i = 0; i < scene.rootCount() && !intro.CharacterSelectionDock; ++i)
        intro.CharacterSelectionDock =
            scene.GetRoot(i)->GetComponentInChildren<game::CharacterSelectionDock>();
    if (!intro.CharacterSelectionDock) engine::Log::Error("Introduction: no dock to hide while it plays");
}

}  // namespace content::play
