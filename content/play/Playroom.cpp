// Room 2, the playroom: the walking robot, the ride-on train on its track, the magic wand, the
// bubble toy, bunting on the wall, the capsule machine with its balls, the radio, the balloon
// dispenser under the ceiling, the penguin with its sleeping hat, the toy chest, blocks and a bin.
#include "content/play/HouseBuilder.h"
#include "content/play/Rooms.h"
#include "engine/render/Primitives.h"

namespace content::house {

using engine::GameObject;
using engine::Primitives;
using engine::Vector3;
namespace p = palette;

// Positions are local to the room, with the floor at y = 0 and the viewer on the negative z side,
// which is why faces, knobs and dials have negative z. Parts nested under another part are placed
// from that part's origin, so moving the parent moves them along.
void BuildPlayroom(engine::Scene& scene, GameObject& shell, GameObject& view) {
    BuildRoomShell(scene, shell, {p::wood, p::pinkWall, p::lilac});
    Part(scene, "Rug", &view, Primitives::Cylinder(2.0f, 0.03f, 32), p::mint, {0.3f, 0.02f, -1.4f});

    // At the back, clear of the spot by the left wall where the last runner off the bus stops.
    GameObject& robot = Node(scene, "WalkingRobot", &view, {0.2f, 0.f, 1.2f});
    // The robot is stacked by half heights: legs from 0 to 0.4, body from 0.4 to 1.0, head from
    // 1.02 to 1.42. Changing one height means shifting everything above it.
    Block(scene, "Body", &robot, {0.6f, 0.6f, 0.45f}, p::sky, {0.f, 0.7f, 0.f});
    GameObject& head = Box(scene, "Head", &robot, {0.5f, 0.4f, 0.4f}, p::white, {0.f, 1.22f, 0.f});
    // The eyes lie at z -0.2, half the head's depth of 0.4, so each sphere is half sunk into the
    // face.
    for (int side = -1; side <= 1; side += 2)
        Part(scene, side < 0 ? "EyeLeft" : "EyeRight", &head, Primitives::Sphere(0.07f, 10, 6), p::ink,
             {0.12f * static_cast<float>(side), 0.03f, -0.2f});
    // Antenna and light belong to the head, so they follow it if it turns.
    Part(scene, "Antenna", &head, Primitives::Cylinder(0.03f, 0.25f, 6), p::ink, {0.f, 0.32f, 0.f});
    Part(scene, "Light", &head, Primitives::Sphere(0.08f, 10, 6), p::coral, {0.f, 0.46f, 0.f});
    for (int side = -1; side <= 1; side += 2) {
        Box(scene, side < 0 ? "LegLeft" : "LegRight", &robot, {0.18f, 0.4f, 0.2f}, p::lilac,
            {0.16f * static_cast<float>(side), 0.2f, 0.f});
        Box(scene, side < 0 ? "ArmLeft" : "ArmRight", &robot, {0.14f, 0.45f, 0.14f}, p::lilac,
            {0.38f * static_cast<float>(side), 0.7f, 0.f});
    }

    GameObject& track = Part(scene, "TrainTrack", &view, Primitives::Torus(1.0f, 0.08f, 32, 6), p::darkWood,
                             {1.4f, 0.05f, -1.8f});
    // The scale turns the ring into an oval reaching 1.3 along x and 0.8 along z. Its front is
    // therefore at z = -1.8 - 0.8 = -2.6, exactly where the train stands; a new scale or position
    // has to keep the two matched.
    track.transform().SetLocalScale({1.3f, 1.f, 0.8f});
    GameObject& train = Node(scene, "Train", &view, {1.4f, 0.f, -2.6f});
    Block(scene, "Engine", &train, {0.8f, 0.4f, 0.45f}, p::coral, {0.f, 0.35f, 0.f});
    Box(scene, "Cabin", &train, {0.35f, 0.35f, 0.45f}, p::butter, {-0.2f, 0.72f, 0.f});
    Part(scene, "Chimney", &train, Primitives::Cylinder(0.08f, 0.25f, 10), p::ink, {0.25f, 0.66f, 0.f});
    // The count runs across both loops to keep names unique: Wheel0 and Wheel1 at x -0.25, Wheel2
    // and Wheel3 at 0.25. The 90 degree turn lays the axles along z, and radius 0.13 at height
    // 0.14 just clears the floor.
    int wheel = 0;
    for (float x : {-0.25f, 0.25f})
        for (float z : {-0.24f, 0.24f})
            Part(scene, "Wheel" + std::to_string(wheel++), &train, Primitives::Cylinder(0.13f, 0.06f, 14),
                 p::ink, {x, 0.14f, z}, {90.f, 0.f, 0.f});

    // Things on the shelf are measured from its centre, so the top is at 0.06. The radio, 0.4
    // high, stands at 0.06 + 0.2 = 0.26.
    GameObject& shelf = Block(scene, "Shelf", &view, {1.8f, 0.12f, 0.5f}, p::wood, {-3.0f, 1.3f, 2.2f});
    GameObject& radio = Block(scene, "Radio", &shelf, {0.6f, 0.4f, 0.3f}, p::butter, {-0.5f, 0.26f, 0.f});
    Part(scene, "Speaker", &radio, Primitives::Torus(0.1f, 0.04f, 14, 6), p::ink, {-0.12f, 0.f, -0.16f},
         {90.f, 0.f, 0.f});
    Part(scene, "Dial", &radio, Primitives::Sphere(0.06f, 8, 6), p::coral, {0.16f, 0.05f, -0.16f});
    Part(scene, "Aerial", &radio, Primitives::Cylinder(0.025f, 0.4f, 6), p::ink, {0.2f, 0.35f, 0.f},
         {0.f, 0.f, -20.f});
    // The node is at the handle end, with stick and star above it, so turning the wand swings it
    // about the grip.
    GameObject& wand = Node(scene, "MagicWand", &shelf, {0.2f, 0.1f, 0.f}, {0.f, 0.f, 70.f});
    Part(scene, "Stick", &wand, Primitives::Cylinder(0.05f, 0.6f, 8), p::lilac, {0.f, 0.3f, 0.f});
    Part(scene, "Star", &wand, Primitives::Sphere(0.14f, 12, 8), p::butter, {0.f, 0.66f, 0.f});
    GameObject& bubbles = Part(scene, "BubbleToy", &shelf, Primitives::Cylinder(0.12f, 0.35f, 12), p::pink,
                               {0.65f, 0.24f, 0.f});
    Part(scene, "Ring", &bubbles, Primitives::Torus(0.12f, 0.03f, 12, 4), p::sky, {0.f, 0.35f, 0.f},
         {90.f, 0.f, 0.f});

    // Bunting across the back wall.
    GameObject& bunting = Node(scene, "WallDecoration", &view, {0.f, 3.25f, kBackWallZ - 0.08f});
    // One colour for each flag: the loop below reads seven entries, so the array and the bound
    // must change together.
    const engine::Color flags[] = {p::coral, p::butter, p::mint, p::sky, p::lilac, p::pink, p::peach};
    for (int i = 0; i < 7; ++i)
        Part(scene, "Flag" + std::to_string(i), &bunting, Primitives::Cone(0.22f, 0.4f, 3), flags[i],
             {-3.f + 1.0f * static_cast<float>(i), -0.1f, 0.f}, {180.f, 0.f, 0.f});

    // The stand's top and the globe's lowest point meet at height 1.0.
    GameObject& machine = Node(scene, "CapsuleMachine", &view, {3.6f, 0.f, 1.8f});
    Block(scene, "Stand", &machine, {0.9f, 1.0f, 0.8f}, p::coral, {0.f, 0.5f, 0.f});
    Part(scene, "Globe", &machine, Primitives::Sphere(0.5f, 20, 12), engine::Color(1.f, 1.f, 1.f, 0.45f),
         {0.f, 1.5f, 0.f});
    const engine::Color capsules[] = {p::butter, p::sky, p::mint, p::pink, p::lilac};
    // The small steps keep the balls inside the globe of radius 0.5. Ball 4 lies at (0.2, 1.2,
    // -0.05), about 0.36 from the globe's centre; with its own radius of 0.13 it reaches 0.49.
    for (int i = 0; i < 5; ++i)
        Part(scene, "CapsuleBall" + std::to_string(i), &machine, Primitives::Sphere(0.13f, 10, 6),
             capsules[i],
             {-0.2f + 0.1f * static_cast<float>(i), 1.2f + 0.12f * static_cast<float>(i % 2),
              -0.05f * static_cast<float>(i % 3)});
    Part(scene, "Knob", &machine, Primitives::Cylinder(0.13f, 0.08f, 12), p::butter, {0.f, 0.65f, -0.42f},
         {90.f, 0.f, 0.f});

    // Placed from the ceiling down: the box is 0.5 high, so its top stays 0.1 below
    // kCeilingHeight.
    GameObject& dispenser = Node(scene, "BalloonDispenser", &view, {0.6f, kCeilingHeight - 0.35f, 1.4f});
    Box(scene, "Box", &dispenser, {0.9f, 0.5f, 0.6f}, p::lilac, Vector3(0.f));
    Part(scene, "Nozzle", &dispenser, Primitives::Cone(0.15f, 0.25f, 10), p::butter, {0.f, -0.35f, 0.f},
         {180.f, 0.f, 0.f});

    // The body's top is at about 0.955 and the hat is set at 0.9, so it sits down over the head
    // with no gap.
    GameObject& penguin = Node(scene, "Penguin", &view, {-1.3f, 0.f, 1.6f});
    Part(scene, "Body", &penguin, Primitives::Capsule(0.32f, 0.95f, 16, 4), p::ink, {0.f, 0.48f, 0.f});
    Part(scene, "Belly", &penguin, Primitives::Sphere(0.26f, 14, 8), p::white, {0.f, 0.42f, -0.12f});
    Part(scene, "Beak", &penguin, Primitives::Cone(0.07f, 0.16f, 8), p::butter, {0.f, 0.75f, -0.32f},
         {-90.f, 0.f, 0.f});
    Hat(scene, "SleepingHat", &penguin, p::lilac, {0.f, 0.9f, 0.f});

    GameObject& chest =
        Cabinet(scene, "ToyChest", &view, {1.4f, 0.7f, 0.8f}, p::coral, {1.7f, 0.35f, 2.0f}, true);
    // The node lies on the chest's top back edge (half of 0.7 up, half of 0.8 back), and the leaf
    // extends forward from it. Turning the node about x opens the lid; centring the leaf on the
    // node would make it spin about its middle.
    GameObject& lid = Node(scene, "ToyChestLid", &chest, {0.f, 0.35f, 0.4f});  // hinged at the back
    Box(scene, "Leaf", &lid, {1.45f, 0.14f, 0.85f}, p::butter, {0.f, 0.07f, -0.42f});

    GameObject& blocks = Node(scene, "Blocks", &view, {-0.6f, 0.f, -3.4f});
    const engine::Color blockColors[] = {p::coral, p::butter, p::mint, p::sky, p::lilac};
    // Cubes of 0.42 stand 0.55 apart, turned by 0, 8, 16, 0 and 8 degrees. Even at 16 degrees the
    // corners stay clear of the neighbours.
    for (int i = 0; i < 5; ++i)
        Block(scene, "Block" + std::to_string(i), &blocks, Vector3(0.42f), blockColors[i],
              {0.55f * static_cast<float>(i), 0.21f, 0.f}, {0.f, 8.f * static_cast<float>(i % 3), 0.f});

    Bin(scene, &view, {4.0f, 0.f, -1.4f});
}

}  // namespace content::house
