#include "content/play/HouseBuilder.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace content::house {

using engine::Color;
using engine::GameObject;
using engine::Primitives;
using engine::Scene;
using engine::Vector3;

namespace palette {

namespace {

struct Named {
    std::string_view name;
    const Color* color;
};

constexpr Named kNamed[] = {
    {"cream", &cream},
    {"butter", &butter},
    {"peach", &peach},
    {"coral", &coral},
    {"pink", &pink},
    {"lilac", &lilac},
    {"sky", &sky},
    {"mint", &mint},
    {"leaf", &leaf},
    {"wood", &wood},
    {"darkWood", &darkWood},
    {"ink", &ink},
    {"white", &white},
    {"creamWall", &creamWall},
    {"skyWall", &skyWall},
    {"mintWall", &mintWall},
    {"pinkWall", &pinkWall},
    {"butterWall", &butterWall},
    {"lilacWall", &lilacWall},
    {"road", &road},
    {"water", &water},
};

}  // namespace

const Color* ByName(std::string_view name) {
    for (const Named& n : kNamed)
        if (n.name == name) return n.color;
    return nullptr;
}

std::string_view NameOf(const Color& color) {
    for (const Named& n : kNamed)
        if (*n.color == color) return n.name;
    return {};
}

}  // namespace palette

GameObject& Node(Scene& scene, const std::string& name, GameObject* parent, const Vector3& at,
                 const Vector3& euler) {
    GameObject& g = scene.CreateGameObject(name, parent);
    g.transform().SetLocalPosition(at);
    g.transform().SetLocalEulerAngles(euler);
    return g;
}

GameObject& Part(Scene& scene, const std::string& name, GameObject* parent,
                 std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                 const Vector3& at, const Vector3& euler) {
    GameObject& g = Node(scene, name, parent, at, euler);
    auto& renderer = g.AddComponent<engine::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.SetSharedMaterial(std::move(material));
    return g;
}

std::shared_ptr<engine::Material> ColourMaterial(const Color& color, const std::string& name) {
    auto material = engine::Material::Create(color, name);
    if (color.a < 1.f) material->blendMode = engine::BlendMode::Transparent;
    return material;
}

void Paint(GameObject& object, std::shared_ptr<engine::Mesh> mesh, const Color& color) {
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.SetSharedMaterial(ColourMaterial(color, object.name));
}

GameObject& Part(Scene& scene, const std::string& name, GameObject* parent,
                 std::shared_ptr<engine::Mesh> mesh, const Color& color, const Vector3& at,
                 const Vector3& euler) {
    return Part(scene, name, parent, std::move(mesh), ColourMaterial(color, name), at, euler);
}

GameObject& Box(Scene& scene, const std::string& name, GameObject* parent, const Vector3& size,
                const Color& color, const Vector3& at, const Vector3& euler) {
    const float smallest = std::min({size.x, size.y, size.z});
    return Part(scene, name, parent, Primitives::RoundedBox(size, std::min(0.08f, smallest * 0.3f)), color,
                at, euler);
}

void AddCollider(GameObject& object, const Vector3& size, const Vector3& center) {
    auto& collider = object.AddComponent<engine::BoxCollider>();
    collider.SetSize(size);
    collider.SetCenter(center);
}

GameObject& Block(Scene& scene, const std::string& name, GameObject* parent, const Vector3& size,
                  const Color& color, const Vector3& at, const Vector3& euler) {
    GameObject& g = Box(scene, name, parent, size, color, at, euler);
    AddCollider(g, size);
    return g;
}

GameObject& Cabinet(Scene& scene, const std::string& name, GameObject* parent, const Vector3& size,
                    const Color& color, const Vector3& at, bool openTop, float wall) {
    GameObject& cabinet = Node(scene, name, parent, at);
    const Vector3 half = size * 0.5f;
    const Color inside{color.r * 0.8f, color.g * 0.8f, color.b * 0.8f, 1.f};
    Block(scene, "Back", &cabinet, {size.x, size.y, wall}, inside, {0.f, 0.f, half.z - wall * 0.5f});
    Block(scene, "Bottom", &cabinet, {size.x, wall, size.z}, color, {0.f, -half.y + wall * 0.5f, 0.f});
    Block(scene, "SideLeft", &cabinet, {wall, size.y, size.z}, color, {-half.x + wall * 0.5f, 0.f, 0.f});
    Block(scene, "SideRight", &cabinet, {wall, size.y, size.z}, color, {half.x - wall * 0.5f, 0.f, 0.f});
    if (openTop)
        Block(scene, "Front", &cabinet, {size.x, size.y, wall}, color, {0.f, 0.f, -half.z + wall * 0.5f});
    else
        Block(scene, "Top", &cabinet, {size.x, wall, size.z}, color, {0.f, half.y - wall * 0.5f, 0.f});
    return cabinet;
}

