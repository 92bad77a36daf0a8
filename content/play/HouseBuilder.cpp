/*
 * Builds the shells of a dollhouse row, rooms and yards, out of simple parts in a scene. The
 * helpers stack up: a placed node gains a mesh and a material, a box picks its own rounding, and a
 * block adds a collider. Both shell builders rely on Slab, which lets a collider be thicker than
 * the wall that is seen while the face toys meet stays in place. No state is kept between calls;
 * new objects hang under the shell or parent given. The palette lookups translate between colours
 * and the names used in text.
 */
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

// The colours are namespace constants that live as long as the program, so a pointer from ByName
// stays good and needs no owner.
struct Named {
    std::string_view name;
    const Color* color;
};

// A new palette colour needs a row here before ByName and NameOf can find it.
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

// Searches in table order, so of two equal colours the earlier name would be returned. The view
// points at a string literal, not at a temporary.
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

// Alpha picks the blend mode: water, at 0.75, becomes Transparent, while a colour with alpha 1
// keeps the mode the new material came with.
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
    // The rounding is 0.3 of the thinnest side and at most 0.08, so the curves of two opposite
    // edges cannot meet. A rail 0.06 thick gets 0.018; a wall 0.3 thick would get 0.09 and is held
    // at 0.08.
    const float smallest = std::min({size.x, size.y, size.z});
    return Part(scene, name, parent, Primitives::RoundedBox(size, std::min(0.08f, smallest * 0.3f)), color,
                at, euler);
}

void AddCollider(GameObject& object, const Vector3& size, const Vector3& center) {
    auto& collider = object.AddComponent<engine::BoxCollider>();
    collider.SetSize(size);
    collider.SetCenter(center);
}

// Mesh and collider sit on one object, so `at` and `euler` place both together.
GameObject& Block(Scene& scene, const std::string& name, GameObject* parent, const Vector3& size,
                  const Color& color, const Vector3& at, const Vector3& euler) {
    GameObject& g = Box(scene, name, parent, size, color, at, euler);
    AddCollider(g, size);
    return g;
}

namespace {

// From -5.5 to 2.8 this makes 8.3, with the centre at z -1.35.
constexpr float kDepth = kBackWallZ + 0.3f - kFrontZ;  // floor from the open front to behind the back wall
constexpr float kFloorZ = (kBackWallZ + 0.3f + kFrontZ) * 0.5f;
constexpr float kWallThickness = 0.25f;
// Centre of a side wall: 4.75 - 0.125 = 4.625. Its inner face is then at 4.5 and its outer face on
// the border with the next room.
constexpr float kSideX = kRoomHalfWidth - kWallThickness * 0.5f;
// Yards have no ceiling: their invisible walls reach high enough for the wildest toss.
constexpr float kYardWallHeight = 12.f;
// The solid part of the ceiling, back and front walls: this thick, grown outward from the
// faces a toy meets, so that a hard throw cannot pass through in one physics step.
constexpr float kSolid = 1.f;
// Side walls meet the next room's: between the two inner faces there is only this much.
constexpr float kSideSolid = kRoomSpacing - 2.f * (kRoomHalfWidth - kWallThickness);

// A drawn box whose collider is `solid` thick along `axis` (0 x, 1 y, 2 z), grown toward `outward`
// (-1 or +1) from the face opposite; the drawn box keeps its size.
GameObject& Slab(Scene& scene, const std::string& name, GameObject& shell, const Vector3& size,
                 const Color* color, const Vector3& at, int axis, float outward, float solid) {
    // Without a colour the slab is a bare node that carries just the collider, which is how the
    // invisible walls are made.
    GameObject& g = color ? Box(scene, name, &shell, size, *color, at) : Node(scene, name, &shell, at);
    Vector3 collider = size, center(0.f);
    collider[axis] = solid;
    // Half the extra thickness, so the inner faces of collider and drawn box stay together. The
    // back wall is 0.3 thick, 1 when solid, and gets an offset of 0.35: centred at z 2.65 it
    // covers 2.5 to 3.5, and toys stop at 2.5 as drawn.
    center[axis] = outward * (solid - size[axis]) * 0.5f;
    AddCollider(g, collider, center);
    return g;
}

void BuildFloorAndFront(Scene& scene, GameObject& shell, const Color& floor, float frontHeight) {
    // The floor stays as drawn: the children stand on it from the introduction on.
    Block(scene, "Floor", &shell, {kRoomSpacing, 0.4f, kDepth}, floor, {0.f, -0.2f, kFloorZ});
    // The inner face is at z -5.5 and the collider reaches back to -6.5. Leaving it undrawn keeps
    // the view into the room open.
    Slab(scene, "FrontWall", shell, {kRoomSpacing, frontHeight, 0.3f}, nullptr,
         {0.f, frontHeight * 0.5f, kFrontZ - 0.15f}, 2, -1.f, kSolid);
}

}  // namespace

