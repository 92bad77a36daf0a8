// The main scene: the application root with the kits, the user interface with the popup
// manager, its windows and the curtain, and the maker's logo intro.
#include <functional>
#include <string>
#include <utility>

#include "content/Art.h"
#include "content/ContentData.h"
#include "content/GrownUpPopups.h"
#include "content/LogoIntro.h"
#include "content/Scenes.h"
#include "content/Sounds.h"
#include "content/Texts.h"
#include "content/UiBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/app/GameManager.h"
#include "game/app/StateDumpSections.h"
#include "game/house/QuobbleCurtain.h"
#include "game/kit/ChangeTextWithLanguage.h"
#include "game/ui/AndroidButtonController.h"
#include "game/ui/InfoWindow.h"
#include "game/ui/LoadingWindow.h"
#include "game/ui/RateThisApp.h"
#include "game/ui/UIController.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;

const Color kInk = Color::Hex(0x3B3551);

// Never fails towards the caller: when the data cannot be parsed, the reason is logged and a
// default definition is returned, so the scene is still built.
game::AppDefinition LoadAppDefinition() {
    std::string error;
    if (auto def = game::AppDefinition::FromJson(data::AppDefinition, &error)) return *def;
    engine::Log::Error(error + "; the game carries on without its catalogue and store ids");
    return {};
}

// Builds picture, button and label in one go. The label is handed back through the reference
// parameter with empty text, for the window that owns the button to fill in. The returned
// component is the one AddFeedbackButton makes sure exists, which is why it is dereferenced
// without a check.
engine::Button& MakeButton(Scene& scene, const std::string& name, GameObject& parent,
                           const engine::Vector2& at, const Color& color, engine::Text*& label,
                           std::function<void()> action) {
    GameObject& g = ui::Node(scene, name, parent, at, {360.f, 130.f});
    ui::AddImage(g, color, art::RoundedPanel(180, 65, 24.f));
    ui::AddFeedbackButton(g, std::move(action));
    label = &ui::AddLabel(ui::Stretched(scene, "Label", g), "", 54.f, kInk);
    // The label covers the whole button, so it must not catch the taps meant for the button
    // beneath it.
    label->raycastTarget = false;
    return *g.GetComponent<engine::Button>();
}

// Title, message and button labels are left empty here; the window receives pointers to them.
game::InfoWindow& BuildInfoWindow(Scene& scene, GameObject& parent) {
    GameObject& g = ui::Node(scene, "InfoWindow", parent, {0.f, 0.f}, {1040.f, 640.f});
    // Added before the window component, because the pointer stored below is looked up on this
    // same object.
    g.AddComponent<engine::CanvasGroup>();
    ui::AddImage(g, Color::Hex(0xFFF4E0), art::RoundedPanel(260, 160, 28.f));
    auto& window = g.AddComponent<game::InfoWindow>();
    window.infoWindowCanvasGroup = g.GetComponent<engine::CanvasGroup>();
    window.titleLabel =
        &ui::AddLabel(ui::Node(scene, "Title", g, {0.f, 215.f}, {960.f, 110.f}), "", 64.f, kInk);
    window.infoLabel = &ui::AddLabel(ui::Node(scene, "Info", g, {0.f, 40.f}, {960.f, 220.f}), "", 48.f, kInk);
    engine::Text* neutralLabel = nullptr;
    engine::Text* positiveLabel = nullptr;
    // The tap callbacks hold this checked reference instead of a raw pointer, so a tap does
    // nothing once the reference yields null.
    engine::Ref<game::InfoWindow> ref(&window);
    engine::Button& neutral =
        MakeButton(scene, "NeutralButton", g, {0.f, -200.f}, Color::Hex(0xFFD66B), neutralLabel, [ref] {
            if (auto* w = ref.get()) w->OnNeutralButtonTap();
        });
    engine::Button& positive =
        MakeButton(scene, "PositiveButton", g, {216.f, -200.f}, Color::Hex(0x8EE6C4), positiveLabel, [ref] {
            if (auto* w = ref.get()) w->OnPositiveButtonTap();
        });
    window.neutralButton = &neutral;
    window.neutralButtonLabel = neutralLabel;
    window.positiveButton = &positive;
    window.positiveButtonLabel = positiveLabel;
    return window;
}

// The dimmer is not a child of this window. It is the same picture the controller holds as its
// background, so a change made through either one shows in both.
game::LoadingWindow& BuildLoadingWindow(Scene& scene, GameObject& parent, engine::Image& dimmer) {
    GameObject& g = ui::Node(scene, "LoadingWindow", parent, {0.f, 0.f}, {640.f, 460.f});
    g.AddComponent<engine::CanvasGroup>();
    auto& window = g.AddComponent<game::LoadingWindow>();
    window.loadingWindowCanvasGroup = g.GetComponent<engine::CanvasGroup>();
    window.background = &dimmer;
    // Captures by reference, so it may only be used while this function runs.
    auto gear = [&](const char* name, const engine::Vector2& at, float size, const Color& color, int teeth) {
        GameObject& n = ui::Node(scene, name, g, at, {size, size});
        return &ui::AddImage(n, color, art::Gear(128, teeth));
    };
    // The tooth counts fall with the sizes so that the teeth look alike: 200 over 10, 150 over 8
    // and 120 over 7 give about 20, 19 and 17 units of width per tooth.
    window.gear1 = gear("Gear1", {-120.f, 40.f}, 200.f, Color::Hex(0xFFD66B), 10);
    window.gear2 = gear("Gear2", {30.f, -50.f}, 150.f, Color::Hex(0x8FD3FF), 8);
    window.gear3 = gear("Gear3", {150.f, 60.f}, 120.f, Color::Hex(0xFF9ECF), 7);
    ui::AddLocalizedLabel(ui::Node(scene, "Label", g, {0.f, -190.f}, {600.f, 80.f}), "Loading", 48.f,
                          Color::White());
    return window;
}

