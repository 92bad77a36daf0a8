// Room 0, the front yard: the garden gate from the street, the path to the nursery's front
// door, the tree with its bird and hanging star, frogs, flowers, a windmill, the skate, a bench,
// balls and sand toys, and the bus stop out on the street.
#include "content/play/HouseBuilder.h"
#include "content/play/Rooms.h"
#include "engine/render/Primitives.h"

namespace content::house {

using engine::GameObject;
using engine::Primitives;
using engine::Vector3;
namespace p = palette;

namespace {

// The five cones are turned in steps of 72 degrees about the star's centre. Each is turned first
// and then moved 0.14, half its length of 0.28, along its own axis, so its base lies at the centre
// and its tip points outwards. The sphere hides where the bases meet.
void Star(engine::Scene& scene, GameObject& star) {
    for (int i = 0; i < 5; ++i)
        Part(scene, "Point" + std::to_string(i), &star, Primitives::Cone(0.1f, 0.28f, 8), p::butter,
             Vector3(0.f), {0.f, 0.f, 72.f * static_cast<float>(i)})
            .transform()
            .Translate({0.f, 0.14f, 0.f});
    Part(scene, "Heart", &star, Primitives::Sphere(0.11f, 12, 8), p::butter, Vector3(0.f));
}

// The position is the spot on the ground under the frog; the body's centre is lifted 0.22 above
// it, since the flattened radius is 0.24 x 0.85 = 0.204.
void Frog(engine::Scene& scene, GameObject* view, const std::string& name, const Vector3& at,
          const engine::Color& c) {
    GameObject& frog =
        Part(scene, name, view, Primitives::Sphere(0.24f, 16, 10), c, at + Vector3(0.f, 0.22f, 0.f));
    // The scale also applies to the children. An eye at x = 0.1 ends up 0.12 from the middle, and
    // the mouth's own width factor of 2.2 becomes 2.64.
    frog.transform().SetLocalScale({1.2f, 0.85f, 1.f});
    for (int side = -1; side <= 1; side += 2) {
        const float x = 0.1f * static_cast<float>(side);
        GameObject& eye = Part(scene, side < 0 ? "EyeLeft" : "EyeRight", &frog,
                               Primitives::Sphere(0.08f, 10, 6), p::white, {x, 0.2f, -0.1f});
        Part(scene, "Pupil", &eye, Primitives::Sphere(0.04f, 8, 6), p::ink, {0.f, 0.01f, -0.06f});
    }
    Part(scene, "Mouth", &frog, Primitives::Sphere(0.05f, 10, 6), p::coral, {0.f, 0.f, -0.22f})
        .transform()
        .SetLocalScale({2.2f, 0.6f, 0.6f});
}

}  // namespace

// The yard's shell goes under shell and all the rest under view. The introduction in Bus.cpp later
// looks up SnugrowDoor and its DoorLeaf by name, so those two names and the leaf's place under the
// door have to stay as they are.
void BuildFrontYard(engine::Scene& scene, GameObject& shell, GameObject& view) {
    BuildYardShell(scene, shell, 1.5f, +1);

    // The nursery's front door in the house wall, reached by a path of stepping stones.
    GameObject& door =
        Node(scene, "SnugrowDoor", &view, {kRoomHalfWidth - 0.3f, 0.f, -0.6f}, {0.f, -90.f, 0.f});
    Box(scene, "Frame", &door, {1.7f, 2.7f, 0.12f}, p::coral, {0.f, 1.35f, 0.06f});
    // Centred at half its height, so it stands on the ground. Bus.cpp holds half of 1.4 and half
    // of 2.4 as constants to find the hinge corner, so a new size must be changed there too. Knob
    // and window are the leaf's children and swing with it, while frame and sign stay put.
    GameObject& leaf = Box(scene, "DoorLeaf", &door, {1.4f, 2.4f, 0.12f}, p::wood, {0.f, 1.2f, -0.02f});
    Part(scene, "Knob", &leaf, Primitives::Sphere(0.09f, 10, 6), p::butter, {0.5f, 0.f, -0.1f});
    // Squeezed to 0.3 of its depth, the sphere becomes a shallow pane. It reaches past the leaf's
    // face on the negative z side only.
    Part(scene, "Window", &leaf, Primitives::Sphere(0.28f, 16, 8), p::sky, {0.f, 0.55f, -0.05f})
        .transform()
        .SetLocalScale({1.f, 1.f, 0.3f});
    Part(scene, "Sign", &door, Primitives::Cylinder(0.4f, 0.08f, 20), p::butter, {0.f, 3.0f, -0.05f},
         {90.f, 0.f, 0.f});
    // Points on the ground, lifted by 0.03 below so that the slabs, 0.05 thick, lie just above it.
    // The last one has the door's z of -0.6.
    const Vector3 stones[] = {
        {0.f, 0.f, 1.8f}, {0.6f, 0.f, 0.9f}, {1.5f, 0.f, 0.2f}, {2.5f, 0.f, -0.3f}, {3.5f, 0.f, -0.6f}};
    int n = 0;
    for (const Vector3& at : stones)
        Part(scene, "PathStone" + std::to_string(n++), &view, Primitives::Cylinder(0.38f, 0.05f, 16),
             p::butter, at + Vector3(0.f, 0.03f, 0.f));

    // The tree with its bird on the crown and a star hanging from a branch.
    GameObject& tree = Tree(scene, "FrontYardTree", &view, {-3.2f, 0.f, 1.3f}, 3.4f);
    GameObject& bird =
        Part(scene, "Bird", &tree, Primitives::Sphere(0.2f, 14, 8), p::sky, {0.35f, 3.45f, -0.6f});
    Part(scene, "Beak", &bird, Primitives::Cone(0.07f, 0.16f, 8), p::butter, {0.f, 0.f, -0.22f},
         {-90.f, 0.f, 0.f});
    Part(scene, "Eye", &bird, Primitives::Sphere(0.035f, 8, 6), p::ink, {0.08f, 0.06f, -0.17f});
    // The tilt of 15 degrees raises the outer end. At x = 1.35 the branch's middle is at about
    // 2.32, where the string, with its top at 2.05 + 0.3 = 2.35, meets it.
    GameObject& branch =
        Box(scene, "Branch", &tree, {1.3f, 0.14f, 0.14f}, p::wood, {0.9f, 2.2f, -0.2f}, {0.f, 0.f, 15.f});
    (void)branch;
    GameObject& string = Part(scene, "StarString", &tree, Primitives::Cylinder(0.02f, 0.6f, 6), p::white,
                              {1.35f, 2.05f, -0.25f});
    (void)string;
    // The string ends at 1.75, inside the star's middle sphere, which reaches 1.76. String and
    // star are both children of the tree, so a change to one does not carry the other along.
    GameObject& star = Node(scene, "HangingStar", &tree, {1.35f, 1.65f, -0.25f});
    Star(scene, star);

    Frog(scene, &view, "Frog0", {0.9f, 0.f, -2.3f}, p::leaf);
    Frog(scene, &view, "Frog1", {1.8f, 0.f, -1.5f}, p::mint);
    Frog(scene, &view, "Frog2", {-0.4f, 0.f, -3.0f}, p::leaf);

    GameObject& pot =
        Part(scene, "FlowerPot", &view, Primitives::Cylinder(0.3f, 0.45f, 16), p::coral, {2.4f, 0.22f, 1.8f});
    // The box encloses the round pot: its sides are twice the radius of 0.3 and its height is the
    // pot's.
    AddCollider(pot, {0.6f, 0.45f, 0.6f});
    Flower(scene, "PotFlower", &pot, p::pink, {0.f, 0.2f, 0.f});

    GameObject& windmill = Node(scene, "Windmill", &view, {3.5f, 0.f, 1.9f});
    Part(scene, "Pole", &windmill, Primitives::Cylinder(0.06f, 1.6f, 8), p::white, {0.f, 0.8f, 0.f});
    // The node sits at the top of the pole, 0.1 nearer the camera, so turning it about z spins
    // arms and hub clear of the pole's axis.
    GameObject& blades = Node(scene, "Blades", &windmill, {0.f, 1.6f, -0.1f});
    const engine::Color bladeColors[] = {p::pink, p::sky, p::butter, p::mint};
    // Each arm turns a quarter further about z, so one blade offset serves all four. The blade
    // starts at the arm's origin, as 0.25 is half its length, and stands slightly to one side with
    // a tilt of 15 degrees.
    for (int i = 0; i < 4; ++i) {
        GameObject& arm = Node(scene, "Arm" + std::to_string(i), &blades, Vector3(0.f),
                               {0.f, 0.f, 90.f * static_cast<float>(i)});
        Box(scene, "Blade", &arm, {0.2f, 0.5f, 0.05f}, bladeColors[i], {0.12f, 0.25f, 0.f},
            {0.f, 0.f, -15.f});
    }
    Part(scene, "Hub", &blades, Primitives::Sphere(0.08f, 10, 6), p::coral, {0.f, 0.f, -0.05f});

    GameObject& skate = Node(scene, "Skate", &view, {-1.6f, 0.f, -1.8f}, {0.f, 20.f, 0.f});
    Block(scene, "Board", &skate, {1.0f, 0.1f, 0.4f}, p::coral, {0.f, 0.17f, 0.f});
    int wheel = 0;
    // The inner loop runs over z, so wheels 0 and 1 share x = -0.32 and 2 and 3 share 0.32. The
    // centres lie one radius, 0.08, above the ground, and the quarter turn lays the axles along z.
    for (float x : {-0.32f, 0.32f})
        for (float z : {-0.16f, 0.16f})
            Part(scene, "Wheel" + std::to_string(wheel++), &skate, Primitives::Cylinder(0.08f, 0.07f, 12),
                 p::ink, {x, 0.08f, z}, {90.f, 0.f, 0.f});

    GameObject& bench = Node(scene, "Bench", &view, {-0.9f, 0.f, 1.75f});
    Block(scene, "Seat", &bench, {1.8f, 0.14f, 0.55f}, p::wood, {0.f, 0.5f, 0.f});
    Box(scene, "BackRest", &bench, {1.8f, 0.4f, 0.1f}, p::wood, {0.f, 0.85f, 0.24f});
    // The legs end at 0.445, a little above the seat's underside at 0.43, so no gap shows.
    for (float x : {-0.75f, 0.75f})
        Box(scene, x < 0 ? "LegLeft" : "LegRight", &bench, {0.14f, 0.45f, 0.45f}, p::darkWood,
            {x, 0.22f, 0.f});

    // For both balls the height equals the radius, which makes them rest on the ground; change the
    // two together.
    Ball(scene, "Ball0", &view, p::coral, 0.3f, {0.3f, 0.3f, -0.8f});
    Ball(scene, "Ball1", &view, p::sky, 0.25f, {2.4f, 0.25f, -3.3f});

    GameObject& sandpit = Node(scene, "Sandpit", &view, {-2.7f, 0.f, -2.4f});
    Box(scene, "Sand", &sandpit, {1.8f, 0.12f, 1.4f}, p::butter, {0.f, 0.06f, 0.f});
    // The boards' inner faces are at 0.69 and 0.89, while the sand reaches 0.7 and 0.9, so it runs
    // slightly into them. Their tops at 0.2 stand above the sand's 0.12.
    for (int side = -1; side <= 1; side += 2) {
        Box(scene, side < 0 ? "FrameBack" : "FrameFront", &sandpit, {2.0f, 0.2f, 0.12f}, p::wood,
            {0.f, 0.1f, 0.75f * static_cast<float>(side)});
        Box(scene, side < 0 ? "FrameLeft" : "FrameRight", &sandpit, {0.12f, 0.2f, 1.4f}, p::wood,
            {0.95f * static_cast<float>(side), 0.1f, 0.f});
    }
    // The bucket is 0.4 high and centred at 0.32, so its bottom is at 0.12, exactly the top of the
    // sand.
    GameObject& bucket = Part(scene, "SandBucket", &sandpit, Primitives::Cylinder(0.22f, 0.4f, 14), p::pink,
                              {-0.4f, 0.32f, 0.1f});
    // Turned upright at the bucket's rim, so the upper half of the ring forms the handle and the
    // lower half lies within the bucket.
    Part(scene, "Handle", &bucket, Primitives::Torus(0.2f, 0.03f, 14, 4), p::coral, {0.f, 0.2f, 0.f},
         {90.f, 0.f, 0.f});
    GameObject& spade =
        Box(scene, "Spade", &sandpit, {0.3f, 0.06f, 0.4f}, p::sky, {0.4f, 0.16f, -0.2f}, {0.f, 30.f, 0.f});
    Box(scene, "SpadeHandle", &spade, {0.08f, 0.08f, 0.5f}, p::butter, {0.f, 0.02f, 0.42f});

    Bin(scene, &view, {-4.0f, 0.f, -0.4f});

    // The bus stop out on the pavement, where the introduction's bus stops.
    GameObject& stop = Node(scene, "BusStop", &view, {-2.6f, 0.f, 9.4f});
    Part(scene, "Pole", &stop, Primitives::Cylinder(0.07f, 2.4f, 10), p::white, {0.f, 1.2f, 0.f});
    Part(scene, "Sign", &stop, Primitives::Cylinder(0.35f, 0.08f, 20), p::sky, {0.f, 2.4f, -0.05f},
         {90.f, 0.f, 0.f});
    Box(scene, "Shelter", &stop, {2.0f, 0.12f, 1.0f}, p::coral, {1.3f, 2.3f, 0.3f});
    // Its top at 1.2 + 1.05 = 2.25 just enters the roof, whose underside is at 2.24.
    Box(scene, "ShelterBack", &stop, {2.0f, 2.1f, 0.1f}, p::sky, {1.3f, 1.2f, 0.75f});
    Box(scene, "ShelterSeat", &stop, {1.6f, 0.12f, 0.4f}, p::wood, {1.3f, 0.5f, 0.5f});
}

}  // namespace content::house
