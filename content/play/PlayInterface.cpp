/*
 * Builds the play scene's screen interface and the objects that run it, and wires them together by
 * hand. Buttons hold a reference to one GameUIManager and call its methods when tapped; the
 * manager in turn gets the title group, arrows, menu and intro bars it works on. The GameDelegate
 * receives the title, the still figures, the main camera's blur and what is looked up in the
 * scene. Both the canvas and the delegate's object are kept off while their fields are filled,
 * then switched on at the end, canvas first. The scene's cameras and its EnvironmentController are
 * looked up, not made, so they have to be there beforehand.
 */
#include "content/play/PlayInterface.h"

#include <memory>
#include <string>
#include <vector>

#include "content/Art.h"
#include "content/CameraBlurRegistration.h"
#include "content/UiBuilder.h"
#include "content/characters/Dock.h"
#include "content/play/AlphaFollower.h"
#include "content/play/TitleArt.h"
#include "content/sound/PlaySounds.h"
#include "engine/core/Scene.h"
#include "engine/input/TouchRaycaster.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBlur.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/app/GameDelegate.h"
#include "game/characters/CharacterSelectionDock.h"
#include "game/house/EnvironmentController.h"
#include "game/kit/SceneSound.h"
#include "game/ui/GameTitleController.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/PlayButton.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vector2;
using engine::Vector3;

// The Play button breathes by setting its own scale each frame: it acts at the click, without
// the squash every other button gives.
engine::Button& AddButton(GameObject& g, engine::Ref<game::GameUIManager> ui,
                          void (game::GameUIManager::*tap)()) {
    // `tap` is a pointer to a member, so one helper serves any manager method without arguments.
    // The handler asks the Ref at each click and drops the tap if it gives null.
    auto& button = g.AddComponent<engine::Button>();
    button.onClick.AddListener([ui, tap] {
        if (game::GameUIManager* manager = ui.get()) (manager->*tap)();
    });
    return button;
}

// The same wiring for buttons that do squash under a tap. The parameter `ui` and the namespace
// `ui` can share a name here because lookup before `::` ignores variables.
void AddFeedbackButton(GameObject& g, engine::Ref<game::GameUIManager> ui,
                       void (game::GameUIManager::*tap)()) {
    ui::AddFeedbackButton(g, [ui, tap] {
        if (game::GameUIManager* manager = ui.get()) (manager->*tap)();
    });
}

// A word of the logo: the word in its colour over an ink shadow a little below it.
engine::RectTransform& Word(Scene& scene, const char* name, GameObject& parent, const Vector2& at, float size,
                            const Color& color) {
    // `name` is both the object's name and the text shown. The box grows with the letters: size 60
    // gives 300 by 78, with the shadow 4.2 lower. The shadow is made before the word, and no other
    // order is set here, so keep it first.
    GameObject& g = ui::Node(scene, name, parent, at, {size * 5.f, size * 1.3f});
    ui::AddLabel(ui::Node(scene, "Shadow", g, {0.f, -size * 0.07f}, {size * 5.f, size * 1.3f}), name, size,
                 Color::Hex(0x3B3551, 0.35f));
    ui::AddLabel(ui::Stretched(scene, "Word", g), name, size, color);
    // The caller gets the transform of the outer node, so moving or scaling it carries the word
    // and its shadow together.
    return *g.GetComponent<engine::RectTransform>();
}