game::QuobbleCurtain& BuildCurtain(Scene& scene, GameObject& parent) {
    GameObject& g = ui::Stretched(scene, "Curtain", parent);
    auto& curtain = g.AddComponent<game::QuobbleCurtain>();
    // A big coloured frame with a round window in the middle: the stars and the logo fill the
    // window while it is closed; opening spins the frame and zooms the window past the screen.
    constexpr float kFrame = 4200.f;
    // 336 units. The share 0.08 is repeated in the FrameWithWindow call below, and the two must
    // change together, or the stars and the logo no longer fit the hole in the frame.
    constexpr float kWindow = kFrame * 0.08f;
    GameObject& root = ui::Node(scene, "CurtainRoot", g, {0.f, 0.f}, {kFrame, kFrame});
    curtain.curtainRootGroup = &root;
    // Made before the frame so that it lies behind it. At 376 units it is 20 wider than the window
    // on each side, so its edge stays covered by the frame.
    curtain.starBackground =
        &ui::AddImage(ui::Node(scene, "StarBackground", root, {0.f, 0.f}, {kWindow + 40.f, kWindow + 40.f}),
                      Color::White(), art::StarrySky(128, 128));
    curtain.partsToBeColored.emplace_back(
        &ui::AddImage(ui::Stretched(scene, "Shape", root), Color::White(), art::FrameWithWindow(512, 0.08f)));
    // Seventy percent of the window, about 235 units, which leaves a ring of stars visible around
    // the mark.
    curtain.logo = &ui::AddImage(ui::Node(scene, "Logo", root, {0.f, 0.f}, {kWindow * 0.7f, kWindow * 0.7f}),
                                 Color::White(), art::QuobbleMark(128));
    return curtain;
}

// Returns the root still switched off, with the controller's fields filled, so the controller
// cannot wake with empty pointers. The windows are siblings under one canvas, and the order in
// which they are made is their order from back to front.
GameObject& BuildUserInterface(Scene& scene) {
    GameObject& root = scene.CreateGameObject("UserInterface");
    root.SetActive(false);
    root.AddComponent<engine::RectTransform>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {1920.f, 1080.f};
    canvas.matchWidthOrHeight = 0.5f;
    // Below the logo canvas, which uses 100, so the logo covers everything built here.
    canvas.sortOrder = 10;
    auto& controller = root.AddComponent<game::UIController>();

    // Made first so that it lies behind the windows. It starts fully transparent and switched off,
    // so it neither darkens the screen nor catches taps until it is needed.
    engine::Image& dimmer = ui::AddImage(ui::Stretched(scene, "Background", root), Color::Hex(0x3B3551, 0.f));
    dimmer.gameObject().SetActive(false);
    controller.background = &dimmer;
    controller.infoTextWindow = &BuildInfoWindow(scene, root);
    controller.loadingWindow = &BuildLoadingWindow(scene, root, dimmer);
    controller.parentalControlLandscape = &BuildParentalControl(scene, root, false);
    controller.parentalControlPortrait = &BuildParentalControl(scene, root, true);
    controller.rateThisApp = &BuildRateThisApp(scene, root);
    // Made after the settings panels and the rate prompt so that it lies over them.
    controller.parentalGate = &BuildParentalGate(scene, root);
    // Stays last among the windows: the curtain has to cover all of them.
    controller.curtain = &BuildCurtain(scene, root);

    auto& back = root.AddComponent<game::AndroidButtonController>();
    // Text returns null for a name the data file lacks, so these four fields may be null.
    back.quitGameTitle = Text("ExitTitle");
    back.quitGameQuestion = Text("ExitQuestion");
    back.quitGameAffirmative = Text("Yes");
    back.quitGameNegative = Text("No");

    controller.openWindowClip = sounds::OpenWindow();
    controller.closeWindowClip = sounds::CloseWindow();
    controller.genericButton = sounds::GenericButton();
    controller.parentalGateRightButtonClip = sounds::GateRight();
    controller.parentalGateWrongButtonClip = sounds::GateWrong();
    controller.parentalGateSuccessClip = sounds::GateSuccess();
    return root;
}

}  // namespace

// Wires the application together before any of it wakes. The manager gets its kits, its
// definition, the name of the first scene and the two roots it shows, and only the last line
// switches it on.
void BuildMainScene(Scene& scene) {
    GameObject& app = scene.CreateGameObject("GameManager");
    app.SetActive(false);  // its fields are set before it wakes
    auto& manager = app.AddComponent<game::GameManager>();
    app.AddComponent<game::StateDumpSections>();
    // The kits are children of the application object, so they stay asleep with it and wake only
    // when it does.
    manager.soundKit = &scene.CreateGameObject("SoundKit", &app).AddComponent<QuobbleKit::SoundKit>();
    manager.languageKit =
        &scene.CreateGameObject("LanguageKit", &app).AddComponent<QuobbleKit::LanguageKit>();
    manager.analyticsKit =
        &scene.CreateGameObject("AnalyticsKit", &app).AddComponent<QuobbleKit::AnalyticsKit>();
    manager.appDefinition = LoadAppDefinition();
    // Only a name is stored, so a scene must be registered under it before the manager asks for
    // it.
    manager.firstSceneName = kPlayScene;
    // The interface and the logo are roots of their own rather than children of the application
    // object, so switching that on below leaves both hidden.
    manager.userInterface = &BuildUserInterface(scene);
    manager.quobbleIntro = &BuildLogoIntro(scene);
    // Must stay last, because the manager would otherwise wake with fields that are still empty.
    app.SetActive(true);
}

}  // namespace content
