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

PlaythingPlan Toy(std::string name, Shape shape, Color color, Vector3 at, Vector3 size) {
    PlaythingPlan s;
    s.name = std::move(name);
    s.shape = shape;
    s.color = color;
    s.at = at;
    s.size = size;
    return s;
}
PlaythingPlan& Typed(PlaythingPlan& s, InteractableType type) {
    s.type = type;
    return s;
}
PlaythingPlan Back(PlaythingPlan s) {
    s.backToStart = true;
    return s;
}
PlaythingPlan Posed(PlaythingPlan s) {
    s.changeTransform = true;
    return s;
}
PlaythingPlan Stores(PlaythingPlan s, StorableSize size) {
    s.storable = true;
    s.storableSize = size;
    return s;
}
PlaythingPlan Kind(PlaythingPlan s, InteractableType type) {
    return Typed(s, type);
}

// Toys on the floor of each room, mostly along the front where the furniture leaves room.
std::vector<PlaythingPlan> RoomToys(int room) {
    const Vector3 cube(0.34f);
    switch (room) {
        case 0:
            return {
                Back(Toy("SandBucket", Shape::Cylinder, p::coral, {0.9f, 0.f, -2.6f}, {0.36f, 0.36f, 0.36f})),
                Posed(Toy("Spade", Shape::Box, p::butter, {0.1f, 0.f, -3.4f}, {0.16f, 0.45f, 0.1f})),
                Toy("ToyCar", Shape::Box, p::sky, {1.7f, 0.f, -1.6f}, {0.5f, 0.25f, 0.3f}),
                Posed(Toy("Frisbee", Shape::Cylinder, p::pink, {-0.5f, 0.f, -2.3f}, {0.45f, 0.06f, 0.45f})),
                Toy("PineCone", Shape::Cone, p::darkWood, {1.5f, 0.f, -0.4f}, {0.22f, 0.3f, 0.22f}),
                Toy("SoftBlock", Shape::Box, p::lilac, {3.2f, 0.f, -2.8f}, cube)};
        case 1:
            return {
                Kind(Stores(Toy("Cup", Shape::Cylinder, p::sky, {-0.9f, 0.f, -2.8f}, {0.2f, 0.25f, 0.2f}),
                            StorableSize::SMALL),
                     InteractableType::TEACUP),
                Kind(Stores(Toy("Mug", Shape::Cylinder, p::coral, {-0.3f, 0.f, -3.0f}, {0.22f, 0.26f, 0.22f}),
                            StorableSize::SMALL),
                     InteractableType::TEACUP),
                Kind(Stores(Toy("Saucepan", Shape::Cylinder, p::ink, {0.5f, 0.f, -2.7f}, {0.4f, 0.25f, 0.4f}),
                            StorableSize::MEDIUM),
                     InteractableType::COOKINGPAN),
                Kind(Posed(Toy("Spoon", Shape::Box, p::white, {1.2f, 0.f, -3.2f}, {0.08f, 0.36f, 0.08f})),
                     InteractableType::SPOON),
                Kind(Back(Toy("Apple", Shape::Ball, p::coral, {1.8f, 0.f, -2.6f}, Vector3(0.26f))),
                     InteractableType::FRUIT),
                Kind(Toy("Banana", Shape::Capsule, p::butter, {2.6f, 0.f, -2.9f}, {0.16f, 0.42f, 0.16f}),
                     InteractableType::FRUIT)};
        case 2:
            return {
                Kind(Posed(Stores(
                         Toy("Teddy", Shape::Capsule, p::peach, {-1.4f, 0.f, -2.5f}, {0.36f, 0.5f, 0.36f}),
                         StorableSize::MEDIUM)),
                     InteractableType::PLUSH),
                Stores(Toy("Ball", Shape::Ball, p::sky, {0.2f, 0.f, -2.4f}, Vector3(0.3f)),
                       StorableSize::SMALL),
                Posed(Stores(
                    Toy("PictureBook", Shape::Box, p::lilac, {-3.6f, 0.f, -2.9f}, {0.36f, 0.45f, 0.1f}),
                    StorableSize::SMALL)),
                Back(Stores(Toy("RingToy", Shape::Ring, p::mint, {3.3f, 0.f, -2.6f}, {0.34f, 0.1f, 0.34f}),
                            StorableSize::SMALL)),
                Stores(Toy("ToyDrum", Shape::Cylinder, p::coral, {3.4f, 0.f, -0.8f}, {0.42f, 0.3f, 0.42f}),
                       StorableSize::MEDIUM)};
        case 3:
            return {
                Toy("Cymbal", Shape::Cylinder, p::butter, {-2.0f, 0.f, -2.6f}, {0.4f, 0.04f, 0.4f}),
                Posed(Toy("Maraca", Shape::Capsule, p::coral, {-1.0f, 0.f, -3.0f}, {0.14f, 0.4f, 0.14f})),
                Back(Toy("Microphone", Shape::Capsule, p::ink, {0.0f, 0.f, -2.6f}, {0.12f, 0.42f, 0.12f})),
                Toy("StarWand", Shape::Cone, p::pink, {1.2f, 0.f, -3.0f}, {0.2f, 0.45f, 0.2f}),
                Toy("HandBell", Shape::Cone, p::butter, {2.2f, 0.f, -2.6f}, {0.26f, 0.3f, 0.26f}),
                Toy("Whistle", Shape::Cylinder, p::sky, {3.2f, 0.f, -3.0f}, {0.14f, 0.2f, 0.14f})};
        case 4:
            return {
                Kind(Posed(Toy("Pillow", Shape::Box, p::white, {0.0f, 0.f, -2.4f}, {0.6f, 0.2f, 0.4f})),
                     InteractableType::BEDPILLOW),
                Kind(Toy("Bunny", Shape::Capsule, p::pink, {1.0f, 0.f, -2.8f}, {0.3f, 0.45f, 0.3f}),
                     InteractableType::PLUSH),
                Posed(Toy("StoryBook", Shape::Box, p::sky, {2.0f, 0.f, -2.4f}, {0.36f, 0.45f, 0.1f})),
                Back(Toy("NightLight", Shape::Cone, p::butter, {-3.7f, 0.7f, 1.9f}, {0.24f, 0.32f, 0.24f})),
                Toy("SlipperLeft", Shape::Box, p::coral, {-1.0f, 0.f, -3.0f}, {0.18f, 0.12f, 0.36f}),
                Toy("SlipperRight", Shape::Box, p::coral, {-0.5f, 0.f, -3.1f}, {0.18f, 0.12f, 0.36f})};
        case 5:
            return {Kind(Toy("RubberDuck", Shape::Ball, p::butter, {-0.6f, 0.f, -2.6f}, Vector3(0.28f)),
                         InteractableType::BATH_TOY),
                    Kind(Posed(Toy("ToyBoat", Shape::Box, p::sky, {0.2f, 0.f, -3.0f}, {0.45f, 0.2f, 0.26f})),
                         InteractableType::BATH_TOY),
                    Toy("Sponge", Shape::Box, p::butter, {1.0f, 0.f, -2.6f}, {0.3f, 0.16f, 0.22f}),
                    Back(Toy("Shampoo", Shape::Cylinder, p::mint, {1.8f, 0.f, -3.1f}, {0.18f, 0.36f, 0.18f})),
                    Toy("Toothbrush", Shape::Box, p::white, {2.5f, 0.f, -2.6f}, {0.08f, 0.4f, 0.08f}),
                    Kind(Toy("BathFish", Shape::Capsule, p::coral, {-1.4f, 0.f, -3.1f}, {0.2f, 0.36f, 0.2f}),
                         InteractableType::BATH_TOY)};
        case 6:
            return {
                Posed(Toy("Rake", Shape::Box, p::wood, {-0.6f, 0.f, -2.6f}, {0.12f, 0.5f, 0.1f})),
                Toy("BeachBall", Shape::Ball, p::pink, {0.9f, 0.f, -2.8f}, Vector3(0.4f)),
                Back(Toy("FlowerPot", Shape::Cylinder, p::coral, {-3.4f, 0.f, -2.6f}, {0.3f, 0.3f, 0.3f})),
                Toy("Pebble", Shape::Ball, p::ink, {2.0f, 0.f, -3.2f}, Vector3(0.2f)),
                Toy("Acorn", Shape::Cone, p::wood, {-0.1f, 0.f, -1.8f}, {0.2f, 0.26f, 0.2f}),
                Toy("GardenGnome", Shape::Cone, p::coral, {-3.0f, 0.f, -1.2f}, {0.26f, 0.45f, 0.26f})};
        default:
            return {};
    }
}