GameObject& InvisibleWall(Scene& scene, const std::string& name, GameObject* parent, const Vector3& size,
                          const Vector3& at) {
    GameObject& g = Node(scene, name, parent, at);
    AddCollider(g, size);
    return g;
}

namespace {

constexpr float kDepth = kBackWallZ + 0.3f - kFrontZ;  // floor from the open front to behind the back wall
constexpr float kFloorZ = (kBackWallZ + 0.3f + kFrontZ) * 0.5f;
constexpr float kWallThickness = 0.25f;
constexpr float kSideX = kRoomHalfWidth - kWallThickness * 0.5f;
// Yards have no ceiling: their invisible walls reach high enough for the wildest toss.
constexpr float kYardWallHeight = 12.f;
// The solid part of the floor, ceiling, back and front walls: this thick, grown outward from the
// faces a toy meets, so that a hard throw cannot pass through in one physics step.
constexpr float kSolid = 1.f;
// Side walls meet the next room's: between the two inner faces there is only this much.
constexpr float kSideSolid = kRoomSpacing - 2.f * (kRoomHalfWidth - kWallThickness);

// A drawn box whose collider is `solid` thick along `axis` (0 x, 1 y, 2 z), grown toward `outward`
// (-1 or +1) from the face opposite; the drawn box keeps its size.
GameObject& Slab(Scene& scene, const std::string& name, GameObject& shell, const Vector3& size,
                 const Color* color, const Vector3& at, int axis, float outward, float solid) {
    GameObject& g = color ? Box(scene, name, &shell, size, *color, at) : Node(scene, name, &shell, at);
    Vector3 collider = size, center(0.f);
    collider[axis] = solid;
    center[axis] = outward * (solid - size[axis]) * 0.5f;
    AddCollider(g, collider, center);
    return g;
}

void BuildFloorAndFront(Scene& scene, GameObject& shell, const Color& floor, float frontHeight) {
    Slab(scene, "Floor", shell, {kRoomSpacing, 0.4f, kDepth}, &floor, {0.f, -0.2f, kFloorZ}, 1, -1.f, kSolid);
    Slab(scene, "FrontWall", shell, {kRoomSpacing, frontHeight, 0.3f}, nullptr,
         {0.f, frontHeight * 0.5f, kFrontZ - 0.15f}, 2, -1.f, kSolid);
}

}  // namespace

void BuildRoomShell(Scene& scene, GameObject& shell, const RoomLook& look) {
    BuildFloorAndFront(scene, shell, look.floor, kCeilingHeight + 0.4f);
    Slab(scene, "BackWall", shell, {kRoomSpacing, kCeilingHeight, 0.3f}, &look.wall,
         {0.f, kCeilingHeight * 0.5f, kBackWallZ + 0.15f}, 2, 1.f, kSolid);
    const float sideDepth = kBackWallZ - kFrontZ;
    const float sideZ = (kBackWallZ + kFrontZ) * 0.5f;
    Slab(scene, "LeftWall", shell, {kWallThickness, kCeilingHeight, sideDepth}, &look.wall,
         {-kSideX, kCeilingHeight * 0.5f, sideZ}, 0, -1.f, kSideSolid);
    Slab(scene, "RightWall", shell, {kWallThickness, kCeilingHeight, sideDepth}, &look.wall,
         {kSideX, kCeilingHeight * 0.5f, sideZ}, 0, 1.f, kSideSolid);
    GameObject& ceiling = Slab(scene, "Ceiling", shell, {kRoomSpacing, 0.25f, kDepth}, &palette::white,
                               {0.f, kCeilingHeight + 0.125f, kFloorZ}, 1, 1.f, kSolid);
    ceiling.tag = "Roof";
    // Skirting and a picture rail in the room's trim colour.
    Box(scene, "Skirting", &shell, {kRoomSpacing - 0.5f, 0.22f, 0.08f}, look.trim,
        {0.f, 0.11f, kBackWallZ - 0.04f});
    Box(scene, "PictureRail", &shell, {kRoomSpacing - 0.5f, 0.12f, 0.06f}, look.trim,
        {0.f, 2.95f, kBackWallZ - 0.03f});
    // The cut edges of the dollhouse, seen from the front.
    for (int side = -1; side <= 1; side += 2)
        Box(scene, side < 0 ? "LeftEdge" : "RightEdge", &shell, {0.32f, kCeilingHeight + 0.3f, 0.32f},
            look.trim, {static_cast<float>(side) * kSideX, (kCeilingHeight + 0.3f) * 0.5f, kFrontZ + 0.16f});
}

