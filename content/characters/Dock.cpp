/*
 * Builds the dock once as a tree of objects under the main camera, so that it moves with the view.
 * It collects the scene's children by enum value first, then creates an inactive root and hangs
 * tray, buttons, handle and drop zone on one drawer, so that shifting the drawer carries them all.
 * Links run both ways: the dock holds its slider, buttons, children and detector box, while the
 * slider, buttons and detectors hold the dock. The children must already be in the scene, because
 * they are looked up here a single time.
 */
#include "content/characters/Dock.h"

#include <string>

#include "content/play/HouseBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/TouchCollider.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Primitives.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterName.h"
#include "game/characters/CharacterSelectionButton.h"
#include "game/characters/CharacterSelectionButtonTouchDetector.h"
#include "game/characters/CharacterSelectionDetector.h"
#include "game/characters/CharacterSelectionDock.h"
#include "game/characters/CharacterSelectionDockSlider.h"

namespace content::characters {

using engine::Color;
using engine::GameObject;
using engine::Primitives;
using engine::Scene;
using engine::Vector3;
using game::CharacterName;
namespace p = house::palette;

namespace {

/// Drawn above the room by the on-top camera, like a held thing.
constexpr int kOnTopLayer = 31;
// Layer of the drop zone, which has a collider but no mesh, so nothing of it is drawn.
constexpr int kReceiverLayer = 13;
/// The buttons' resting height over the drawer's edge.
constexpr float kButtonRestY = -0.42f;
// The touch square takes its side from this, 2 * 0.3 = 0.6, so picture and touch area change
// together.
constexpr float kButtonRadius = 0.3f;

// The row's position picks the dock's fields and the enum value picks the child, so the two orders
// may differ. The child's text serves the error message alone.
struct Badge {
    const char* button;
    const char* child;
    CharacterName name;
    Color shirt, skin, hair;
};

// In the order the buttons are created, which is the order the dock offers them.
const Badge kBadges[] = {
    {"NeilButton", "Neil", CharacterName::NEIL, p::sky, Color::Hex(0xFFD9BE), Color::Hex(0xD9573B)},
    {"MiaButton", "Mia", CharacterName::MIA, p::pink, Color::Hex(0xF6CBA6), Color::Hex(0xF2C94C)},
    {"GusButton", "Gus", CharacterName::GUS, p::leaf, Color::Hex(0xC68A5E), Color::Hex(0x2E2A33)},
    {"CocoButton", "Coco", CharacterName::COCO, p::coral, Color::Hex(0x8D5A3B), Color::Hex(0x3B2A24)},
    {"MattButton", "Matt", CharacterName::MATT, p::butter, Color::Hex(0xE9B48C), Color::Hex(0x7A4E2D)},
};

// Every mesh of the dock comes through here; one made with house::Part alone would keep the
// builder's layer instead of the on-top one.
GameObject& Drawn(Scene& scene, const std::string& name, GameObject* parent,
                  std::shared_ptr<engine::Mesh> mesh, const Color& color, const Vector3& at,
                  const Vector3& euler = Vector3(0.f)) {
    GameObject& part = house::Part(scene, name, parent, std::move(mesh), color, at, euler);
    part.SetLayer(kOnTopLayer);
    return part;
}

// Walks the object and its descendants depth first and files each character under its enum value.
// The first one met keeps the slot, so a duplicate changes nothing, and a value outside 0 to 4 is
// passed over.
void Collect(GameObject& g, game::Character* (&found)[5]) {
    if (auto* c = g.GetComponent<game::Character>()) {
        const int i = static_cast<int>(c->CharacterName);
        if (i >= 0 && i < 5 && !found[i]) found[i] = c;
    }
    for (int i = 0; i < g.transform().childCount(); ++i)
        Collect(g.transform().GetChild(i)->gameObject(), found);
}

// A round picture of the child: a disc in the shirt's colour, the face with hair and two dots of
// eyes, all facing the camera.
void BuildBadge(Scene& scene, GameObject& view, const Badge& b) {
    // Cylinder and torus have their axis along y; the quarter turn about x points it along z, so
    // the round side faces the camera. Lower z is nearer to the camera.
    Drawn(scene, "Disc", &view, Primitives::Cylinder(kButtonRadius, 0.06f, 24), b.shirt, Vector3(0.f),
          {-90.f, 0.f, 0.f});
    Drawn(scene, "Rim", &view, Primitives::Torus(kButtonRadius, 0.035f, 24, 6), p::white, Vector3(0.f),
          {-90.f, 0.f, 0.f});
    GameObject& face =
        Drawn(scene, "Face", &view, Primitives::Sphere(0.17f, 16, 10), b.skin, {0.f, -0.02f, -0.06f});
    face.transform().SetLocalScale({1.f, 1.f, 0.6f});
    // The hair's front lies at z -0.04 - 0.18 * 0.6 = -0.148 and the face's at -0.06 - 0.17 * 0.6
    // = -0.162, so the face shows through low down and the hair covers it from about y 0.07 up.
    GameObject& hair =
        Drawn(scene, "Hair", &view, Primitives::Sphere(0.18f, 16, 10), b.hair, {0.f, 0.07f, -0.04f});
    hair.transform().SetLocalScale({1.05f, 0.7f, 0.6f});
    for (int side = -1; side <= 1; side += 2)
        Drawn(scene, side < 0 ? "EyeLeft" : "EyeRight", &view, Primitives::Sphere(0.025f, 8, 6), p::ink,
              {0.06f * static_cast<float>(side), -0.02f, -0.16f});
    Drawn(scene, "Smile", &view, Primitives::Torus(0.04f, 0.01f, 10, 4), p::ink, {0.f, -0.09f, -0.16f},
          {-90.f, 0.f, 0.f});
}

}  // namespace

void BuildDock(Scene& scene) {
    GameObject* cameraObject = scene.Find("CameraRig/Main Camera");
    // The whole tree hangs on the camera, so without it the function stops before it creates
    // anything.
    if (!cameraObject) {
        engine::Log::Error("Dock: the play scene has no CameraRig/Main Camera; the dock is not built");
        return;
    }
    // The slots must start as null: Collect reads null as free, and the button loop below reads it
    // as a missing child.
    game::Character* children[5] = {};
    for (int i = 0; i < scene.rootCount(); ++i) Collect(*scene.GetRoot(i), children);

    GameObject& root = scene.CreateGameObject("CharacterSelectionDock", cameraObject);
    root.SetActive(false);  // every reference set before anything wakes
    auto& dock = root.AddComponent<game::CharacterSelectionDock>();
    dock.bottomRightAnchor = &scene.CreateGameObject("BottomRightAnchor", &root);
    GameObject& bottom = scene.CreateGameObject("BottomAnchor", &root);
    dock.bottomAnchor = &bottom;

    GameObject& drawer = scene.CreateGameObject("CharacterSelectionDockSlider", &bottom);
    // The tray spans y -0.95 to -0.05, so the drawer's origin lies just above its top edge. The
    // discs, centred at -0.42 with radius 0.3, reach from -0.72 to -0.12 and stay inside it.
    GameObject& tray = Drawn(scene, "Tray", &drawer, Primitives::RoundedBox({7.f, 0.9f, 0.2f}, 0.2f),
                             p::cream, {0.f, -0.5f, 0.1f});
    Drawn(scene, "TrayEdge", &tray, Primitives::RoundedBox({7.1f, 0.08f, 0.24f}, 0.04f), p::butter,
          {0.f, 0.44f, 0.f});
    GameObject& group = scene.CreateGameObject("CharactersGroup", &drawer);
    dock.charactersGroup = &group;

    // The handle rides on the drawer's right end.
    GameObject& handle = scene.CreateGameObject("dockButton", &drawer);
    auto& handleTouch = handle.AddComponent<engine::TouchCollider>();
    // Larger than the knob it covers: the knob is 0.6 by 0.3 around the same centre, which leaves
    // 0.05 spare at each side and 0.15 above and below.
    handleTouch.size = {0.7f, 0.6f};
    handleTouch.offset = {0.f, 0.2f};
    GameObject& dragger = scene.CreateGameObject("Dragger", &handle);
    dragger.transform().SetLocalPosition({0.f, 0.2f, 0.f});
    Drawn(scene, "Knob", &dragger, Primitives::RoundedBox({0.6f, 0.3f, 0.16f}, 0.12f), p::coral,
          Vector3(0.f));
    for (int i = -1; i <= 1; ++i)
        Drawn(scene, "Grip" + std::to_string(i + 1), &dragger,
              Primitives::RoundedBox({0.05f, 0.16f, 0.04f}, 0.02f), p::white,
              {0.1f * static_cast<float>(i), 0.f, -0.09f});
    auto& slider = handle.AddComponent<game::CharacterSelectionDockSlider>();
    slider.selectionDock = &dock;
    slider.dockTransform = &drawer;
    slider.dragger = &dragger;
    dock.slider = &slider;
    dock.dockButton = &handle;

    for (const Badge& b : kBadges) {
        GameObject& button = scene.CreateGameObject(b.button, &group);
        GameObject& view = scene.CreateGameObject("View", &button);
        // The tray's front is at z 0, so -0.4 holds the picture clear of it. The picture and its
        // touch area both hang on this view and move together.
        view.transform().SetLocalPosition({0.f, kButtonRestY, -0.4f});
        BuildBadge(scene, view, b);
        GameObject& touch = scene.CreateGameObject("TouchDetector", &view);
        touch.AddComponent<engine::TouchCollider>().size = {2.f * kButtonRadius, 2.f * kButtonRadius};
        touch.AddComponent<game::CharacterSelectionButtonTouchDetector>().dock = &dock;
        auto& component = button.AddComponent<game::CharacterSelectionButton>();
        component.showingCharacter = b.name;
        component.view = &view;
        component.posY = kButtonRestY;
        component.selectionDock = &dock;
        // The list must keep the order of kBadges, since the row's index selects the entry. That
        // index is a pointer difference, which works because b is a reference into the array and
        // not a copy.
        engine::Ref<game::CharacterSelectionButton>* field[] = {
            &dock.NeilButton, &dock.MiaButton, &dock.GusButton, &dock.CocoButton, &dock.MattButton};
        *field[&b - kBadges] = &component;
        // Indexed by enum value, unlike the field lists. A missing child is logged and stored as
        // null, and its button is still built.
        game::Character* child = children[static_cast<int>(b.name)];
        if (!child) engine::Log::Error(std::string("Dock: the play scene has no child ") + b.child);
        engine::Ref<game::Character>* childField[] = {&dock.Neil, &dock.Mia, &dock.Gus, &dock.Coco,
                                                      &dock.Matt};
        *childField[&b - kBadges] = child;
    }

    // The drop zone rides on the drawer, over the tray: a child seen over the open drawer goes
    // home, and the closed drawer takes it below the screen, out of every line of sight.
    GameObject& zone = scene.CreateGameObject("CharacterDetector", &drawer);
    zone.SetLayer(kReceiverLayer);
    zone.transform().SetLocalPosition({0.f, -0.35f, 0.f});
    auto& box = zone.AddComponent<engine::BoxCollider>();
    // Twice the tray's width of 7, so a child let go beyond the tray's ends is still over the
    // zone. From its centre at -0.35 it reaches from the drawer's origin down to -0.7.
    box.SetSize({14.f, 0.7f, 1.f});
    box.SetIsTrigger(true);
    dock.characterDetector = &box;
    zone.AddComponent<game::CharacterSelectionDetector>().dock = &dock;

    root.SetActive(true);
}

}  // namespace content::characters
