/*
 * Assembles the play scene in one pass, leaving a SceneController that holds the rooms, the music
 * tracks and the glow. The camera has to exist before the glow, which hangs from it, and the
 * controller before the rooms, which are appended to its list as they are built. Room contents
 * come from the current house plan; lights, grounds and camera are fixed here. Props, characters,
 * street, effects and interface are then added to the same scene by their own builders. The
 * helpers share no state beyond the scene and the references passed to them.
 */
#include "content/play/PlayScene.h"

#include <string>

#include "content/characters/Children.h"
#include "content/play/Bus.h"
#include "content/play/Effects.h"
#include "content/play/HouseBuilder.h"
#include "content/play/HouseFiles.h"
#include "content/play/PlayInterface.h"
#include "content/play/RoomBuilder.h"
#include "content/play/Street.h"
#include "content/props/Food.h"
#include "content/props/PlayProps.h"
#include "content/props/Playthings.h"
#include "content/sound/PlaySounds.h"
#include "engine/core/Context.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBlur.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "game/house/CameraController2D.h"
#include "game/house/CameraFieldOfView.h"
#include "game/house/HouseStateDumpSections.h"
#include "game/house/RoomController.h"
#include "game/house/SafetyNet.h"
#include "game/house/SceneController.h"

namespace content::play {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vector3;
using namespace content::house;

namespace {

// The rig and the camera's local position add up: the camera stands at height -1.8 + 4.4 = 2.6 and
// z -9.7.
constexpr Vector3 kRigPosition{0.f, -1.8f, -9.7f};
// The game delegate puts the camera at this same local position at start, so a change here has to
// be made there too.
constexpr Vector3 kCameraPosition{0.f, 4.4f, 0.f};
// A pitch of 8 degrees lowers the line of sight by about 1.36 over 9.7 units, so it crosses z = 0
// at a height of about 1.24.
constexpr Vector3 kCameraRotation{8.f, 0.f, 0.f};

void BuildLights(Scene& scene) {
    // Without a renderer in the context the ambient settings are skipped, but the key light is
    // still made.
    if (auto* renderer = scene.context().Get<engine::Renderer>()) {
        // The ambient colour is each room's light level (white in a room at full light).
        renderer->settings().ambientLight = Color::White();
        renderer->settings().ambientIntensity = 0.62f;
    }
    GameObject& sun =
        Node(scene, "KeyLight", nullptr, {0.f, 10.f, -6.f}, {50.f, 35.f, 0.f});  // from the upper left
    auto& key = sun.AddComponent<engine::Light>();
    key.color = Color::Hex(0xFFF1DC);
    key.intensity = 0.55f;
}

// Returns the camera object, not the rig, because the glow has to be parented to the camera
// itself.
GameObject& BuildCameraRig(Scene& scene) {
    GameObject& rig = Node(scene, "CameraRig", nullptr, kRigPosition);
    GameObject& cameraObject = Node(scene, "Main Camera", &rig, kCameraPosition, kCameraRotation);
    // The game delegate looks for the main camera by this tag.
    cameraObject.tag = engine::Camera::kMainCameraTag;
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = 40.f;
    camera.farClipPlane = 250.f;
    camera.backgroundColor = palette::sky;
    // The blur is added switched off: it is there for the delegate to take, but the scene starts
    // sharp.
    cameraObject.AddComponent<engine::CameraBlur>().SetEnabled(false);
    auto& layout = cameraObject.AddComponent<game::CameraController2D>();
    // Phone and tablet get the same position and rotation, so either layout gives the same view.
    layout.CameraPosition_Phone = layout.CameraPosition_Tablet = kCameraPosition;
    layout.CameraRotation_Phone = layout.CameraRotation_Tablet = kCameraRotation;
    cameraObject.AddComponent<game::CameraFieldOfView>();
    return cameraObject;
}

// A warm veil just in front of the camera; the scene controller fades its tint in dim rooms.
engine::MeshRenderer& BuildGlow(Scene& scene, GameObject& camera) {
    // The material is unlit so that the scene's lights don't shade the veil, and its tint starts
    // with alpha 0, so nothing shows until the tint is raised. At distance 1, a 40 degree field of
    // view spans only about 0.73, which the 4 by 3 quad covers amply.
    auto material = engine::Material::Create(Color::Hex(0xFFC070), "Glow");
    material->lit = false;
    material->blendMode = engine::BlendMode::Transparent;
    material->tintColor = Color(1.f, 1.f, 1.f, 0.f);
    GameObject& glow =
        Part(scene, "Glow", &camera, engine::Primitives::Quad(4.f, 3.f), material, {0.f, 0.f, 1.f});
    return *glow.GetComponent<engine::MeshRenderer>();
}

// The ground around the house: lawns in front and behind, and the roof over the indoor rooms.
void BuildSurroundings(Scene& scene) {
    GameObject& grounds = Node(scene, "Grounds", nullptr);
    // The strips reach 35 beyond the centres of the first and last rooms. With seven rooms 9.5
    // apart from x = 0, they run from -35 to 92: length 127, middle 28.5.
    const float west = RoomX(0) - 35.f, east = RoomX(kRoomCount - 1) + 35.f;
    const float length = east - west, middle = (east + west) * 0.5f;
    // The lawn's back edge meets kFrontZ, since it is 14 deep and centred 7 in front. Its top lies
    // at -0.4, below the other strips; the pavement's top at -0.01 is above the back lawn's -0.05,
    // so they don't flicker where they overlap.
    Box(scene, "FrontLawn", &grounds, {length, 0.3f, 14.f}, palette::leaf, {middle, -0.55f, kFrontZ - 7.f});
    Box(scene, "BackLawn", &grounds, {length, 0.3f, 6.6f}, palette::leaf, {middle, -0.2f, 6.1f});
    Box(scene, "Pavement", &grounds, {length, 0.3f, 1.2f}, palette::cream, {middle, -0.16f, 9.7f});
    Box(scene, "FarLawn", &grounds, {length, 0.3f, 30.f}, palette::leaf, {middle, -0.2f, 33.f});
    for (int i = 0; i < 3; ++i)
        Part(scene, "Hill" + std::to_string(i), &grounds, engine::Primitives::Sphere(14.f, 24, 12),
             Color::Hex(i % 2 ? 0x9AD98A : 0x8CD27C),
             {west + 20.f + 45.f * static_cast<float>(i), -6.f, 48.f});

    // The roof over rooms 1 to 5, seen when the camera glides in from the street.
    GameObject& roof = Node(scene, "HouseRoof", &grounds, {(RoomX(1) + RoomX(5)) * 0.5f, 0.f, -1.5f});
    // From the centre of room 1 to that of room 5, plus half a room and 0.3 of overhang at each
    // end.
    const float width = RoomX(5) - RoomX(1) + 2.f * kRoomHalfWidth + 0.6f;
    for (int side = -1; side <= 1; side += 2)
        Box(scene, side < 0 ? "RoofFront" : "RoofBack", &roof, {width, 0.3f, 5.0f}, palette::coral,
            {0.f, 5.3f, 2.1f * static_cast<float>(side)}, {-28.f * static_cast<float>(side), 0.f, 0.f});
}

// The rooms in the order of house.json, each from its file.
void BuildRooms(Scene& scene, game::SceneController& controller) {
    const HousePlan& house = CurrentHouse();
    for (size_t i = 0; i < house.rooms.size(); ++i) {
        const RoomPlan& plan = house.rooms[i];
        const int n = static_cast<int>(i);
        // The index sets the object's name, its place and its RoomNumber alike. RoomViewNamed
        // rebuilds the path "Room<i>/RoomView" from the same list, so the two names must stay in
        // step with it.
        GameObject& roomObject = Node(scene, "Room" + std::to_string(n), nullptr, {RoomX(n), 0.f, 0.f});
        auto& room = roomObject.AddComponent<game::RoomController>();
        room.RoomNumber = n;
        room.RoomLightIntensity = plan.light;
        room.HasGlow = plan.glow;
        room.IsTheatre = plan.theatre;
        GameObject& shell = Node(scene, "Shell", &roomObject);
        GameObject& view = Node(scene, "RoomView", &roomObject);
        BuildRoom(scene, shell, view, plan);
        room.RoomView = &view;
        // Appended in plan order, so a room's place in RoomList equals its RoomNumber.
        controller.RoomList.emplace_back(&room);
    }
}

}  // namespace

void BuildPlayScene(Scene& scene) {
    BuildLights(scene);
    GameObject& camera = BuildCameraRig(scene);

    GameObject& house = scene.CreateGameObject("SceneController");
    auto& controller = house.AddComponent<game::SceneController>();
    controller.Musics = sounds::MusicTracks();
    controller.TheatreInstruments = sounds::TheatreInstrumentTracks();
    controller.Glow = &BuildGlow(scene, camera);
    house.AddComponent<game::HouseStateDumpSections>();
    house.AddComponent<game::SafetyNet>();
    // RoomViewNamed finds a view only once this has run, so whatever looks up a room by name has
    // to come after it.
    BuildRooms(scene, controller);
    props::AddPlaythings(scene);
    props::AddFoodAndBins(scene);
    props::AddDoorsAndAnimators(scene);
    characters::AddCharactersAndSeats(scene);
    BuildSurroundings(scene);

    BuildStreet(scene);
    BuildEffects(scene);
    // Built after the rig, so the delegate can take the camera's blur right away instead of
    // searching for the camera at start.
    BuildPlayInterface(scene);
    BuildIntroduction(scene);
}

}  // namespace content::play