// Fills the title controller with the images and transforms of the logo and the Play button. The
// group is switched off before the controller is added and is still off on return; switching the
// canvas on later doesn't change that.
game::GameTitleController& BuildTitle(Scene& scene, GameObject& canvas,
                                      const engine::Ref<game::GameUIManager>& ui) {
    GameObject& group = ui::Stretched(scene, "GameTitleGroup", canvas);
    group.SetActive(false);
    auto& title = group.AddComponent<game::GameTitleController>();

    GameObject& logo = ui::Node(scene, "Logo", group, {0.f, 120.f}, {700.f, 480.f});
    // Enlarges everything inside the logo, so the sizes and positions below are before scaling:
    // the rainbow's 640 units come out as 896.
    logo.transform().SetLocalScale(Vector3(1.4f));

    GameObject& rainbow = ui::Node(scene, "Rainbow", logo, {0.f, 130.f}, {640.f, 320.f});
    // The picture is made at 0.8 of its size on the canvas, 512 by 256 for 640 by 320. The cloud
    // below uses the same factor; keep the proportions equal or the drawing is stretched.
    title.RainbowImage = &ui::AddImage(rainbow, Color::White(), art::TitleRainbow(512, 256));
    // The logo's pictures are only to look at, so they are kept from catching touches.
    title.RainbowImage->raycastTarget = false;
    title.RainbowTransform = rainbow.GetComponent<engine::RectTransform>();

    GameObject& cloud = ui::Node(scene, "Cloud", logo, {0.f, 50.f}, {600.f, 340.f});
    title.CloudImage = &ui::AddImage(cloud, Color::White(), art::TitleCloud(480, 272));
    title.CloudImage->raycastTarget = false;
    title.CloudTransform = cloud.GetComponent<engine::RectTransform>();

    title.FrimbleTransform = &Word(scene, "Frimble", logo, {0.f, 145.f}, 60.f, Color::Hex(0xFF7A6B));
    title.SnugrowTransform = &Word(scene, "Snugrow", logo, {0.f, 55.f}, 104.f, Color::Hex(0xB79CFF));

    GameObject& talewisp = ui::Node(scene, "Talewisp", logo, {0.f, -30.f}, {340.f, 76.f});
    title.TalewispImage =
        &ui::AddImage(talewisp, Color::White(), art::TitleRibbon(340, 76, Color::Hex(0xFF9ECF)));
    title.TalewispImage->raycastTarget = false;
    title.TalewispTransform = talewisp.GetComponent<engine::RectTransform>();
    // A child stretched over the ribbon, so the text follows the ribbon's moves and size.
    GameObject& label = ui::Stretched(scene, "Word", talewisp);
    ui::AddLabel(label, "Talewisp", 50.f, Color::White());
    // Takes the ribbon's image as its source, so TalewispImage has to be set before this line.
    label.AddComponent<AlphaFollower>().source = title.TalewispImage.get();

    GameObject& play = ui::Node(scene, "PlayButton", group, {0.f, -300.f}, {240.f, 240.f});
    // This image stays a touch target, unlike the logo's pictures, since it is what the player
    // taps.
    title.ButtonPlayImage = &ui::AddImage(play, Color::White(),
                                          art::RoundButton(240, Color::Hex(0x7CCB6B), art::ButtonIcon::Play));
    title.ButtonPlayTransform = play.GetComponent<engine::RectTransform>();
    AddButton(play, ui, &game::GameUIManager::OnTapOnPlayButton);

    // The grown-ups' way to the settings, out of the way in the top corner.
    GameObject& settings =
        ui::Node(scene, "ParentalControlButton", group, {-100.f, -100.f}, {130.f, 130.f}, {1.f, 1.f});
    ui::AddImage(settings, Color::White(),
                 art::RoundButton(130, Color::Hex(0xB79CFF), art::ButtonIcon::None));
    // The round button is drawn without an icon and the gear is a separate image over it. The gear
    // takes no touches, so a tap in the middle still lands on the button's own image.
    ui::AddImage(ui::Node(scene, "Gear", settings, {0.f, 3.f}, {84.f, 84.f}), Color::White(),
                 art::Gear(96, 8))
        .raycastTarget = false;
    AddFeedbackButton(settings, ui, &game::GameUIManager::OnTapOnParentalControlButton);
    return title;
}

// `direction` picks the side of the screen and is also what the manager is told on a tap. With -1
// the arrow is anchored to the left edge, 120 units in, and shows ArrowLeft; with +1 it is
// anchored to the right edge at -120. Anything not below zero counts as right.
GameObject& BuildArrow(Scene& scene, GameObject& canvas, const char* name, int direction,
                       const engine::Ref<game::GameUIManager>& ui) {
    const bool left = direction < 0;
    GameObject& arrow =
        ui::Node(scene, name, canvas, {left ? 120.f : -120.f, 0.f}, {180.f, 180.f}, {left ? 0.f : 1.f, 0.5f});
    arrow.SetActive(false);  // shown when play begins
    ui::AddImage(arrow, Color::White(),
                 art::RoundButton(180, Color::Hex(0xFFD66B),
                                  left ? art::ButtonIcon::ArrowLeft : art::ButtonIcon::ArrowRight));
    // `ui` is a reference parameter, but the lambda captures a copy of the Ref, so the handler
    // doesn't depend on the caller's variable.
    ui::AddFeedbackButton(arrow, [ui, direction] {
        if (game::GameUIManager* manager = ui.get()) manager->OnTapChangeRoomButton(direction);
    });
    return arrow;
}

// Makes a black band along the top or bottom edge. The anchors span the full width, so a sizeDelta
// of 0 in x means exactly as wide as the group, while y is a plain height of 150.
engine::RectTransform& Bar(Scene& scene, const char* name, GameObject& group, bool upper) {
    GameObject& bar = scene.CreateGameObject(name, &group);
    auto& rt = bar.AddComponent<engine::RectTransform>();
    const float y = upper ? 1.f : 0.f;
    rt.SetAnchors({0.f, y}, {1.f, y});
    rt.pivot = {0.5f, y};  // each bar grows from its own screen edge
    rt.sizeDelta = {0.f, 150.f};
    // Flat, and so unseen, until the y scale is raised: 0.5 shows 75 units and 1 the full 150. The
    // pivot set above keeps the outer edge in place meanwhile.
    bar.transform().SetLocalScale({1.f, 0.f, 1.f});
    ui::AddImage(bar, Color::Black()).raycastTarget = false;
    return rt;
}

