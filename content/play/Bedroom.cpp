// Room 4, the bedroom: the bed with its bedspread, pillow, plushes and headboard decorations,
// the mobile with its star projector, the alarm clock, the window with two curtains, the light
// behind them, a sunbeam and the window glow, and the wardrobe with its door, hats and pyjamas.
#include "content/play/HouseBuilder.h"
#include "content/play/Rooms.h"
#include "engine/render/Primitives.h"

namespace content::house {

using engine::GameObject;
using engine::Primitives;
using engine::Vector3;
namespace p = palette;

namespace {

// Makes an unlit material, so the colour shows at full strength whatever the room's lighting. An
// alpha below 1 selects transparent blending, as for the sunbeam's 0.18 and the glow's 0.3;
// otherwise the material is opaque.
std::shared_ptr<engine::Material> Glowing(const engine::Color& color, const char* name) {
    auto material = engine::Material::Create(color, name);
    material->lit = false;
    material->blendMode = color.a < 1.f ? engine::BlendMode::Transparent : engine::BlendMode::Opaque;
    return material;
}

// Builds a toy from overlapping spheres, with the body as parent of the head and the head as
// parent of ears and eyes. The position is the body's centre in the bed's space: at y = 1.05 the
// underside is at 0.83, a little inside the bedspread, whose top is at 0.88. The eyes sit at
// negative z, so the toy looks towards the camera.
void Plush(engine::Scene& scene, GameObject& bed, const std::string& name, const engine::Color& fur,
           const Vector3& at) {
    GameObject& plush = Part(scene, name, &bed, Primitives::Sphere(0.22f, 14, 8), fur, at);
    GameObject& head = Part(scene, "Head", &plush, Primitives::Sphere(0.17f, 14, 8), fur, {0.f, 0.3f, 0.f});
    for (int side = -1; side <= 1; side += 2) {
        Part(scene, side < 0 ? "EarLeft" : "EarRight", &head, Primitives::Sphere(0.07f, 8, 6), fur,
             {0.13f * static_cast<float>(side), 0.14f, 0.f});
        Part(scene, side < 0 ? "EyeLeft" : "EyeRight", &head, Primitives::Sphere(0.03f, 6, 4), p::ink,
             {0.06f * static_cast<float>(side), 0.03f, -0.15f});
    }
}

}  // namespace

// Only the bare room goes under shell; the furniture hangs from view. Moving parts get a node of
// their own, or a parent part, that carries what must move with them.
void BuildBedroom(engine::Scene& scene, GameObject& shell, GameObject& view) {
    BuildRoomShell(scene, shell, {p::wood, p::skyWall, p::sky});
    Part(scene, "Rug", &view, Primitives::Cylinder(1.6f, 0.03f, 32), p::pink, {0.6f, 0.02f, -1.6f});

    GameObject& bed = Node(scene, "Bed", &view, {-1.4f, 0.f, 1.3f});
    Block(scene, "Frame", &bed, {2.8f, 0.5f, 1.7f}, p::wood, {0.f, 0.25f, 0.f});
    Block(scene, "Mattress", &bed, {2.7f, 0.3f, 1.6f}, p::white, {0.f, 0.65f, 0.f});
    // It is 1.66 deep on a 1.6 mattress, so it overhangs by 0.03 at either side, and its underside
    // at 0.78 dips below the mattress top at 0.8 to leave no gap.
    Box(scene, "Bedspread", &bed, {2.0f, 0.1f, 1.66f}, p::lilac, {0.3f, 0.83f, 0.f});
    Box(scene, "Pillow", &bed, {0.7f, 0.24f, 1.1f}, p::white, {-1.0f, 0.92f, 0.f});
    GameObject& headboard =
        Box(scene, "Headboard", &bed, {0.2f, 1.5f, 1.7f}, p::darkWood, {-1.5f, 0.75f, 0.f});
    // The stars sit at z = -0.5, 0 and 0.5. Their radius of 0.12 exceeds half the board's
    // thickness, 0.1, so they bulge from both faces.
    for (int i = 0; i < 3; ++i)
        Part(scene, "HeadboardStar" + std::to_string(i), &headboard, Primitives::Sphere(0.12f, 10, 6),
             p::butter, {0.f, 0.6f, -0.5f + 0.5f * static_cast<float>(i)});
    Plush(scene, bed, "PlushBear", p::peach, {0.9f, 1.05f, 0.4f});
    Plush(scene, bed, "PlushBunny", p::pink, {0.5f, 1.05f, -0.45f});

    GameObject& mobile = Node(scene, "Mobile", &view, {-1.2f, kCeilingHeight, 1.2f});
    Part(scene, "String", &mobile, Primitives::Cylinder(0.02f, 0.5f, 6), p::white, {0.f, -0.25f, 0.f});
    GameObject& ring =
        Part(scene, "Ring", &mobile, Primitives::Torus(0.45f, 0.04f, 20, 4), p::butter, {0.f, -0.5f, 0.f});
    const engine::Color shapes[] = {p::sky, p::pink, p::mint, p::butter};
    for (int i = 0; i < 4; ++i) {
        // Each arm is an empty node at the ring's centre, turned by 90 degrees more than the last,
        // so the same offset of 0.45 lands on the ring's radius at four places; arm 2, at 180
        // degrees, puts its shape at x = -0.45. Turning the ring carries all the shapes round.
        GameObject& arm = Node(scene, "Arm" + std::to_string(i), &ring, Vector3(0.f),
                               {0.f, 90.f * static_cast<float>(i), 0.f});
        Part(scene, "Shape", &arm, Primitives::Sphere(0.11f, 10, 6), shapes[i], {0.45f, -0.3f, 0.f});
    }
    // A child of the mobile and not of the ring, so it stays still when the ring turns.
    Part(scene, "StarProjector", &mobile, Primitives::Sphere(0.15f, 14, 8), p::lilac, {0.f, -0.55f, 0.f});

    GameObject& bedside =
        Block(scene, "BedsideTable", &view, {0.7f, 0.7f, 0.6f}, p::coral, {-3.7f, 0.35f, 1.9f});
    // The quarter turn about x stands the clock upright and turns its children's axes too: local
    // -y points to the camera and local -z points up. That is why the face is offset in y, by
    // -0.08, and the bells are raised by -0.2 in z.
    GameObject& clock = Part(scene, "AlarmClock", &bedside, Primitives::Cylinder(0.2f, 0.14f, 16), p::butter,
                             {0.f, 0.57f, 0.f}, {90.f, 0.f, 0.f});
    Part(scene, "Face", &clock, Primitives::Cylinder(0.16f, 0.02f, 16), p::white, {0.f, -0.08f, 0.f});
    for (int side = -1; side <= 1; side += 2)
        Part(scene, side < 0 ? "BellLeft" : "BellRight", &clock, Primitives::Sphere(0.07f, 8, 6), p::coral,
             {0.13f * static_cast<float>(side), 0.f, -0.2f});

    // The window: the light behind it, the curtains, a sunbeam into the room and its glow.
    GameObject& window = Node(scene, "Window", &view, {1.8f, 2.1f, kBackWallZ - 0.06f});
    // The three layers are kept apart in depth: the light at 0.02 lies in front of the glow at
    // 0.04, with the frame and curtains nearer the camera.
    Part(scene, "WindowLight", &window, Primitives::Quad(1.5f, 1.2f),
         Glowing(engine::Color::Hex(0xFFF1B0), "WindowLight"), {0.f, 0.f, 0.02f});
    Box(scene, "FrameTop", &window, {1.8f, 0.14f, 0.1f}, p::white, {0.f, 0.67f, 0.f});
    Box(scene, "FrameBottom", &window, {1.8f, 0.14f, 0.14f}, p::white, {0.f, -0.67f, 0.f});
    Box(scene, "FrameMiddle", &window, {0.1f, 1.3f, 0.08f}, p::white, Vector3(0.f));
    Box(scene, "CurtainLeft", &window, {0.6f, 1.7f, 0.08f}, p::pink, {-0.95f, -0.05f, -0.1f});
    Box(scene, "CurtainRight", &window, {0.6f, 1.7f, 0.08f}, p::pink, {0.95f, -0.05f, -0.1f});
    // The tilt of -30 degrees lowers the end nearer the camera. Half the length is 1.5, so that
    // end drops by 0.75 to y = -1.75 in the window's space, while the other stays near the window
    // at -0.25.
    Part(scene, "Sunbeam", &window, Primitives::Box({1.2f, 0.9f, 3.0f}),
         Glowing(engine::Color::Hex(0xFFE9A0, 0.18f), "Sunbeam"), {-0.3f, -1.0f, -1.5f}, {-30.f, 0.f, 0.f});
    // Larger than the light by 0.4 at the left and right and 0.35 above and below, so it shows as
    // a halo around it.
    Part(scene, "WindowGlow", &window, Primitives::Quad(2.3f, 1.9f),
         Glowing(engine::Color::Hex(0xFFF4C0, 0.3f), "WindowGlow"), {0.f, 0.f, 0.04f});

    GameObject& wardrobe =
        Cabinet(scene, "Wardrobe", &view, {1.4f, 2.5f, 1.0f}, p::wood, {3.7f, 1.25f, 1.8f});
    // Offsets count from the wardrobe's centre, not its floor. The shelf's top is 0.05 + 0.03 =
    // 0.08, the height at which both hats are placed.
    Block(scene, "Shelf", &wardrobe, {1.24f, 0.06f, 0.84f}, p::darkWood, {0.f, 0.05f, 0.f});
    Hat(scene, "SleepingHat0", &wardrobe, p::lilac, {-0.3f, 0.08f, 0.f});
    Hat(scene, "SleepingHat1", &wardrobe, p::sky, {0.3f, 0.08f, 0.f});
    GameObject& pyjamas = Box(scene, "Pyjamas", &wardrobe, {0.6f, 0.6f, 0.2f}, p::sky, {0.f, -0.87f, 0.f});
    // The remainder of i by 2 lifts just the middle spot, giving heights 0, 0.1 and 0.
    for (int i = 0; i < 3; ++i)
        Part(scene, "Spot" + std::to_string(i), &pyjamas, Primitives::Sphere(0.06f, 8, 6), p::white,
             {-0.15f + 0.15f * static_cast<float>(i), 0.1f * static_cast<float>(i % 2), -0.11f});
    // The leaf is shifted by half its width of 1.36, so it reaches from the hinge to x = 0.68 in
    // the wardrobe's space and turns about its left edge. The knob is under the same node, near
    // the free edge, and swings along.
    GameObject& door = Node(scene, "WardrobeDoor", &wardrobe, {-0.68f, 0.f, -0.52f});  // hinged on its left
    Box(scene, "Leaf", &door, {1.36f, 2.35f, 0.06f}, p::peach, {0.68f, 0.f, 0.f});
    Part(scene, "Knob", &door, Primitives::Sphere(0.07f, 10, 6), p::butter, {1.2f, 0.f, -0.06f});
}

}  // namespace content::house
