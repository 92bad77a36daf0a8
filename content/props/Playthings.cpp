/*
 * Prepares the scene for handling things and fills the storage furniture. AddPlaythings first sets
 * the collision rules of one physics layer and adds the on-top camera, then looks through the
 * rooms for a cupboard and a toy chest. For each one found, a StorageLayout lists the places and
 * AddStorage builds a receiver that is tied to the furniture's door. The things put away from the
 * start are made in the room, at the positions of those places, and then listed in the receiver.
 */
#include "content/props/Playthings.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "content/play/HouseBuilder.h"
#include "content/props/Doors.h"
#include "content/props/OnTopCamera.h"
#include "content/props/PlaythingBuilder.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/input/TouchCollider.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/interaction/DragAndDropFromCluster.h"
#include "game/interaction/InteractableCluster.h"
#include "game/interaction/InteractableStorable.h"
#include "game/interaction/Layers.h"
#include "game/interaction/ReceiverCluster.h"
#include "game/interaction/ReceiverStorable.h"
#include "game/interaction/RejectInteractable.h"

namespace content::props {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vector3;
using game::InteractableType;
using game::StorableSize;
namespace p = house::palette;

namespace {

// For stored things `at` does not matter, because AddStorage overwrites it. Type and mass keep the
// plan's defaults.
PlaythingPlan Toy(std::string name, Shape shape, Color color, Vector3 at, Vector3 size) {
    PlaythingPlan s;
    s.name = std::move(name);
    s.shape = shape;
    s.color = color;
    s.at = at;
    s.size = size;
    return s;
}
// The three lists divide the same space in different ways and so overlap: in the chest the big
// place lies only 0.05 below the middle small one.
struct StorageLayout {
    std::vector<Vector3> small, medium, big;  // places in the furniture's space
    Vector3 receiverSize;
    float releasePositionInZ = -0.3f;
};

// Appends one node per position. The nodes are children of the storage, which sits at the
// furniture's origin, so positions in the furniture's space can be used as they are.
void AddPlaces(Scene& scene, GameObject& storage, const char* name, const std::vector<Vector3>& at,
               game::ReceiverStorable::Places& places) {
    for (size_t i = 0; i < at.size(); ++i)
        places.emplace_back(&house::Node(scene, std::string(name) + std::to_string(i), &storage, at[i]));
}

// A storage inside a piece of furniture, behind its door; `storedOnStart` are made in their places.
game::ReceiverStorable& AddStorage(Scene& scene, GameObject& furniture, game::Door* door,
                                   const StorageLayout& layout, GameObject& room,
                                   const std::vector<PlaythingPlan>& storedOnStart) {
    GameObject& storage =
        AddReceiverBox(scene, furniture.name + "Storage", &furniture, Vector3(0.f), layout.receiverSize);
    auto& receiver = storage.AddComponent<game::ReceiverStorable>();
    receiver.OwnerDoor = door;
    receiver.IsCovered = true;
    receiver.ReleasePositionInZ = layout.releasePositionInZ;
    AddPlaces(scene, storage, "SmallPlace", layout.small, receiver.DestinationsSmall);
    AddPlaces(scene, storage, "MediumPlace", layout.medium, receiver.DestinationsMedium);
    AddPlaces(scene, storage, "BigPlace", layout.big, receiver.DestinationsBig);
    int k = 0;
    // Taken by value, because the position and the flags are changed below while the caller's list
    // stays as it is.
    for (PlaythingPlan plan : storedOnStart) {
        // The places must have been added before this, as each thing is put where a node of its
        // own size stands.
        const auto& places = plan.storableSize == StorableSize::SMALL    ? receiver.DestinationsSmall
                             : plan.storableSize == StorableSize::MEDIUM ? receiver.DestinationsMedium
                                                                         : receiver.DestinationsBig;
        // Ends the whole loop: once there is no place at this index, the remaining things are not
        // made.
        if (static_cast<size_t>(k) >= places.size()) break;
        // Placed in the room's space where its place is, so it leaves the furniture when taken.
        const Vector3 place = places[static_cast<size_t>(k)]->transform().position();
        // Converts from world to room space, then goes down by what MakePlaything will add, so
        // that the thing's middle lands on the place. For the honey jar, 0.24 tall, that is 0.13.
        plan.at =
            room.transform().InverseTransformPoint(place) - Vector3(0.f, plan.size.y * 0.5f + 0.01f, 0.f);
        // Needed before AddPlaything, which adds the InteractableStorable looked up below only
        // when this is set.
        plan.storable = true;
        // Keeps the thing from falling inside the furniture while it is put away.
        plan.startKinematic = true;
        game::Interactable& thing = AddPlaything(scene, &room, plan);
        receiver.InteractablesStoredOnStart.emplace_back(thing.GetComponent<game::InteractableStorable>());
        ++k;
    }
    return receiver;
}

// The kitchen cupboard's storage, behind its door, with the honey jar put away.
void AddCupboardStorage(Scene& scene, GameObject& view, GameObject& cupboard) {
    {
        StorageLayout layout;
        // Away from the hinge, where the open door's touch area would cover them.
        layout.small = {{0.05f, 0.5f, 0.05f}, {0.4f, 0.5f, 0.05f}, {0.05f, 0.f, 0.05f}};
        layout.medium = {{0.2f, 0.45f, 0.05f}, {0.2f, -0.35f, 0.05f}};
        layout.big = {{0.2f, 0.f, 0.05f}};
        layout.receiverSize = {1.4f, 2.0f, 1.0f};
        PlaythingPlan jar = Toy("HoneyJar", Shape::Cylinder, p::butter, Vector3(0.f), {0.2f, 0.24f, 0.2f});
        jar.storableSize = StorableSize::SMALL;
        // The door is made in this call and handed on, so the storage has its owner from the
        // start.
        AddStorage(scene, cupboard, AddCupboardDoor(scene, cupboard), layout, view, {jar});
    }
}

// The playroom's toy chest under its lid, with the rattle put away.
void AddChestStorage(Scene& scene, GameObject& view, GameObject& chest) {
    {
        StorageLayout layout;
        layout.small = {{-0.45f, 0.05f, 0.f}, {0.f, 0.05f, 0.f}, {0.45f, 0.05f, 0.f}};
        layout.medium = {{-0.33f, 0.f, 0.f}, {0.33f, 0.f, 0.f}};
        layout.big = {{0.f, 0.f, 0.f}};
        layout.receiverSize = {1.5f, 1.2f, 1.0f};
        PlaythingPlan rattle = Toy("Rattle", Shape::Capsule, p::lilac, Vector3(0.f), {0.14f, 0.3f, 0.14f});
        rattle.storableSize = StorableSize::SMALL;
        // The lid takes the role of the door here.
        AddStorage(scene, chest, AddToyChestLid(scene, chest), layout, view, {rattle});
    }
}

}  // namespace

void AddPlaythings(Scene& scene) {
    // Leaves this layer colliding only with itself, by making each of the other 31 layers ignore
    // it. Without a physics world there is nothing to set.
    if (auto* physics = scene.context().Get<engine::PhysicsWorld>())
        for (int layer = 0; layer < 32; ++layer)
            if (layer != game::layers::kBetweenThings)
                physics->IgnoreLayerCollision(game::layers::kBetweenThings, layer);

    // If the main camera is not found, the rest still goes ahead without an on-top camera.
    if (GameObject* cameraObject = scene.Find("CameraRig/Main Camera"))
        if (auto* camera = cameraObject->GetComponent<engine::Camera>()) OnTopCamera::AddTo(*camera);

    // The storages belong to the furniture of whichever room has it.
    for (int room = 0; room < house::kRoomCount; ++room) {
        // Room numbers start at 0, and a room without a view is passed over.
        GameObject* view = scene.Find("Room" + std::to_string(room) + "/RoomView");
        if (!view) continue;
        // The cupboard and the chest are looked up separately, so a room may have both, one or
        // neither.
        if (GameObject* cupboard = view->Find("Cupboard")) AddCupboardStorage(scene, *view, *cupboard);
        if (GameObject* chest = view->Find("ToyChest")) AddChestStorage(scene, *view, *chest);
    }
}

}  // namespace content::props