struct StorageLayout {
    std::vector<Vector3> small, medium, big;  // places in the furniture's space
    Vector3 receiverSize;
    float releasePositionInZ = -0.3f;
};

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
    for (PlaythingPlan plan : storedOnStart) {
        const auto& places = plan.storableSize == StorableSize::SMALL    ? receiver.DestinationsSmall
                             : plan.storableSize == StorableSize::MEDIUM ? receiver.DestinationsMedium
                                                                         : receiver.DestinationsBig;
        if (static_cast<size_t>(k) >= places.size()) break;
        // Placed in the room's space where its place is, so it leaves the furniture when taken.
        const Vector3 place = places[static_cast<size_t>(k)]->transform().position();
        plan.at =
            room.transform().InverseTransformPoint(place) - Vector3(0.f, plan.size.y * 0.5f + 0.01f, 0.f);
        plan.storable = true;
        plan.startKinematic = true;
        game::Interactable& thing = AddPlaything(scene, &room, plan);
        receiver.InteractablesStoredOnStart.emplace_back(thing.GetComponent<game::InteractableStorable>());
        ++k;
    }
    return receiver;
}

// A pile of like things along x, its grab area just in front of it.
game::ReceiverCluster& AddPile(Scene& scene, GameObject& room, const std::string& name, const Vector3& at,
                               std::vector<PlaythingPlan> members, float separation) {
    const Vector3 size = members.empty() ? Vector3(0.3f) : members.front().size;
    const float length =
        separation * static_cast<float>(members.size() > 0 ? members.size() - 1 : 0) + size.x;
    // Tall and deep: a held thing floats well above and behind the row as the camera sees it.
    GameObject& pileObject = AddReceiverBox(scene, name, &room, at, {length + 0.3f, 3.f, 2.4f});
    pileObject.GetComponent<engine::BoxCollider>()->SetCenter({0.f, 1.2f, 0.8f});
    pileObject.SetActive(false);
    auto& pile = pileObject.AddComponent<game::ReceiverCluster>();
    pile.MaxClusterMembers = static_cast<int>(members.size());
    pile.SeparationBetweenMembersInX = separation;
    pile.FirstMemberLocalPosition = {-(length - size.x) * 0.5f, -0.f, 0.f};
    GameObject& group = house::Node(scene, "ClusterGroup", &pileObject, Vector3(0.f));
    pile.ClusterGroup = &group;
    for (size_t i = 0; i < members.size(); ++i) {
        PlaythingPlan& m = members[i];
        m.at = pile.FirstMemberLocalPosition +
               Vector3(separation * static_cast<float>(i), -size.y * 0.5f - 0.01f, 0.f);
        m.startKinematic = true;
        game::Interactable& member = AddPlaything(scene, &group, m);
        member.gameObject().AddComponent<game::InteractableCluster>().ParentCluster = &pile;
    }
    GameObject& grab = house::Node(scene, "Grab", &pileObject, {0.f, 0.f, -size.z * 0.5f - 0.05f});
    grab.AddComponent<engine::TouchCollider>().size = {length + 0.1f, std::max(size.y, 0.45f) + 0.1f};
    grab.AddComponent<game::DragAndDropFromCluster>().Cluster = &pile;
    pileObject.SetActive(true);
    return pile;
}

