// The play scene until the nursery is built: the camera in front of room 0, the key light and
// a floor, so that the title has something to blur behind it.
#include "content/CameraBlurRegistration.h"
#include "content/Scenes.h"
#include "engine/core/Context.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBlur.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"

namespace content {

void BuildPlayScene(engine::Scene& scene) {
    using engine::Color;
    engine::GameObject& camera = scene.CreateGameObject("Main Camera");
    camera.tag = engine::Camera::kMainCameraTag;
    // From 2.2 high and 9.7 back, a downward tilt of 6 degrees meets z = 0 about 1.2 above the
    // floor, near the middle of the door's height.
    camera.transform().SetPosition({0.f, 2.2f, -9.7f});
    camera.transform().SetEulerAngles({6.f, 0.f, 0.f});
    auto& cam = camera.AddComponent<engine::Camera>();
    cam.fieldOfView = 40.f;
    cam.backgroundColor = Color::Hex(0x8FD3FF);
    auto& blur = camera.AddComponent<engine::CameraBlur>();
    // Starts off, so the room is drawn sharp until something switches the blur on.
    blur.SetEnabled(false);
    camera.AddComponent<CameraBlurRegistration>();

    engine::GameObject& sun = scene.CreateGameObject("KeyLight");
    sun.transform().SetEulerAngles({45.f, 35.f, 0.f});  // warm, from the upper left
    auto& light = sun.AddComponent<engine::Light>();
    light.color = Color::Hex(0xFFF1DC);
    // Ambient light belongs to the renderer, not the scene. Without a renderer in the context this
    // is skipped and the rest is still built.
    if (auto* renderer = scene.context().Get<engine::Renderer>()) {
        renderer->settings().ambientLight = Color::Hex(0xFFF4E0);
        renderer->settings().ambientIntensity = 0.5f;
    }

    engine::GameObject& room = scene.CreateGameObject("Room0");
    // Positions are relative to the room and mark each box's centre, so a box stands on the floor
    // when its y is half its height.
    auto addPart = [&](const char* name, std::shared_ptr<engine::Mesh> mesh, const Color& color,
                       const engine::Vector3& at) {
        engine::GameObject& g = scene.CreateGameObject(name, &room);
        g.transform().SetLocalPosition(at);
        auto& r = g.AddComponent<engine::MeshRenderer>();
        r.mesh = std::move(mesh);
        r.SetSharedMaterial(engine::Material::Create(color, name));
    };
    // 0.4 thick and centred at -0.2, so its top is the floor at zero.
    addPart("Grass", engine::Primitives::RoundedBox({10.f, 0.4f, 8.f}, 0.15f), Color::Hex(0x7CCB6B),
            {0.f, -0.2f, -1.f});
    // Its top lies at 0.02, just above the grass; level surfaces would flicker against each other.
    addPart("Path", engine::Primitives::RoundedBox({2.f, 0.42f, 4.f}, 0.15f), Color::Hex(0xFFD66B),
            {0.f, -0.19f, -3.f});
    addPart("Wall", engine::Primitives::RoundedBox({9.f, 3.8f, 0.3f}, 0.12f), Color::Hex(0xFFF4E0),
            {0.f, 1.9f, 2.5f});
    // Reaches from z 2.2 to 2.4 while the wall begins at 2.35, so it stands out towards the camera
    // without a gap behind.
    addPart("Door", engine::Primitives::RoundedBox({1.4f, 2.4f, 0.2f}, 0.1f), Color::Hex(0xC98E5A),
            {0.f, 1.2f, 2.3f});
}

}  // namespace content