// Five still figures of the children waiting in the front yard, until the introduction
// brings the real ones.
GameObject& BuildFakePlayGroundView(Scene& scene) {
    GameObject& root = scene.CreateGameObject("FakePlayGroundView");
    struct Child {
        const char* name;
        unsigned shirt, skin, hair;
    };
    const Child children[] = {{"Coco", 0xFF7A6B, 0xC68B67, 0x3B2A22},
                              {"Neil", 0x8FD3FF, 0xF6D2B8, 0xD9652B},
                              {"Mia", 0xFF9ECF, 0xFBDCC4, 0xF2CF63},
                              {"Gus", 0x7CCB6B, 0x9C6B4E, 0x1F1A1C},
                              {"Matt", 0xFFD66B, 0xEBC3A2, 0x7A4B2E}};
    // Adds one coloured piece to a figure, with its own mesh and material. Positions are relative
    // to the figure, whose origin is at its feet.
    auto part = [&](GameObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh, unsigned color,
                    const Vector3& at, const Vector3& scale = Vector3(1.f)) {
        GameObject& g = scene.CreateGameObject(name, &parent);
        g.transform().SetLocalPosition(at);
        g.transform().SetLocalScale(scale);
        auto& r = g.AddComponent<engine::MeshRenderer>();
        r.mesh = std::move(mesh);
        r.SetSharedMaterial(engine::Material::Create(Color::Hex(color), name));
    };
    for (int i = 0; i < 5; ++i) {
        const Child& c = children[i];
        GameObject& figure = scene.CreateGameObject(std::string(c.name) + "Still", &root);
        // A row centred on x = 0, 1.5 apart: -3, -1.5, 0, 1.5 and 3. A sixth child would need a
        // new start to stay centred, as well as a new loop limit.
        figure.transform().SetLocalPosition({-3.f + 1.5f * static_cast<float>(i), 0.f, -2.2f});
        part(figure, "Body", engine::Primitives::Capsule(0.24f, 0.62f), c.shirt, {0.f, 0.33f, 0.f});
        part(figure, "Head", engine::Primitives::Sphere(0.25f), c.skin, {0.f, 0.86f, 0.f});
        // The hair is a slightly larger sphere than the head, flattened to 0.75 and set back by
        // 0.04. Without that shift it would come further over the face, which looks towards -z.
        part(figure, "Hair", engine::Primitives::Sphere(0.26f), c.hair, {0.f, 0.93f, 0.04f},
             {1.f, 0.75f, 1.f});
        // Mirrors one eye to both sides. Its centre is about 0.246 from the head's centre, just
        // inside the radius of 0.25, so roughly half of each eye stands out.
        for (float side : {-1.f, 1.f})
            part(figure, "Eye", engine::Primitives::Sphere(0.035f), 0x3B3551, {0.085f * side, 0.88f, -0.23f});
    }
    return root;
}

// Searches the roots in scene order and returns the first match, so with several of a kind the
// earliest root wins. Null when there is none.
template <class T>
T* FindInScene(const Scene& scene) {
    for (int i = 0; i < scene.rootCount(); ++i)
        if (T* t = scene.GetRoot(i)->GetComponentInChildren<T>()) return t;
    return nullptr;
}

// Finds the camera by its tag, not its name, and returns the blur on its object, adding one if
// needed. An added blur starts disabled so the room is drawn sharp; one already there keeps its
// state. Null when no camera has the main tag.
engine::CameraBlur* MainCameraBlur(Scene& scene) {
    for (int i = 0; i < scene.rootCount(); ++i) {
        std::vector<engine::Camera*> cameras;
        scene.GetRoot(i)->GetComponentsInChildren(cameras);
        for (engine::Camera* camera : cameras) {
            GameObject& g = camera->gameObject();
            if (g.tag != engine::Camera::kMainCameraTag) continue;
            if (auto* blur = g.GetComponent<engine::CameraBlur>()) return blur;
            auto& blur = g.AddComponent<engine::CameraBlur>();
            blur.SetEnabled(false);
            return &blur;
        }
    }
    return nullptr;
}