// A row of `count` like things of one shape and size, coloured in turn.
std::vector<PlaythingPlan> Row(const std::string& name, int count, Shape shape, const Vector3& size,
                               std::initializer_list<Color> colours,
                               InteractableType type = InteractableType::GENERIC) {
    std::vector<PlaythingPlan> row;
    const std::vector<Color> palette(colours);
    for (int i = 0; i < count; ++i) {
        PlaythingPlan s = Toy(name + std::to_string(i), shape,
                              palette[static_cast<size_t>(i) % palette.size()], Vector3(0.f), size);
        s.type = type;
        row.push_back(s);
    }
    return row;
}

// One pile in each room where one fits (the kitchen's and the playroom's are built with their rooms).
void AddRoomPile(Scene& scene, GameObject& view, int room) {
    switch (room) {
        case 0:
            AddPile(scene, view, "SandMouldRow", {2.7f, 0.14f, -0.9f},
                    Row("SandMould", 3, Shape::Cone, {0.26f, 0.28f, 0.26f}, {p::pink, p::sky, p::butter}),
                    0.42f);
            break;
        case 3:
            AddPile(scene, view, "BellRow", {-2.6f, 0.16f, -0.3f},
                    Row("Bell", 3, Shape::Cone, {0.24f, 0.3f, 0.24f}, {p::butter, p::coral, p::mint}), 0.4f);
            break;
        case 4:
            AddPile(scene, view, "BookRow", {1.5f, 0.23f, 0.2f},
                    Row("Book", 3, Shape::Box, {0.12f, 0.44f, 0.34f}, {p::lilac, p::coral, p::mint}), 0.2f);
            break;
        case 5:
            // On the clothes shelf.
            AddPile(scene, view, "SoapRow", {-0.2f, 1.66f + 0.07f, 2.2f},
                    Row("Soap", 3, Shape::Box, {0.24f, 0.12f, 0.16f}, {p::pink, p::mint, p::sky}), 0.36f);
            break;
        case 6:
            AddPile(scene, view, "PotRow", {-1.1f, 0.14f, 0.2f},
                    Row("Pot", 3, Shape::Cylinder, {0.26f, 0.26f, 0.26f}, {p::coral, p::peach, p::butter}),
                    0.4f);
            break;
        default:
            break;
    }
}

