/*
 * Builds small moving scenery for two rooms out of simple meshes. Each builder makes a node or
 * part under the given parent, then adds one movement component to it, which does the moving from
 * then on. AddAnimators picks the rooms and places the pieces; it does not look for earlier ones,
 * so a second call would add a second set. The sky band also needs its own texture, painted here
 * in memory.
 */
#include "content/props/Animators.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "content/play/HouseBuilder.h"
#include "content/play/RoomBuilder.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "game/interaction/AnimateUV.h"
#include "game/interaction/Arrow.h"
#include "game/interaction/FloatMovement.h"

namespace content::props {

using engine::GameObject;
using engine::Vector3;

namespace {

/// Soft white wisps on a clear background that tile sideways without a seam.
std::shared_ptr<engine::Texture> WispTexture() {
    constexpr int kWidth = 128, kHeight = 32;
    // Every byte starts at 255, so the colour is white even where alpha is 0 and filtering at a
    // wisp's edge brings in no dark fringe; the loop writes alpha alone.
    std::vector<uint8_t> rgba(static_cast<size_t>(kWidth * kHeight * 4), 255);
    struct Puff {
        float x, y, rx, ry;
    };
    const Puff puffs[] = {
        {14, 18, 14, 6}, {40, 12, 18, 5}, {70, 20, 12, 6}, {96, 14, 20, 5}, {118, 19, 10, 5}};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            float alpha = 0.f;
            for (const Puff& p : puffs)
                for (int wrap = -1; wrap <= 1; ++wrap) {  // puffs cross the edge into the next tile
                    // Offsets are measured in puff radii, so alpha is 1 at the centre and 0 at the
                    // rim. For the first puff the pixel (21, 18) has dx 0.5, which gives 0.75,
                    // then 0.525 after the 0.7 factor.
                    const float dx = (static_cast<float>(x) - p.x - static_cast<float>(wrap * kWidth)) / p.rx;
                    const float dy = (static_cast<float>(y) - p.y) / p.ry;
                    alpha = std::max(alpha, 1.f - (dx * dx + dy * dy));
                }
            const float a = std::clamp(alpha, 0.f, 1.f) * 0.7f;
            rgba[static_cast<size_t>((y * kWidth + x) * 4 + 3)] = static_cast<uint8_t>(a * 255.f + 0.5f);
        }
    auto texture = std::make_shared<engine::Texture>(kWidth, kHeight, std::move(rgba));
    texture->name = "SkyWisps";
    texture->wrapMode = engine::TextureWrapMode::Repeat;
    return texture;
}

GameObject* RoomView(engine::Scene& scene, std::string_view room) {
    return house::RoomViewNamed(scene, room);
}

}  // namespace

GameObject& AddFloatingCloud(engine::Scene& scene, GameObject& parent, const Vector3& at, float scale) {
    GameObject& cloud = house::Node(scene, "Cloud", &parent, at);
    cloud.transform().SetLocalScale(Vector3(scale));
    const Vector3 puffs[] = {{-0.45f, 0.f, 0.f}, {0.f, 0.15f, 0.f}, {0.45f, 0.f, 0.f}, {0.1f, -0.1f, -0.1f}};
    const float radii[] = {0.35f, 0.45f, 0.33f, 0.3f};
    for (int i = 0; i < 4; ++i)
        house::Part(scene, "Puff" + std::to_string(i), &cloud, engine::Primitives::Sphere(radii[i], 14, 8),
                    house::palette::white, puffs[i]);
    // The movement sits on the parent node, so the four puffs travel as one cloud.
    auto& floating = cloud.AddComponent<game::FloatMovement>();
    floating.amplitudeX = 0.4f;
    floating.speedX = 0.35f;
    floating.amplitudeY = 0.08f;
    floating.speedY = 0.9f;
    floating.amplitudeRot = 3.f;
    floating.speedRot = 0.7f;
    floating.randomDesviation = 0.2f;
    return cloud;
}

GameObject& AddDriftingSky(engine::Scene& scene, GameObject& parent, const Vector3& at, float width,
                           float height) {
    auto material = engine::Material::Create(engine::Color::White(), "SkyDrift");
    material->mainTexture = WispTexture();
    // A width of 22 gives about 3.67 tiles, more than the one the image holds, which is why the
    // texture has to repeat.
    material->mainTextureScale = {width / 6.f, 1.f};  // one tile every six units
    material->blendMode = engine::BlendMode::Transparent;
    material->lit = false;
    GameObject& sky =
        house::Part(scene, "SkyDrift", &parent, engine::Primitives::Quad(width, height), material, at);
    auto& scroll = sky.AddComponent<game::AnimateUV>();
    // Only u moves; the wisps fade out before the top and bottom rows, and a v rate would roll
    // them across the band's edges.
    scroll.uvAnimationRate = {0.02f, 0.f};
    return sky;
}

GameObject& AddHintArrow(engine::Scene& scene, GameObject& parent, const Vector3& at) {
    GameObject& arrow = house::Node(scene, "HintArrow", &parent, at);
    // Cones and cylinders stand along +Y; a quarter turn about Z lays them along +X.
    house::Part(scene, "Head", &arrow, engine::Primitives::Cone(0.22f, 0.34f, 16), house::palette::coral,
                {0.17f, 0.f, 0.f}, {0.f, 0.f, -90.f});
    house::Part(scene, "Shaft", &arrow, engine::Primitives::Cylinder(0.09f, 0.45f, 12), house::palette::coral,
                {-0.22f, 0.f, 0.f}, {0.f, 0.f, -90.f});
    arrow.AddComponent<game::Arrow>().Amplitude = 0.15f;
    return arrow;
}

// Each room is checked by itself, so one that is missing does not cost the other its scenery.
void AddAnimators(engine::Scene& scene) {
    if (GameObject* front = RoomView(scene, "FrontYard")) {
        AddFloatingCloud(scene, *front, {0.8f, 3.3f, 2.2f}, 1.f);
        AddHintArrow(scene, *front, {3.5f, 1.3f, -0.6f});  // at the front door
    }
    if (GameObject* back = RoomView(scene, "BackYard")) {
        AddFloatingCloud(scene, *back, {0.4f, 3.4f, 2.2f}, 0.8f);
        AddDriftingSky(scene, *back, {0.f, 4.6f, 4.5f}, 22.f, 2.f);  // wider than the view: no edges seen
    }
}

}  // namespace content::props
