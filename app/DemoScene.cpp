/*
 * Builds the demo scene in code: a lit world of toys seen by one camera, and a canvas with a
 * button that counts its taps. Register hands the builder to the scene manager under the scene's
 * name, and loading that name, as App::StartDemo does next, is what asks for the scene. The two
 * halves do not look up each other's objects. Small helpers create the repeated pieces and return
 * references, so that the builders can add what is special to an object.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "app/DemoHopper.h"
#include "app/DemoSpinner.h"
#include "engine/core/Context.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/TouchCollider.h"
#include "engine/input/TouchRaycaster.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {

using namespace engine;

namespace {

// The name serves both the object and its material. The position is relative to `parent`, which
// may be null, as it is for the ground.
GameObject& Toy(Scene& scene, const char* name, std::shared_ptr<Mesh> mesh, const Color& color,
                const Vector3& position, GameObject* parent) {
    GameObject& g = scene.CreateGameObject(name, parent);
    g.transform().SetLocalPosition(position);
    auto& renderer = g.AddComponent<MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.SetSharedMaterial(Material::Create(color, name));
    return g;
}

// A five-petalled flower on a clear background.
std::shared_ptr<Sprite> FlowerSprite() {
    // Pixels that neither test below matches keep the clear colour the texture starts with, which
    // gives the flower its outline.
    constexpr int kSide = 64;
    auto texture = Texture::Create(kSide, kSide, Color::Clear());
    texture->name = "flower";
    const Color petal = Color::Hex(0xFF9EC4), heart = Color::Hex(0xFFD54F);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Maps pixel centres to the range -1 to 1, so the shape does not depend on the side
            // length: with 64 pixels, x = 0 gives -0.984 and x = 63 gives 0.984.
            const float dx = (static_cast<float>(x) + 0.5f) / kSide * 2.f - 1.f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSide * 2.f - 1.f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Subtracting a quarter turn makes the angle zero straight up. The result may fall
            // below -pi, which does no harm because it is used in a cosine alone.
            const float a = std::atan2(dy, dx) - math::kPi / 2.f;
            // The edge swings between 0.38 in the gaps and 0.98 at the tips. The low end stays
            // above the heart's 0.3, so petal colour surrounds the heart, and the high end stays
            // below 1, so no tip is cut off by the texture's border.
            const float edge = 0.68f + 0.3f * std::cos(5.f * a);  // five petals, the first upward
            if (r <= 0.3f)
                texture->SetPixel(x, y, heart);
            else if (r <= edge)
                texture->SetPixel(x, y, petal);
        }
    auto sprite = Sprite::Create(texture, 64.f);
    sprite->name = "flower";
    return sprite;
}

// One point is passed for both anchors, so the size given here is the element's own. The button's
// label, which spans its parent, sets up its RectTransform by hand instead.
RectTransform& Rect(GameObject& g, const Vector2& anchor, const Vector2& pivot, const Vector2& position,
                    const Vector2& size) {
    auto& rt = g.AddComponent<RectTransform>();
    rt.SetAnchors(anchor, anchor);
    rt.pivot = pivot;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
}

Text& Label(GameObject& g, const std::string& text, float size, const Color& color) {
    auto& t = g.AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.alignment = TextAnchor::MiddleCenter;
    return t;
}

// Objects are made from the camera outwards to the lights, the toys and the flower. The toys that
// share a parent sit under "Toys", which is left at its starting place, so their local positions
// can be read as world positions.
void BuildWorld(Scene& scene) {
    GameObject& camera = scene.CreateGameObject("Camera");
    camera.tag = Camera::kMainCameraTag;
    camera.transform().SetPosition({0.f, 3.f, -8.f});
    // Looks along target minus camera position, here (0, -2.4, 8). The camera's position is
    // repeated in this line, so moving the camera means changing both places.
    camera.transform().SetRotation(math::LookRotation(Vector3(0.f, 0.6f, 0.f) - Vector3(0.f, 3.f, -8.f)));
    auto& cam = camera.AddComponent<Camera>();
    cam.fieldOfView = 50.f;
    cam.backgroundColor = Color::Hex(0xBDE6FF);
    camera.AddComponent<TouchRaycaster>();

    GameObject& sun = scene.CreateGameObject("Sun");
    sun.transform().SetEulerAngles({50.f, -30.f, 0.f});
    auto& sunLight = sun.AddComponent<Light>();
    sunLight.color = Color::Hex(0xFFF1DC);
    sunLight.intensity = 1.f;
    GameObject& lamp = scene.CreateGameObject("Lamp");
    lamp.transform().SetPosition({2.5f, 2.5f, -1.f});
    auto& lampLight = lamp.AddComponent<Light>();
    lampLight.type = LightType::Point;
    lampLight.color = Color::Hex(0xFFC9E0);
    lampLight.intensity = 0.35f;
    lampLight.range = 7.f;
    // Ambient light is a setting of the renderer, not an object in the scene. Where the context
    // has no renderer it is skipped and the rest is built as usual.
    if (auto* renderer = scene.context().Get<Renderer>()) {
        renderer->settings().ambientLight = Color::Hex(0xC8D4F0);
        renderer->settings().ambientIntensity = 0.55f;
    }

    // The ground lies at height 0, and toys are placed at half their height to rest on it: 0.5 for
    // the box of side 1, 0.7 for the capsule of 1.4.
    Toy(scene, "Ground", Primitives::Plane(40.f, 40.f), Color::Hex(0xB5E3A1), {0.f, 0.f, 0.f}, nullptr);
    GameObject& toys = scene.CreateGameObject("Toys");
    Toy(scene, "Box", Primitives::RoundedBox(Vector3(1.f), 0.18f), Color::Hex(0xF8A5C2), {-2.6f, 0.5f, 0.f},
        &toys)
        .transform()
        .SetLocalEulerAngles({0.f, 25.f, 0.f});
    GameObject& ball =
        Toy(scene, "Ball", Primitives::Sphere(0.5f), Color::Hex(0xFFE08A), {0.f, 0.5f, 0.f}, &toys);
    // The hopper needs this touch area to be hit, and the raycaster on the camera to find it. Its
    // resting place is read in DemoHopper::Start, so the position given above is where it lands.
    ball.AddComponent<TouchCollider>().size = {1.f, 1.f};
    ball.AddComponent<DemoHopper>();
    GameObject& ring =
        Toy(scene, "Ring", Primitives::Torus(0.5f, 0.17f), Color::Hex(0x9AD0F5), {2.6f, 0.75f, 0.f}, &toys);
    // Tips the ring by a quarter turn before it spins; the spinner adds its turns to this rotation
    // and does not replace it.
    ring.transform().SetLocalEulerAngles({90.f, 0.f, 0.f});
    ring.AddComponent<DemoSpinner>();
    Toy(scene, "Cone", Primitives::Cone(0.45f, 1.f), Color::Hex(0xC3B1E1), {-1.3f, 0.5f, 2.2f}, &toys);
    Toy(scene, "Capsule", Primitives::Capsule(0.3f, 1.4f), Color::Hex(0xFFB38A), {1.4f, 0.7f, 2.2f}, &toys);

    GameObject& flower = scene.CreateGameObject("Flower");
    flower.transform().SetPosition({0.f, 2.4f, 1.5f});
    flower.AddComponent<SpriteRenderer>().sprite = FlowerSprite();
    flower.AddComponent<DemoSpinner>().degreesPerSecond = 60.f;
}

void BuildInterface(Scene& scene) {
    GameObject& root = scene.CreateGameObject("Canvas");
    root.AddComponent<RectTransform>();
    auto& canvas = root.AddComponent<Canvas>();
    canvas.scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {1280.f, 720.f};
    canvas.matchWidthOrHeight = 0.5f;

    // The contents fit the panel's height of 220: the title runs from 16 to 60 below the top and
    // the counter from 70 to 106, while the button reaches 98 above the bottom, which is 122 below
    // the top.
    GameObject& panel = scene.CreateGameObject("Panel", &root);
    Rect(panel, {0.f, 1.f}, {0.f, 1.f}, {24.f, -24.f}, {380.f, 220.f});
    panel.AddComponent<Image>().color = Color::Hex(0xFFFFFF, 0.85f);

    GameObject& title = scene.CreateGameObject("Title", &panel);
    Rect(title, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -16.f}, {340.f, 44.f});
    Label(title, "<color=#ff7aa2>Snug</color><color=#5bb4f0>row</color> demo", 34.f, Color::Hex(0x4A4A68));

    GameObject& counter = scene.CreateGameObject("Counter", &panel);
    Rect(counter, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -70.f}, {340.f, 36.f});
    // This starting text and the one set by the listener below share their wording; change them
    // together.
    Text& counterText = Label(counter, "Button taps: 0", 24.f, Color::Hex(0x4A4A68));

    GameObject& button = scene.CreateGameObject("Button", &panel);
    Rect(button, {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 22.f}, {220.f, 76.f});
    button.AddComponent<Image>().color = Color::Hex(0x7CC8A0);
    auto& b = button.AddComponent<Button>();
    GameObject& label = scene.CreateGameObject("Label", &button);
    // Anchored from corner to corner with no extra size, so the text area follows the button's.
    auto& lr = label.AddComponent<RectTransform>();
    lr.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    lr.sizeDelta = {0.f, 0.f};
    Label(label, "Tap me", 30.f, Color::White());

    // The listener outlives this function, so it captures handles by value and tests both before
    // use; if either is empty, a click changes nothing. The number comes from the button's own
    // count, so the text cannot drift from it.
    Ref<Text> shown(&counterText);
    Ref<Button> pressed(&b);
    b.onClick.AddListener([shown, pressed] {
        if (shown && pressed) shown->text = "Button taps: " + std::to_string(pressed->clickCount());
    });
}

}  // namespace

void DemoScene::Register(SceneManager& scenes) {
    scenes.Register(kName, &DemoScene::Build);
}

void DemoScene::Build(Scene& scene) {
    BuildWorld(scene);
    BuildInterface(scene);
}

}  // namespace app
