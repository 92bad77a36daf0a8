// The small builder the nursery's rooms are made with: named parts of the toy look (rounded
// boxes, spheres, cylinders...) in the house palette, solid blocks with box colliders, and the
// shells of rooms and yards with the walls that keep every dropped thing inside.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace content::house {

// The house palette.
namespace palette {
inline constexpr engine::Color cream = engine::Color::Hex(0xFFF4E0);
inline constexpr engine::Color butter = engine::Color::Hex(0xFFD66B);
inline constexpr engine::Color peach = engine::Color::Hex(0xFFB38A);
inline constexpr engine::Color coral = engine::Color::Hex(0xFF7A6B);
inline constexpr engine::Color pink = engine::Color::Hex(0xFF9ECF);
inline constexpr engine::Color lilac = engine::Color::Hex(0xB79CFF);
inline constexpr engine::Color sky = engine::Color::Hex(0x8FD3FF);
inline constexpr engine::Color mint = engine::Color::Hex(0x8EE6C4);
inline constexpr engine::Color leaf = engine::Color::Hex(0x7CCB6B);
inline constexpr engine::Color wood = engine::Color::Hex(0xC98E5A);
inline constexpr engine::Color darkWood = engine::Color::Hex(0x8A5A3B);
inline constexpr engine::Color ink = engine::Color::Hex(0x3B3551);
inline constexpr engine::Color white = engine::Color::Hex(0xFFFFFF);
// Light walls: the palette's colours at low saturation.
inline constexpr engine::Color creamWall = engine::Color::Hex(0xFFF8EC);
inline constexpr engine::Color skyWall = engine::Color::Hex(0xDDF1FF);
inline constexpr engine::Color mintWall = engine::Color::Hex(0xDDF7EC);
inline constexpr engine::Color pinkWall = engine::Color::Hex(0xFFE6F2);
inline constexpr engine::Color butterWall = engine::Color::Hex(0xFFF1C8);
inline constexpr engine::Color lilacWall = engine::Color::Hex(0xE9E1FF);
inline constexpr engine::Color road = engine::Color::Hex(0x6E6A7E);
inline constexpr engine::Color water = engine::Color::Hex(0x8FD3FF, 0.75f);

/// A palette colour by its name ("cream", "darkWood", "skyWall"...), or none.
const engine::Color* ByName(std::string_view name);
/// The name of a palette colour, or empty when `color` is none of them.
std::string_view NameOf(const engine::Color& color);
}  // namespace palette

// The house plan.
inline constexpr float kRoomSpacing = 9.5f;
inline constexpr float kRoomHalfWidth = 4.75f;
inline constexpr float kCeilingHeight = 3.8f;
inline constexpr float kBackWallZ = 2.5f;
inline constexpr float kFrontZ = -5.5f;  // the open front, just beyond the drag bounds
inline constexpr int kRoomCount = 7;

/// Where room `n` stands along the row.
inline float RoomX(int n) {
    return kRoomSpacing * static_cast<float>(n);
}

/// An empty node at a local position and rotation (Euler degrees).
engine::GameObject& Node(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                         const engine::Vector3& at = engine::Vector3(0.f),
                         const engine::Vector3& euler = engine::Vector3(0.f));

/// A drawn part: `mesh` in `color`, placed locally.
engine::GameObject& Part(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                         std::shared_ptr<engine::Mesh> mesh, const engine::Color& color,
                         const engine::Vector3& at, const engine::Vector3& euler = engine::Vector3(0.f));
/// The material of a part in `color` (see-through when its alpha is below 1).
std::shared_ptr<engine::Material> ColourMaterial(const engine::Color& color, const std::string& name);
/// Draws `mesh` in `color` on an object that exists already.
void Paint(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh, const engine::Color& color);
/// A part with its own material settings (transparent, unlit...).
engine::GameObject& Part(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                         std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                         const engine::Vector3& at, const engine::Vector3& euler = engine::Vector3(0.f));

/// A rounded box of `size` centred at `at`, drawn only.
engine::GameObject& Box(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                        const engine::Vector3& size, const engine::Color& color, const engine::Vector3& at,
                        const engine::Vector3& euler = engine::Vector3(0.f));
/// A rounded box that things rest on and bump into: drawn, with a box collider of its size.
engine::GameObject& Block(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                          const engine::Vector3& size, const engine::Color& color, const engine::Vector3& at,
                          const engine::Vector3& euler = engine::Vector3(0.f));
/// Adds a box collider of `size` (centred at `center`) to `object`.
void AddCollider(engine::GameObject& object, const engine::Vector3& size,
                 const engine::Vector3& center = engine::Vector3(0.f));

struct RoomLook {
    engine::Color floor;
    engine::Color wall;
    engine::Color trim;
};

/// An indoor room's shell under `shell`: floor, back and side walls, a ceiling collider tagged
/// "Roof" with its ceiling, skirting, and an invisible front wall. Everything a dropped object
/// can meet is solid, and the shell stays even when the room is out of view.
void BuildRoomShell(engine::Scene& scene, engine::GameObject& shell, const RoomLook& look);
/// A yard's shell: grass, a fence along the back with an opening of `gateWidth` at its centre
/// (0: none), invisible walls at the back, the front and the sides. `facadeSide` is -1 or +1
/// for the side where the house stands (its wall is drawn there), 0 for none.
void BuildYardShell(engine::Scene& scene, engine::GameObject& shell, float gateWidth, int facadeSide);

}  // namespace content::house