GameObject* RoomView(Scene& scene, int room) {
    GameObject* view = scene.Find("Room" + std::to_string(room) + "/RoomView");
    if (!view)
        engine::Log::Error("Playthings: the play scene has no Room" + std::to_string(room) + "/RoomView");
    return view;
}

void AddKitchenProps(Scene& scene, GameObject& view) {
    if (GameObject* cupboard = view.Find("Cupboard")) {
        StorageLayout layout;
        // Away from the hinge, where the open door's touch area would cover them.
        layout.small = {{0.05f, 0.5f, 0.05f}, {0.4f, 0.5f, 0.05f}, {0.05f, 0.f, 0.05f}};
        layout.medium = {{0.2f, 0.45f, 0.05f}, {0.2f, -0.35f, 0.05f}};
        layout.big = {{0.2f, 0.f, 0.05f}};
        layout.receiverSize = {1.4f, 2.0f, 1.0f};
        PlaythingPlan jar = Toy("HoneyJar", Shape::Cylinder, p::butter, Vector3(0.f), {0.2f, 0.24f, 0.2f});
        jar.storableSize = StorableSize::SMALL;
        AddStorage(scene, *cupboard, AddCupboardDoor(scene, *cupboard), layout, view, {jar});
    } else {
        engine::Log::Error("Playthings: the kitchen has no Cupboard");
    }
    std::vector<PlaythingPlan> bowls;
    const Color colours[] = {p::mint, p::pink, p::sky};
    for (int i = 0; i < 3; ++i)
        bowls.push_back(Kind(Stores(Toy("Bowl" + std::to_string(i), Shape::Cylinder, colours[i], Vector3(0.f),
                                        {0.32f, 0.14f, 0.32f}),
                                    StorableSize::SMALL),
                             InteractableType::BOWL));
    // On the counter's free end, beside the sink.
    AddPile(scene, view, "BowlRow", {0.35f, 1.0f + 0.08f, 1.8f}, bowls, 0.0f + 0.4f);
}