void BuildRoomShell(Scene& scene, GameObject& shell, const RoomLook& look) {
    // The front wall ends 0.4 above the underside of the ceiling, so no slit is left where the two
    // colliders meet.
    BuildFloorAndFront(scene, shell, look.floor, kCeilingHeight + 0.4f);
    Slab(scene, "BackWall", shell, {kRoomSpacing, kCeilingHeight, 0.3f}, &look.wall,
         {0.f, kCeilingHeight * 0.5f, kBackWallZ + 0.15f}, 2, 1.f, kSolid);
    const float sideDepth = kBackWallZ - kFrontZ;
    const float sideZ = (kBackWallZ + kFrontZ) * 0.5f;
    // The solid part is 0.5 here, all there is between two rooms. The right wall covers x 4.5 to
    // 5, the same stretch as the left wall of the room 9.5 further on; a thicker one would stick
    // out into the neighbour.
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
    // A `facadeSide` of 0 equals neither -1 nor +1, so both sides then get the invisible wall.
    for (int side = -1; side <= 1; side += 2) {
        const std::string name = side < 0 ? "LeftWall" : "RightWall";
        // The height 2.1 is half of the facade's 4.2, which stands it on y 0. The invisible wall
        // takes x and z from here and sets its own height.
        const Vector3 at{static_cast<float>(side) * kSideX, 2.1f, sideZ};
        if (side == facadeSide) {
            // The nursery's outer wall, a little taller than the rooms, with a band under the eaves.
            const float out = static_cast<float>(side) * (kSideSolid - kWallThickness) * 0.5f;
            GameObject& wall = Slab(scene, name, shell, {kWallThickness, 4.2f, sideDepth}, &palette::peach,
                                    at, 0, static_cast<float>(side), kSideSolid);
            // A child of the wall, so 2.05 counts from the wall's centre: the band lies around y
            // 4.15 and covers the top edge at 4.2.
            Box(scene, "Eaves", &wall, {kWallThickness + 0.12f, 0.3f, sideDepth}, palette::coral,
                {0.f, 2.05f, 0.f});
            // A second collider closes the space above the facade. It is 7.8 high and centred 6
            // above the wall's centre, so it covers y 4.2 to 12. `out` repeats the offset Slab
            // gave the lower one, which keeps the inner faces in line.
            AddCollider(wall, {kSideSolid, kYardWallHeight - 4.2f, sideDepth},
                        {out, (kYardWallHeight - 4.2f) * 0.5f + 2.1f, 0.f});
        } else {
            Slab(scene, name, shell, {kWallThickness, kYardWallHeight, sideDepth}, nullptr,
                 {at.x, kYardWallHeight * 0.5f, at.z}, 0, static_cast<float>(side), kSideSolid);
        }
    }
    // A white picket fence along the back, open at the gate.
    GameObject& fence = Node(scene, "Fence", &shell, {0.f, 0.f, kBackWallZ - 0.1f});
    // The fence is drawn only. The invisible back wall runs on behind the gate too, so a toy
    // cannot leave through the opening.
    const float half = kRoomHalfWidth - 0.2f;
    int post = 0;
    for (float x = -half; x <= half + 1e-3f; x += 0.55f) {
        // `post` goes up only when a post is drawn, so the names run on across the gate without a
        // gap.
        if (gateWidth > 0.f && std::abs(x) < gateWidth * 0.5f) continue;
        Box(scene, "Post" + std::to_string(post++), &fence, {0.2f, 1.0f, 0.1f}, palette::white,
            {x, 0.5f, 0.f});
    }
    // Half the length of one rail beside the gate. For a gate of 2 it is (4.55 - 1) / 2 = 1.775;
    // centred at 2.775, the rail runs from 1 to 4.55.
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

}  // namespace content::house