void BuildYardShell(Scene& scene, GameObject& shell, float gateWidth, int facadeSide) {
    BuildFloorAndFront(scene, shell, palette::leaf, kYardWallHeight);
    Slab(scene, "BackWall", shell, {kRoomSpacing, kYardWallHeight, 0.3f}, nullptr,
         {0.f, kYardWallHeight * 0.5f, kBackWallZ + 0.15f}, 2, 1.f, kSolid);
    const float sideDepth = kBackWallZ - kFrontZ;
    const float sideZ = (kBackWallZ + kFrontZ) * 0.5f;
    for (int side = -1; side <= 1; side += 2) {
        const std::string name = side < 0 ? "LeftWall" : "RightWall";
        const Vector3 at{static_cast<float>(side) * kSideX, 2.1f, sideZ};
        if (side == facadeSide) {
            // The nursery's outer wall, a little taller than the rooms, with a band under the eaves.
            const float out = static_cast<float>(side) * (kSideSolid - kWallThickness) * 0.5f;
            GameObject& wall = Slab(scene, name, shell, {kWallThickness, 4.2f, sideDepth}, &palette::peach,
                                    at, 0, static_cast<float>(side), kSideSolid);
            Box(scene, "Eaves", &wall, {kWallThickness + 0.12f, 0.3f, sideDepth}, palette::coral,
                {0.f, 2.05f, 0.f});
            AddCollider(wall, {kSideSolid, kYardWallHeight - 4.2f, sideDepth},
                        {out, (kYardWallHeight - 4.2f) * 0.5f + 2.1f, 0.f});
        } else {
            Slab(scene, name, shell, {kWallThickness, kYardWallHeight, sideDepth}, nullptr,
                 {at.x, kYardWallHeight * 0.5f, at.z}, 0, static_cast<float>(side), kSideSolid);
        }
    }
    // A white picket fence along the back, open at the gate.
    GameObject& fence = Node(scene, "Fence", &shell, {0.f, 0.f, kBackWallZ - 0.1f});
    const float half = kRoomHalfWidth - 0.2f;
    int post = 0;
    for (float x = -half; x <= half + 1e-3f; x += 0.55f) {
        if (gateWidth > 0.f && std::abs(x) < gateWidth * 0.5f) continue;
        Box(scene, "Post" + std::to_string(post++), &fence, {0.2f, 1.0f, 0.1f}, palette::white,
            {x, 0.5f, 0.f});
    }
    const float railHalf = gateWidth > 0.f ? (half - gateWidth * 0.5f) * 0.5f : half;
    for (int rail = 0; rail < 2; ++rail) {
        const float y = rail == 0 ? 0.35f : 0.75f;
        if (gateWidth > 0.f) {
            const float centre = gateWidth * 0.5f + railHalf;
            Box(scene, "RailLeft" + std::to_string(rail), &fence, {railHalf * 2.f, 0.1f, 0.06f},
                palette::white, {-centre, y, 0.07f});
            Box(scene, "RailRight" + std::to_string(rail), &fence, {railHalf * 2.f, 0.1f, 0.06f},
                palette::white, {centre, y, 0.07f});
        } else {
            Box(scene, "Rail" + std::to_string(rail), &fence, {half * 2.f, 0.1f, 0.06f}, palette::white,
                {0.f, y, 0.07f});
        }
    }
}

