// Room 6, the back yard: the fruit tree with its three crops, the hand-cart of watermelons, the
// pool with the bucket, two flower beds of seven flowers with the watering can, the rocking
// giraffe-zebra and the swing.
#include "content/play/HouseBuilder.h"
#include "content/play/Rooms.h"
#include "engine/render/Primitives.h"

namespace content::house {

using engine::GameObject;
using engine::Primitives;
using engine::Vector3;
namespace p = palette;

// Props go under the view, and their parts are placed relative to their own node, so a whole prop
// is moved by changing one position.
void BuildBackYard(engine::Scene& scene, GameObject& shell, GameObject& view) {
    BuildYardShell(scene, shell, 0.f, -1);

    GameObject& tree = Tree(scene, "FruitTree", &view, {-2.9f, 0.f, 1.5f}, 3.6f);
    const Vector3 crops[] = {{-0.4f, 2.4f, -0.75f}, {0.35f, 2.75f, -0.8f}, {0.7f, 2.1f, -0.6f}};
    for (int i = 0; i < 3; ++i)
        Part(scene, "Crop" + std::to_string(i), &tree, Primitives::Sphere(0.18f, 12, 8), p::coral, crops[i]);

    GameObject& cart = Node(scene, "HandCart", &view, {-1.6f, 0.f, -2.6f});
    Block(scene, "Tray", &cart, {1.4f, 0.3f, 0.9f}, p::wood, {0.f, 0.5f, 0.f});
    // The turn lays the axles along z. Radius 0.3 at height 0.3 puts the wheels on the ground, and
    // their inner faces at z -0.45 touch the side of the tray, which is 0.9 deep.
    for (int side = -1; side <= 1; side += 2)
        Part(scene, side < 0 ? "WheelBack" : "WheelFront", &cart, Primitives::Cylinder(0.3f, 0.1f, 16),
             p::ink, {0.45f * static_cast<float>(side), 0.3f, -0.5f}, {90.f, 0.f, 0.f});
    Box(scene, "Handle", &cart, {0.8f, 0.1f, 0.1f}, p::darkWood, {1.0f, 0.8f, 0.f}, {0.f, 0.f, 25.f});
    for (int i = 0; i < 3; ++i) {
        // The tray's top is at 0.65 and a melon's underside at 0.85 - 0.22 = 0.63, so it sinks in
        // slightly instead of floating. The remainder shifts just the middle one in z.
        GameObject& melon =
            Part(scene, "Watermelon" + std::to_string(i), &cart, Primitives::Sphere(0.22f, 14, 8), p::leaf,
                 {-0.4f + 0.4f * static_cast<float>(i), 0.85f, 0.05f * static_cast<float>(i % 2)});
        melon.transform().SetLocalScale({1.3f, 1.f, 1.f});
        // The ring's outer radius, 0.2 + 0.03, passes the melon's 0.22, so it shows. Its axis lies
        // along x, the stretched direction, so the melon's scale leaves it round.
        Part(scene, "Stripe", &melon, Primitives::Torus(0.2f, 0.03f, 14, 4), engine::Color::Hex(0x4E9A48),
             Vector3(0.f), {0.f, 0.f, 90.f});
    }

    GameObject& pool = Node(scene, "Pool", &view, {1.4f, 0.f, -0.6f});
    Part(scene, "Ring", &pool, Primitives::Torus(1.1f, 0.22f, 32, 10), p::sky, {0.f, 0.22f, 0.f});
    // The water's radius of 1.05 ends inside the ring, whose inner edge is at 0.88, so no gap
    // shows. Its surface at 0.3 stays below the ring's top at 0.44.
    Part(scene, "Water", &pool, Primitives::Cylinder(1.05f, 0.3f, 32), p::water, {0.f, 0.15f, 0.f});
    GameObject& bucket =
        Part(scene, "Bucket", &view, Primitives::Cylinder(0.22f, 0.4f, 14), p::coral, {2.9f, 0.2f, -2.2f});
    // Centred on the bucket's top and stood upright, so the upper half of the ring arches over it
    // as a handle.
    Part(scene, "Handle", &bucket, Primitives::Torus(0.2f, 0.03f, 14, 4), p::butter, {0.f, 0.2f, 0.f},
         {90.f, 0.f, 0.f});

    const engine::Color petals[] = {p::pink, p::coral, p::lilac, p::butter, p::sky, p::peach, p::white};
    for (int bed = 0; bed < 2; ++bed) {
        GameObject& flowerBed = Node(scene, "FlowerBed" + std::to_string(bed), &view,
                                     {-0.2f + 3.0f * static_cast<float>(bed), 0.f, 1.9f});
        Block(scene, "Soil", &flowerBed, {2.5f, 0.24f, 0.7f}, p::darkWood, {0.f, 0.12f, 0.f});
        // Seven steps modulo seven give each bed every colour once. The second bed starts three
        // further on, at butter, and wraps to pink at its fifth flower. Height 0.24 is the soil's
        // top, and odd and even flowers alternate in z.
        for (int i = 0; i < 7; ++i)
            Flower(scene, "Flower" + std::to_string(i), &flowerBed, petals[(i + bed * 3) % 7],
                   {-1.05f + 0.35f * static_cast<float>(i), 0.24f, i % 2 ? 0.12f : -0.1f});
    }

    GameObject& can = Part(scene, "WateringCan", &view, Primitives::Cylinder(0.25f, 0.42f, 16), p::mint,
                           {0.2f, 0.21f, -3.4f});
    Part(scene, "Spout", &can, Primitives::Cylinder(0.06f, 0.5f, 8), p::mint, {0.3f, 0.12f, 0.f},
         {0.f, 0.f, -55.f});
    // The spout's tip lies half its length along the tilt: 0.3 + 0.25 * sin 55 = 0.50 and 0.12 +
    // 0.25 * cos 55 = 0.26. A change to the spout's length or angle must move this part too.
    Part(scene, "Rose", &can, Primitives::Cylinder(0.1f, 0.06f, 10), p::mint, {0.5f, 0.27f, 0.f},
         {0.f, 0.f, -55.f});
    Part(scene, "Handle", &can, Primitives::Torus(0.16f, 0.04f, 14, 4), p::mint, {-0.1f, 0.25f, 0.f},
         {90.f, 0.f, 0.f});

    GameObject& rocker = Node(scene, "RockingGiraffeZebra", &view, {3.7f, 0.f, -1.6f});
    Box(scene, "Rocker", &rocker, {1.3f, 0.12f, 0.5f}, p::wood, {0.f, 0.08f, 0.f});
    GameObject& body = Part(scene, "Body", &rocker, Primitives::Capsule(0.25f, 0.9f, 14, 4), p::butter,
                            {0.f, 0.55f, 0.f}, {0.f, 0.f, 90.f});
    // The body is turned so that its own y runs along the rocker's x. Offsets in y therefore
    // spread the rings along the body, and they need no turn of their own.
    for (int i = 0; i < 3; ++i)
        Part(scene, "Stripe" + std::to_string(i), &body, Primitives::Torus(0.25f, 0.04f, 14, 4), p::ink,
             {0.f, -0.2f + 0.2f * static_cast<float>(i), 0.f});
    Part(scene, "Neck", &rocker, Primitives::Cylinder(0.1f, 0.6f, 10), p::butter, {0.45f, 0.95f, 0.f},
         {0.f, 0.f, -15.f});
    GameObject& head =
        Part(scene, "Head", &rocker, Primitives::Sphere(0.17f, 12, 8), p::butter, {0.55f, 1.3f, 0.f});
    Part(scene, "Ossicones", &head, Primitives::Cylinder(0.03f, 0.16f, 6), p::darkWood, {0.f, 0.18f, 0.f});
    Part(scene, "Eye", &head, Primitives::Sphere(0.035f, 6, 4), p::ink, {0.08f, 0.05f, -0.14f});

    GameObject& swing = Node(scene, "Swing", &view, {3.3f, 0.f, 1.3f});
    for (int side = -1; side <= 1; side += 2)
        Box(scene, side < 0 ? "PostLeft" : "PostRight", &swing, {0.14f, 2.6f, 0.14f}, p::coral,
            {0.85f * static_cast<float>(side), 1.3f, 0.f});
    Box(scene, "Bar", &swing, {1.9f, 0.14f, 0.14f}, p::coral, {0.f, 2.6f, 0.f});
    // The ropes hang from this node's origin down to -1.9, where the board sits, 0.65 above the
    // ground. Turning the node swings all three together, so new seat parts belong under it.
    GameObject& seat = Node(scene, "SwingSeat", &swing, {0.f, 2.55f, 0.f});  // turns about the bar
    for (int side = -1; side <= 1; side += 2)
        Part(scene, side < 0 ? "RopeLeft" : "RopeRight", &seat, Primitives::Cylinder(0.025f, 1.9f, 6),
             p::white, {0.3f * static_cast<float>(side), -0.95f, 0.f});
    Block(scene, "Board", &seat, {0.8f, 0.1f, 0.4f}, p::sky, {0.f, -1.9f, 0.f});
}

}  // namespace content::house