void AddPlayroomProps(Scene& scene, GameObject& view) {
    if (GameObject* chest = view.Find("ToyChest")) {
        StorageLayout layout;
        layout.small = {{-0.45f, 0.05f, 0.f}, {0.f, 0.05f, 0.f}, {0.45f, 0.05f, 0.f}};
        layout.medium = {{-0.33f, 0.f, 0.f}, {0.33f, 0.f, 0.f}};
        layout.big = {{0.f, 0.f, 0.f}};
        layout.receiverSize = {1.5f, 1.2f, 1.0f};
        PlaythingPlan rattle = Toy("Rattle", Shape::Capsule, p::lilac, Vector3(0.f), {0.14f, 0.3f, 0.14f});
        rattle.storableSize = StorableSize::SMALL;
        AddStorage(scene, *chest, AddToyChestLid(scene, *chest), layout, view, {rattle});
    } else {
        engine::Log::Error("Playthings: the playroom has no ToyChest");
    }
    // The blocks on the rug become a row the finger takes one by one.
    if (GameObject* decoration = view.Find("Blocks")) decoration->SetActive(false);
    std::vector<PlaythingPlan> blocks;
    const Color colours[] = {p::coral, p::butter, p::mint, p::sky};
    for (int i = 0; i < 4; ++i)
        blocks.push_back(
            Stores(Toy("Block" + std::to_string(i), Shape::Box, colours[i], Vector3(0.f), Vector3(0.38f)),
                   StorableSize::SMALL));
    AddPile(scene, view, "BlockRow", {-0.6f, 0.2f, -3.4f}, blocks, 0.46f);

    // A toy plane hanging in the air until someone bumps it.
    PlaythingPlan plane =
        Posed(Toy("ToyPlane", Shape::Box, p::white, {0.4f, 2.1f, -1.8f}, {0.6f, 0.18f, 0.4f}));
    plane.floating = true;
    AddPlaything(scene, &view, plane);
}

void AddBathroomProps(Scene& scene, GameObject& view) {
    // Nothing goes down the toilet: it throws things back into the room.
    GameObject& toilet =
        AddReceiverBox(scene, "ToiletRejecter", &view, {3.5f, 0.5f, 1.5f}, {0.9f, 1.0f, 1.0f});
    auto& reject = toilet.AddComponent<game::RejectInteractable>();
    reject.RejectionMultiplier = {1.f, -0.6f, 1.f};
    reject.RejectionForce = 90.f;
}

}  // namespace

void AddPlaythings(Scene& scene) {
    if (auto* physics = scene.context().Get<engine::PhysicsWorld>())
        for (int layer = 0; layer < 32; ++layer)
            if (layer != game::layers::kBetweenThings)
                physics->IgnoreLayerCollision(game::layers::kBetweenThings, layer);

    if (GameObject* cameraObject = scene.Find("CameraRig/Main Camera"))
        if (auto* camera = cameraObject->GetComponent<engine::Camera>()) OnTopCamera::AddTo(*camera);

    for (int room = 0; room < house::kRoomCount; ++room) {
        GameObject* view = RoomView(scene, room);
        if (!view) continue;
        for (const PlaythingPlan& plan : RoomToys(room)) AddPlaything(scene, view, plan);
        if (room == 1) AddKitchenProps(scene, *view);
        if (room == 2) AddPlayroomProps(scene, *view);
        if (room == 5) AddBathroomProps(scene, *view);
        AddRoomPile(scene, *view, room);
    }
}

}  // namespace content::props
