// The play scene's interface over a small nursery, for title, navigation and delegate tests:
// the popup world's game manager, sound kit and popup manager, a camera rig, seven empty rooms
// with their scene controller, and the interface as the play scene builds it.
#pragma once

#include <string>

#include "content/play/PlayInterface.h"
#include "content/sound/PlaySounds.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/app/GameDelegate.h"
#include "game/house/RoomController.h"
#include "game/house/SceneController.h"
#include "game/kit/SceneSound.h"
#include "game/ui/ButtonFeedback.h"
#include "game/ui/GameTitleController.h"
#include "game/ui/GameUIManager.h"
#include "tests/game/ui/PopupWorld.h"

namespace play_test {

using game::GameState;

struct PlayInterfaceWorld : popup_test::PopupWorld {
    engine::GameObject* camera = nullptr;
    game::SceneController* scene = nullptr;
    game::GameUIManager* gameUi = nullptr;
    game::GameDelegate* delegate = nullptr;
    game::GameTitleController* title = nullptr;
    game::SceneSound* sounds = nullptr;

    explicit PlayInterfaceWorld(const Build& build = {}) : PopupWorld({}, build) {
        engine::GameObject& rig = t.Create("CameraRig");
        rig.transform().SetPosition({0.f, -2.2f, -9.7f});
        camera = &t.Create("Main Camera", &rig);
        camera->tag = engine::Camera::kMainCameraTag;
        camera->AddComponent<engine::Camera>();

        engine::GameObject& house = t.Create("SceneController");
        house.SetActive(false);
        scene = &house.AddComponent<game::SceneController>();
        scene->Musics = content::sounds::MusicTracks();
        for (int n = 0; n < 7; ++n) {
            engine::GameObject& room = t.Create("Room" + std::to_string(n), &house);
            auto& controller = room.AddComponent<game::RoomController>();
            controller.RoomNumber = n;
            controller.RoomView = &t.Create("View", &room);
            scene->RoomList.emplace_back(&controller);
        }
        house.SetActive(true);

        content::BuildPlayInterface(t.scene());
        gameUi = t.scene().FindFirstObjectOfType<game::GameUIManager>();
        delegate = t.scene().FindFirstObjectOfType<game::GameDelegate>();
        title = delegate->GameTitle.get();
        sounds = t.scene().FindFirstObjectOfType<game::SceneSound>();
        manager->SetGameState(GameState::GameTitle);
        t.StepFrames(1);
    }

    GameState state() const { return manager->gameState(); }
    bool TouchOn() const { return delegate->touchRaycaster->isActiveAndEnabled(); }
    double time() const { return t.time(); }
    engine::GameObject& Object(const std::string& path) { return *t.scene().Find(path); }
    engine::Image& ArrowImage(const engine::Ref<engine::GameObject>& arrow) const {
        return *arrow->GetComponent<engine::Image>();
    }
    bool ArrowShown(const engine::Ref<engine::GameObject>& arrow) const {
        return arrow->activeInHierarchy() && ArrowImage(arrow).enabled();
    }
    /// A finger tap on the middle of an interface object, as the child would do it.
    void Tap(const std::string& path) {
        const engine::Vector2 at = Object(path).GetComponent<engine::RectTransform>()->screenCenter();
        auto* input = t.context().Get<engine::EventSystem>();
        input->InjectPointer(1, engine::PointerPhase::Down, at);
        t.StepFrames(1);
        input->InjectPointer(1, engine::PointerPhase::Up, at);
        t.StepFrames(1);
    }
    /// A tap on a button with tap feedback, and the wait for its spring, after which it acts.
    void TapAndSpring(const std::string& path) {
        Tap(path);
        const auto* feedback = Object(path).GetComponent<game::ButtonFeedback>();
        for (int frame = 0; feedback && feedback->isAnimating && frame < 60; ++frame) t.StepFrames(1);
    }
    int Clicks(const std::string& clip) const { return Playing(clip); }
};

}  // namespace play_test