// The other cameras of the scene (the one drawing held things and the dock above the room) blur
// with the main one under a popup, or they would stay sharp over a blurred room.
void BlurOtherCameras(Scene& scene, const engine::CameraBlur* mainBlur) {
    // Cameras are gathered for each root before components are added to their objects. Both
    // additions are guarded, so running this again adds nothing twice.
    for (int i = 0; i < scene.rootCount(); ++i) {
        std::vector<engine::Camera*> cameras;
        scene.GetRoot(i)->GetComponentsInChildren(cameras);
        for (engine::Camera* camera : cameras) {
            GameObject& g = camera->gameObject();
            // Skips by object and not by tag, so only the camera whose blur was passed in is left
            // out. With a null `mainBlur` no camera is skipped.
            if (mainBlur && &mainBlur->gameObject() == &g) continue;
            if (!g.GetComponent<engine::CameraBlur>()) g.AddComponent<engine::CameraBlur>().SetEnabled(false);
            if (!g.GetComponent<CameraBlurRegistration>()) g.AddComponent<CameraBlurRegistration>();
        }
    }
}

}  // namespace

// Call it once the scene's cameras and room controller exist, since they are searched for here and
// a failed search leaves a null field. Calling it a second time would add a second interface.
void BuildPlayInterface(Scene& scene) {
    GameObject& canvasObject = scene.CreateGameObject("PlayInterface");
    canvasObject.SetActive(false);  // its fields are set before it wakes
    canvasObject.AddComponent<engine::RectTransform>();
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    // Sizes and offsets throughout the interface are in units of this 1920 by 1080 layout, not in
    // screen pixels. Changing it rescales every button and bar.
    canvas.referenceResolution = {1920.f, 1080.f};
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortOrder = 0;  // below the popups and the curtain
    auto& manager = canvasObject.AddComponent<game::GameUIManager>();
    // Made before the title and arrows, because their tap handlers copy this Ref.
    const engine::Ref<game::GameUIManager> ui(&manager);

    game::GameTitleController& title = BuildTitle(scene, canvasObject, ui);
    manager.GameTitleGroup = &title.gameObject();
    manager.LeftArrow = &BuildArrow(scene, canvasObject, "LeftArrow", -1, ui);
    manager.RightArrow = &BuildArrow(scene, canvasObject, "RightArrow", +1, ui);

    GameObject& menu =
        ui::Node(scene, "MenuButton", canvasObject, {110.f, -110.f}, {150.f, 150.f}, {0.f, 1.f});
    // Fills the menu node exactly and carries the image and the tap. The outer node only places it
    // in the top left corner and moves.
    GameObject& home = ui::Node(scene, "HomeButton", menu, {0.f, 0.f}, {150.f, 150.f});
    ui::AddImage(home, Color::White(), art::RoundButton(150, Color::Hex(0xFF7A6B), art::ButtonIcon::Home));
    AddFeedbackButton(home, ui, &game::GameUIManager::OnTapOnHomeButton);
    // The menu breathes; the button inside it keeps its own scale for the squash of a tap.
    menu.AddComponent<game::PlayButton>();
    // The manager holds the outer node, so switching that off hides the home button with it.
    manager.MenuButton = &menu;

    // Left switched on: its two bars start with a height scale of 0, so nothing shows until they
    // are opened.
    GameObject& intro = ui::Stretched(scene, "GameIntroGroup", canvasObject);
    manager.GameIntroGroup = &intro;
    manager.GameIntroUpperBar = &Bar(scene, "GameIntroUpperBar", intro, true);
    manager.GameIntroLowerBar = &Bar(scene, "GameIntroLowerBar", intro, false);

    GameObject& sounds = scene.CreateGameObject("SceneSound");
    sounds::FillSceneSound(sounds.AddComponent<game::SceneSound>());

    // Comes before the camera pass and the CharacterSelectionDock lookup below, so that both can
    // take in what it adds to the scene.
    characters::BuildDock(scene);

    GameObject& delegateObject = scene.CreateGameObject("GameDelegate");
    // Off before the delegate is added, for the same reason as the canvas: its fields are filled
    // first.
    delegateObject.SetActive(false);
    auto& delegate = delegateObject.AddComponent<game::GameDelegate>();
    auto& raycaster = delegateObject.AddComponent<engine::TouchRaycaster>();
    raycaster.SetEnabled(false);  // on only while playing
    delegate.touchRaycaster = &raycaster;
    delegate.GameTitle = &title;
    delegate.FakePlayGroundView = &BuildFakePlayGroundView(scene);
    // Despite its name this field holds the camera's blur, not the camera. It must be set before
    // the next line, which uses it to tell the main camera from the others.
    delegate.mainCamera = MainCameraBlur(scene);
    BlurOtherCameras(scene, delegate.mainCamera.get());
    delegate.EnvironmentController = FindInScene<game::EnvironmentController>(scene);
    delegate.CharacterSelectionDock = FindInScene<game::CharacterSelectionDock>(scene);

    // The canvas goes first, so the manager is awake with its fields set by the time the delegate
    // starts.
    canvasObject.SetActive(true);
    delegateObject.SetActive(true);
}

}  // namespace content