GameObject& Bin(Scene& scene, GameObject* parent, const Vector3& at) {
    GameObject& bin = Part(scene, "Bin", parent, Primitives::Cylinder(0.34f, 0.8f), palette::mint,
                           at + Vector3(0.f, 0.4f, 0.f));
    AddCollider(bin, {0.68f, 0.8f, 0.68f});
    Part(scene, "Lid", &bin, Primitives::Cylinder(0.38f, 0.1f), palette::leaf, {0.f, 0.44f, 0.f});
    Part(scene, "Handle", &bin, Primitives::Torus(0.12f, 0.04f), palette::leaf, {0.f, 0.52f, 0.f},
         {90.f, 0.f, 0.f});
    return bin;
}

GameObject& Chair(Scene& scene, const std::string& name, GameObject* parent, const Color& color,
                  const Vector3& at, float yaw) {
    GameObject& chair = Node(scene, name, parent, at, {0.f, yaw, 0.f});
    Block(scene, "Seat", &chair, {0.7f, 0.14f, 0.7f}, color, {0.f, 0.6f, 0.f});
    Box(scene, "Back", &chair, {0.7f, 0.7f, 0.12f}, color, {0.f, 1.0f, 0.3f});
    int leg = 0;
    for (float x : {-0.27f, 0.27f})
        for (float z : {-0.27f, 0.27f})
            Box(scene, "Leg" + std::to_string(leg++), &chair, {0.12f, 0.55f, 0.12f}, palette::darkWood,
                {x, 0.27f, z});
    return chair;
}

GameObject& Flower(Scene& scene, const std::string& name, GameObject* parent, const Color& petals,
                   const Vector3& at) {
    GameObject& flower = Node(scene, name, parent, at);
    Part(scene, "Stem", &flower, Primitives::Cylinder(0.06f, 0.6f), palette::leaf, {0.f, 0.3f, 0.f});
    Part(scene, "Leaf", &flower, Primitives::Sphere(0.12f, 10, 6), palette::leaf, {0.1f, 0.25f, 0.f});
    Part(scene, "Petals", &flower, Primitives::Torus(0.16f, 0.1f, 12, 8), petals, {0.f, 0.68f, 0.f},
         {-90.f, 0.f, 0.f});
    Part(scene, "Heart", &flower, Primitives::Sphere(0.13f, 12, 8), palette::butter, {0.f, 0.68f, -0.04f});
    return flower;
}

GameObject& Ball(Scene& scene, const std::string& name, GameObject* parent, const Color& color, float radius,
                 const Vector3& at) {
    GameObject& ball = Part(scene, name, parent, Primitives::Sphere(radius, 18, 10), color, at);
    Part(scene, "Stripe", &ball, Primitives::Torus(radius * 0.98f, radius * 0.12f, 20, 6), palette::white,
         Vector3(0.f), {90.f, 0.f, 20.f});
    return ball;
}

GameObject& Hat(Scene& scene, const std::string& name, GameObject* parent, const Color& color,
                const Vector3& at) {
    GameObject& hat =
        Part(scene, name, parent, Primitives::Cone(0.24f, 0.5f), color, at + Vector3(0.f, 0.25f, 0.f));
    Part(scene, "Pompom", &hat, Primitives::Sphere(0.09f, 10, 6), palette::white, {0.f, 0.27f, 0.f});
    Part(scene, "Band", &hat, Primitives::Torus(0.23f, 0.05f, 16, 6), palette::white, {0.f, -0.22f, 0.f});
    return hat;
}

GameObject& Tree(Scene& scene, const std::string& name, GameObject* parent, const Vector3& at, float height) {
    GameObject& tree = Node(scene, name, parent, at);
    GameObject& trunk = Part(scene, "Trunk", &tree, Primitives::Cylinder(0.25f, height * 0.6f), palette::wood,
                             {0.f, height * 0.3f, 0.f});
    AddCollider(trunk, {0.5f, height * 0.6f, 0.5f});
    Part(scene, "Crown", &tree, Primitives::Sphere(height * 0.28f, 16, 10), palette::leaf,
         {0.f, height * 0.72f, 0.f});
    Part(scene, "CrownLeft", &tree, Primitives::Sphere(height * 0.2f, 14, 8), palette::leaf,
         {-height * 0.22f, height * 0.6f, -0.1f});
    Part(scene, "CrownRight", &tree, Primitives::Sphere(height * 0.2f, 14, 8), palette::leaf,
         {height * 0.22f, height * 0.62f, -0.05f});
    return tree;
}

}  // namespace content::house
