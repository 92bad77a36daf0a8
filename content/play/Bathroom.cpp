// Room 5, the bathroom: the bathtub with its tap, water and bath toys, the shelf where the boys'
// and girls' clothes come back after a bath, the sink with its tap and the soap, the toilet
// behind its two doors, and the towels.
#include "content/play/HouseBuilder.h"
#include "content/play/Rooms.h"
#include "engine/render/Primitives.h"

namespace content::house {

using engine::GameObject;
using engine::Primitives;
using engine::Vector3;
namespace p = palette;

// The bare room goes under shell and everything else hangs from view or from a node below it. Each
// position is relative to its parent, so moving the tub's node carries water, tap and toys along.
// Child names such as Pipe, Spout and Leaf occur twice, so a search by name has to start from the
// right parent. Negative z points to the camera.
void BuildBathroom(engine::Scene& scene, GameObject& shell, GameObject& view) {
    BuildRoomShell(scene, shell, {engine::Color::Hex(0xD6ECF5), p::mintWall, p::mint});
    Part(scene, "BathMat", &view, Primitives::RoundedBox({1.6f, 0.04f, 0.9f}, 0.02f), p::pink,
         {-2.2f, 0.02f, -0.4f});

    GameObject& tub = Node(scene, "Bathtub", &view, {-2.3f, 0.f, 1.5f});
    Block(scene, "Base", &tub, {2.6f, 0.3f, 1.4f}, p::white, {0.f, 0.15f, 0.f});
    // One pass with side at -1 and one with +1 makes the four walls. An offset of 0.62 plus half
    // of the 0.16 thickness is 0.70, half the base's depth of 1.4, so the outer faces are flush;
    // 1.22 plus 0.08 likewise gives half of 2.6.
    for (int side = -1; side <= 1; side += 2) {
        Block(scene, side < 0 ? "SideBack" : "SideFront", &tub, {2.6f, 0.6f, 0.16f}, p::white,
              {0.f, 0.6f, 0.62f * static_cast<float>(side)});
        Block(scene, side < 0 ? "SideLeft" : "SideRight", &tub, {0.16f, 0.6f, 1.4f}, p::white,
              {1.22f * static_cast<float>(side), 0.6f, 0.f});
    }
    // The surface lies at 0.75, below the rim at 0.9. The water is 2.3 by 1.1 where the walls
    // leave 2.28 by 1.08, so its edges run slightly into them and no gap shows.
    Part(scene, "BathWater", &tub, Primitives::RoundedBox({2.3f, 0.1f, 1.1f}, 0.04f), p::water,
         {0.f, 0.7f, 0.f});
    GameObject& tap = Node(scene, "BathtubTap", &tub, {-1.0f, 0.9f, 0.62f});
    Part(scene, "Pipe", &tap, Primitives::Cylinder(0.06f, 0.4f, 10), p::sky, {0.f, 0.2f, 0.f});
    Box(scene, "Spout", &tap, {0.1f, 0.1f, 0.3f}, p::sky, {0.f, 0.4f, -0.12f});
    // The duck's underside is at 0.85 - 0.18 = 0.67, which is 0.08 under the water's surface, so
    // it looks afloat. Head and beak are its children and move with it.
    GameObject& duck =
        Part(scene, "BathToy0", &tub, Primitives::Sphere(0.18f, 14, 8), p::butter, {0.3f, 0.85f, -0.1f});
    Part(scene, "Head", &duck, Primitives::Sphere(0.12f, 12, 8), p::butter, {-0.1f, 0.18f, 0.f});
    Part(scene, "Beak", &duck, Primitives::Cone(0.05f, 0.12f, 8), p::peach, {-0.24f, 0.18f, 0.f},
         {0.f, 0.f, 90.f});
    GameObject& boat = Box(scene, "BathToy1", &tub, {0.45f, 0.15f, 0.22f}, p::coral, {0.8f, 0.8f, 0.1f});
    Part(scene, "Sail", &boat, Primitives::Cone(0.15f, 0.3f, 3), p::white, {0.f, 0.22f, 0.f});

    GameObject& shelf =
        Block(scene, "ClothesShelf", &view, {1.3f, 0.12f, 0.5f}, p::wood, {-0.2f, 1.6f, 2.2f});
    // Half the shelf's thickness plus half the pile's height, 0.06 + 0.11, gives the 0.17 at which
    // the clothes rest on the board.
    GameObject& boys = Box(scene, "BoysClothes", &shelf, {0.5f, 0.22f, 0.4f}, p::sky, {-0.3f, 0.17f, 0.f});
    // Slightly larger than the pile in width and depth, so the stripe stands out 0.01 instead of
    // sharing its faces.
    Box(scene, "Stripe", &boys, {0.52f, 0.06f, 0.42f}, p::white, Vector3(0.f));
    GameObject& girls = Box(scene, "GirlsClothes", &shelf, {0.5f, 0.22f, 0.4f}, p::pink, {0.3f, 0.17f, 0.f});
    Part(scene, "Bow", &girls, Primitives::Sphere(0.07f, 8, 6), p::lilac, {0.f, 0.12f, -0.2f});

    GameObject& sink = Node(scene, "Sink", &view, {1.3f, 0.f, 2.0f});
    Part(scene, "Pedestal", &sink, Primitives::Cylinder(0.16f, 0.9f, 14), p::white, {0.f, 0.45f, 0.f});
    Block(scene, "Basin", &sink, {0.9f, 0.25f, 0.6f}, p::white, {0.f, 1.0f, 0.f});
    GameObject& sinkTap = Node(scene, "SinkTap", &sink, {0.f, 1.12f, 0.22f});
    Part(scene, "Pipe", &sinkTap, Primitives::Cylinder(0.05f, 0.3f, 10), p::sky, {0.f, 0.15f, 0.f});
    Box(scene, "Spout", &sinkTap, {0.08f, 0.08f, 0.22f}, p::sky, {0.f, 0.3f, -0.08f});
    Box(scene, "Soap", &sink, {0.24f, 0.12f, 0.16f}, p::pink, {0.32f, 1.19f, -0.12f});
    // The quarter turn about x makes the disc face the room. It hangs from view, so it must be
    // moved separately if the sink moves.
    Part(scene, "Mirror", &view, Primitives::Cylinder(0.45f, 0.04f, 24), p::sky,
         {1.3f, 2.2f, kBackWallZ - 0.03f}, {90.f, 0.f, 0.f});

    GameObject& toilet = Node(scene, "Toilet", &view, {3.5f, 0.f, 1.6f});
    Box(scene, "WallLeft", &toilet, {0.1f, 2.0f, 1.6f}, p::mint, {-0.8f, 1.0f, 0.f});
    Part(scene, "Bowl", &toilet, Primitives::Cylinder(0.28f, 0.45f, 16), p::white, {0.f, 0.22f, 0.1f});
    Part(scene, "Seat", &toilet, Primitives::Torus(0.26f, 0.05f, 16, 6), p::sky, {0.f, 0.47f, 0.1f});
    Box(scene, "Tank", &toilet, {0.6f, 0.6f, 0.25f}, p::white, {0.f, 0.75f, 0.62f});
    // The node is the hinge: the leaf, 0.78 wide, is shifted by half its width so that one edge
    // lies on the node. Turning the node therefore swings the door about its outer edge. The right
    // door mirrors this, and closed leaves meet at x = 0.
    GameObject& leftDoor = Node(scene, "ToiletDoorLeft", &toilet, {-0.78f, 0.f, -0.82f});  // hinged outside
    Box(scene, "Leaf", &leftDoor, {0.78f, 1.3f, 0.06f}, p::peach, {0.39f, 0.95f, 0.f});
    GameObject& rightDoor = Node(scene, "ToiletDoorRight", &toilet, {0.78f, 0.f, -0.82f});
    Box(scene, "Leaf", &rightDoor, {0.78f, 1.3f, 0.06f}, p::peach, {-0.39f, 0.95f, 0.f});

    GameObject& towels = Node(scene, "Towels", &view, {-2.3f, 2.1f, kBackWallZ - 0.1f});
    Part(scene, "Rail", &towels, Primitives::Cylinder(0.04f, 1.6f, 8), p::white, Vector3(0.f),
         {0.f, 0.f, 90.f});
    // The two towels differ in length but hang level: -0.35 + 0.4 and -0.3 + 0.35 both put the top
    // edge at 0.05, just over the rail's radius of 0.04.
    Box(scene, "TowelCoral", &towels, {0.6f, 0.8f, 0.08f}, p::coral, {-0.4f, -0.35f, -0.05f});
    Box(scene, "TowelButter", &towels, {0.6f, 0.7f, 0.08f}, p::butter, {0.35f, -0.3f, -0.05f});
}

}  // namespace content::house
