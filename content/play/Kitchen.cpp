// Room 1, the kitchen: the cooker with its oven door and shelf, the pan and the ingredients,
// the counter with the sink and its tap, a cupboard with a door, the table laid with plates,
// bowls, glasses, the jug, the blender and the fruit bowl, a biscuit pile, chairs and a bin.
#include "content/play/HouseBuilder.h"
#include "content/play/Rooms.h"
#include "engine/render/Primitives.h"

namespace content::house {

using engine::GameObject;
using engine::Primitives;
using engine::Vector3;
namespace p = palette;

// Puts the walls and floor under `shell` and the furniture under `view`. The front of each piece
// is its -z side. Cabinets and blocks are placed by their centre, so one that stands on the floor
// has a y of half its height: the cooker is 1.1 high and sits at 0.55. Children are placed from
// their parent's centre, which puts the cooker's top at local y 0.55.
void BuildKitchen(engine::Scene& scene, GameObject& shell, GameObject& view) {
    BuildRoomShell(scene, shell, {p::wood, p::butterWall, p::coral});

    GameObject& cooker = Cabinet(scene, "Cooker", &view, {1.3f, 1.1f, 1.0f}, p::white, {-3.3f, 0.55f, 1.9f});
    Block(scene, "ControlPanel", &cooker, {1.3f, 0.3f, 0.08f}, p::white, {0.f, 0.4f, -0.46f});
    // An empty node is the hinge: the glass is 0.6 high and centred 0.3 above it, so its lower
    // edge lies on the pivot and turning the node about x tips the whole door, handle included.
    // Moving the glass without the node would shift the hinge line.
    GameObject& ovenDoor = Node(scene, "OvenDoor", &cooker, {0.f, -0.35f, -0.52f});  // hinged at the bottom
    Box(scene, "Glass", &ovenDoor, {1.0f, 0.6f, 0.06f}, p::ink, {0.f, 0.3f, 0.f});
    Box(scene, "Handle", &ovenDoor, {0.7f, 0.08f, 0.08f}, p::butter, {0.f, 0.55f, -0.06f});
    for (int i = 0; i < 2; ++i)
        Part(scene, "Hob" + std::to_string(i), &cooker, Primitives::Torus(0.2f, 0.04f, 16, 6), p::ink,
             {-0.3f + 0.6f * static_cast<float>(i), 0.56f, 0.f});
    for (int i = 0; i < 3; ++i)
        Part(scene, "Knob" + std::to_string(i), &cooker, Primitives::Sphere(0.06f, 8, 6), p::coral,
             {-0.35f + 0.35f * static_cast<float>(i), 0.38f, -0.52f});
    // Stands on Hob0, which has the same x of -0.3. The pan is 0.22 high, so its underside is at
    // 0.68 - 0.11 = 0.57, just over the hob's 0.56.
    GameObject& pan = Part(scene, "CookingPan", &cooker, Primitives::Cylinder(0.3f, 0.22f, 18), p::coral,
                           {-0.3f, 0.68f, 0.f});
    Box(scene, "PanHandle", &pan, {0.5f, 0.07f, 0.1f}, p::ink, {-0.5f, 0.06f, 0.f});
    GameObject& shelf =
        Block(scene, "ShelfStorage", &view, {1.6f, 0.12f, 0.5f}, p::wood, {-3.3f, 2.3f, 2.2f});
    // One colour a jar, so the array and the loop below must keep the same length. A jar's y is
    // half the shelf's thickness plus half its own height: 0.06 + 0.18 = 0.24.
    const engine::Color jars[] = {p::peach, p::mint, p::pink};
    for (int i = 0; i < 3; ++i)
        Part(scene, "Jar" + std::to_string(i), &shelf, Primitives::Cylinder(0.16f, 0.36f, 12), jars[i],
             {-0.5f + 0.5f * static_cast<float>(i), 0.24f, 0.f});

    GameObject& counter =
        Block(scene, "KitchenCounter", &view, {2.6f, 1.0f, 0.9f}, p::cream, {-0.6f, 0.5f, 2.0f});
    Box(scene, "Sink", &counter, {0.9f, 0.06f, 0.6f}, p::sky, {0.3f, 0.51f, 0.f});
    // The node's origin is on the counter's top (half of 1.0), behind the sink. The spout runs
    // from there towards -z and ends at 0.35 - 0.12 - 0.15 = 0.08, over the basin.
    GameObject& tap = Node(scene, "KitchenTap", &counter, {0.3f, 0.5f, 0.35f});
    Part(scene, "Pipe", &tap, Primitives::Cylinder(0.06f, 0.5f, 10), p::white, {0.f, 0.25f, 0.f});
    Box(scene, "Spout", &tap, {0.1f, 0.1f, 0.3f}, p::white, {0.f, 0.5f, -0.12f});
    Part(scene, "Handle", &tap, Primitives::Sphere(0.08f, 10, 6), p::coral, {0.f, 0.62f, 0.05f});
    GameObject& ingredients = Node(scene, "IngredientsPile", &counter, {-0.8f, 0.5f, -0.05f});
    Part(scene, "Tomato", &ingredients, Primitives::Sphere(0.18f, 14, 8), p::coral, {0.f, 0.18f, 0.f});
    Part(scene, "Carrot", &ingredients, Primitives::Cone(0.1f, 0.45f, 10), p::peach, {0.3f, 0.1f, 0.f},
         {0.f, 0.f, 90.f});
    Box(scene, "Cheese", &ingredients, {0.3f, 0.2f, 0.25f}, p::butter, {-0.3f, 0.1f, 0.05f});

    GameObject& cupboard =
        Cabinet(scene, "Cupboard", &view, {1.3f, 1.9f, 0.8f}, p::wood, {3.5f, 0.95f, 2.05f});
    Block(scene, "Shelf", &cupboard, {1.14f, 0.06f, 0.64f}, p::darkWood, {0.f, 0.25f, 0.f});
    // The leaf is 1.2 wide and centred 0.6 from this node, so its left edge is on the pivot and it
    // closes over x -0.6 to 0.6. The knob at 1.05 is near the free edge.
    GameObject& cupboardDoor =
        Node(scene, "CupboardDoor", &cupboard, {-0.6f, 0.f, -0.42f});  // hinged on its left
    Box(scene, "Leaf", &cupboardDoor, {1.2f, 1.75f, 0.06f}, p::peach, {0.6f, 0.f, 0.f});
    Part(scene, "Knob", &cupboardDoor, Primitives::Sphere(0.07f, 10, 6), p::butter, {1.05f, 0.f, -0.06f});

    // The node is at floor level, so the heights of everything on the table are measured from the
    // floor, unlike the counter's children, which start from its centre.
    GameObject& table = Node(scene, "KitchenTable", &view, {0.3f, 0.f, -1.0f});
    Block(scene, "Top", &table, {2.6f, 0.14f, 1.3f}, p::wood, {0.f, 0.9f, 0.f});
    // Counts across both loops to give Leg0 to Leg3 their own names: Leg1 is at (-1.15, 0.5), Leg2
    // at (1.15, -0.5).
    int leg = 0;
    for (float x : {-1.15f, 1.15f})
        for (float z : {-0.5f, 0.5f})
            Box(scene, "Leg" + std::to_string(leg++), &table, {0.14f, 0.85f, 0.14f}, p::darkWood,
                {x, 0.42f, z});
    Part(scene, "Tablecloth", &table, Primitives::RoundedBox({2.0f, 0.02f, 1.0f}, 0.01f), p::pink,
         {0.f, 0.98f, 0.f});
    // The height the tableware stands on, a hair above the cloth, whose upper face is at 0.98 +
    // 0.01 = 0.99. Each piece adds about half its own height: a glass 0.3 high goes to top + 0.15.
    const float top = 1.0f;
    for (int i = 0; i < 2; ++i)
        Part(scene, "Plate" + std::to_string(i), &table, Primitives::Cylinder(0.3f, 0.05f, 18), p::white,
             {-0.8f + 0.7f * static_cast<float>(i), top + 0.03f, -0.2f});
    for (int i = 0; i < 2; ++i) {
        GameObject& bowl =
            Part(scene, "Bowl" + std::to_string(i), &table, Primitives::Sphere(0.22f, 16, 8),
                 i == 0 ? p::sky : p::mint, {-0.8f + 0.7f * static_cast<float>(i), top + 0.12f, 0.3f});
        // Flattens the sphere to a half height of 0.22 * 0.55 = 0.121, which is why the bowl sits
        // at top + 0.12. A new radius or scale needs a new offset.
        bowl.transform().SetLocalScale({1.f, 0.55f, 1.f});
    }
    for (int i = 0; i < 2; ++i)
        Part(scene, "Glass" + std::to_string(i), &table, Primitives::Cylinder(0.12f, 0.3f, 12),
             engine::Color(0.56f, 0.83f, 1.f, 0.6f),
             {0.55f + 0.3f * static_cast<float>(i), top + 0.15f, 0.35f});
    GameObject& jug = Part(scene, "Jug", &table, Primitives::Cylinder(0.17f, 0.45f, 14), p::butter,
                           {0.6f, top + 0.22f, -0.25f});
    Part(scene, "Handle", &jug, Primitives::Torus(0.12f, 0.04f, 12, 4), p::butter, {0.2f, 0.f, 0.f},
         {90.f, 0.f, 0.f});
    GameObject& blender =
        Box(scene, "Blender", &table, {0.34f, 0.2f, 0.34f}, p::ink, {1.05f, top + 0.1f, -0.25f});
    Part(scene, "Cup", &blender, Primitives::Cylinder(0.15f, 0.45f, 12),
         engine::Color(0.56f, 0.83f, 1.f, 0.6f), {0.f, 0.32f, 0.f});
    GameObject& fruitBowl = Part(scene, "FruitBowl", &table, Primitives::Sphere(0.3f, 16, 8), p::peach,
                                 {-0.15f, top + 0.12f, 0.35f});
    fruitBowl.transform().SetLocalScale({1.f, 0.45f, 1.f});
    const engine::Color fruit[] = {p::coral, p::butter, p::leaf};
    // The fruit hangs from the table and not from the bowl, whose scale of 0.45 would flatten it
    // too. Moving the bowl therefore means moving the fruit as well. The middle one is set
    // forward, at z 0.27 against 0.40 for the others.
    for (int i = 0; i < 3; ++i)
        Part(scene, "Fruit" + std::to_string(i), &table, Primitives::Sphere(0.12f, 10, 6), fruit[i],
             {-0.3f + 0.15f * static_cast<float>(i), top + 0.27f, 0.35f + (i == 1 ? -0.08f : 0.05f)});
    GameObject& biscuits = Node(scene, "BiscuitPile", &counter, {-0.1f, 0.5f, -0.1f});
    // Each biscuit is 0.06 thick and the step is 0.065, so they lie at 0.04, 0.105, 0.17 and 0.235
    // without touching. Odd ones shift by 0.02 to make the stack uneven.
    for (int i = 0; i < 4; ++i)
        Part(scene, "Biscuit" + std::to_string(i), &biscuits, Primitives::Cylinder(0.17f, 0.06f, 14), p::wood,
             {0.02f * static_cast<float>(i % 2), 0.04f + 0.065f * static_cast<float>(i), 0.f});

    Chair(scene, "Chair0", &view, p::coral, {-1.6f, 0.f, -1.0f}, 90.f);
    Chair(scene, "Chair1", &view, p::sky, {2.2f, 0.f, -1.0f}, -90.f);
    Bin(scene, &view, {4.0f, 0.f, -1.2f});
}

}  // namespace content::house
