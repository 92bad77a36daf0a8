// One launch of the game on the real scenes, headless, played up to the nursery with a
// simulated finger, for the house's scenarios.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/Scenes.h"
#include "engine/core/Context.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Analytics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/HeadlessRunner.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameManager.h"
#include "game/characters/Character.h"
#include "game/house/EffectsController.h"
#include "game/house/EnvironmentController.h"
#include "game/house/QuobbleCurtain.h"
#include "game/house/RoomController.h"
#include "game/house/SceneController.h"
#include "game/ui/ButtonFeedback.h"
#include "game/ui/UIController.h"

namespace nursery_test {

inline constexpr const char* kPlay = "PlayInterface/GameTitleGroup/PlayButton";
inline constexpr const char* kRight = "PlayInterface/RightArrow";
inline constexpr const char* kLeft = "PlayInterface/LeftArrow";

struct NurseryLaunch {
    engine::Engine engine;
    engine::HeadlessRunner runner{engine};
    /// Every state change from the first Play on, with its time.
    std::vector<std::pair<game::GameState, double>> states;

    static engine::EngineOptions Options(const std::string& language = "en") {
        engine::EngineOptions o;
        o.platform.language = language;
        return o;
    }
    /// A launch on a device set to `language`.
    explicit NurseryLaunch(const std::string& language = "en") : engine(Options(language)) {
        game::QuobbleCurtain::colorIndex = 0;
        content::StartGame(engine);
    }

    game::GameManager& manager() { return *engine.scenes().FindFirstObjectOfType<game::GameManager>(); }
    game::SceneController& house() { return *engine.scenes().FindFirstObjectOfType<game::SceneController>(); }
    game::EnvironmentController& street() {
        return *engine.scenes().FindFirstObjectOfType<game::EnvironmentController>();
    }
    game::EffectsController& effects() {
        return *engine.scenes().FindFirstObjectOfType<game::EffectsController>();
    }
    engine::GameObject& Find(const std::string& path) {
        engine::GameObject* g = engine.scenes().Find(path);
        EXPECT_NE(g, nullptr) << path;
        return *g;
    }
    /// The child of that name wherever the introduction left it, in a room or put away.
    game::Character& Child(const std::string& name) {
        game::Character* found = nullptr;
        for (int s = 0; s < engine.scenes().sceneCount() && !found; ++s) {
            const engine::Scene* scene = engine.scenes().GetSceneAt(s);
            for (int r = 0; r < scene->rootCount() && !found; ++r) {
                std::vector<game::Character*> all;
                scene->GetRoot(r)->GetComponentsInChildren(all);
                for (game::Character* c : all)
                    if (c->gameObject().name == name) found = c;
            }
        }
        EXPECT_NE(found, nullptr) << "child " << name;
        return *found;
    }
    /// The children a room lists, in the order they joined it.
    std::vector<game::Character*> ChildrenIn(int room) {
        std::vector<game::Character*> out;
        if (const game::RoomController* r = house().GetRoom(room))
            for (const auto& c : r->RoomCharacters)
                if (c) out.push_back(c.get());
        return out;
    }
    /// The room whose list holds `child`, or -1.
    int RoomOf(const game::Character& child) {
        for (int room = 0; room < static_cast<int>(house().RoomList.size()); ++room)
            for (const game::Character* c : ChildrenIn(room))
                if (c == &child) return room;
        return -1;
    }
    game::GameState state() { return manager().gameState(); }
    double time() const { return engine.clock().time(); }
    float cameraX() { return engine::Camera::main(engine.context())->transform().localPosition().x; }
    engine::Color ambient() { return engine.context().Get<engine::Renderer>()->settings().ambientLight; }
    const std::deque<engine::AnalyticsEvent>& events() {
        return engine.context().Get<engine::Analytics>()->events();
    }

    /// From launch through the title and the first Play to the nursery.
    void ToPlaying() {
        ASSERT_TRUE(runner.Until([&] { return state() == game::GameState::GameTitle; }, 10.0));
        runner.Frames(2);
        ASSERT_TRUE(runner.Until([&] { return !Curtain().isClosed() && !Curtain().isAnimating; }, 6.0));
        manager().gameStateChanged.Add(
            QuobbleKit::Callback<>::Lambda([this] { states.emplace_back(state(), time()); }));
        Tap(kPlay);
        ASSERT_TRUE(runner.Until([&] { return state() == game::GameState::Playing; }, 14.0));
        runner.Frames(1);
    }
    game::QuobbleCurtain& Curtain() {
        return *engine.scenes().FindFirstObjectOfType<game::UIController>()->curtain;
    }
    /// A finger down and up on an interface object, a frame each.
    void Tap(const char* path) {
        engine::GameObject& g = Find(path);
        const engine::Vector2 at = g.GetComponent<engine::RectTransform>()->screenCenter();
        auto* input = engine.context().Get<engine::EventSystem>();
        input->InjectPointer(1, engine::PointerPhase::Down, at);
        runner.Frames(1);
        input->InjectPointer(1, engine::PointerPhase::Up, at);
        runner.Frames(1);
    }
    /// A tap on a button with tap feedback, and the wait for its spring, after which it acts.
    void TapAndSpring(const char* path) {
        Tap(path);
        const auto* feedback = Find(path).GetComponent<game::ButtonFeedback>();
        ASSERT_NE(feedback, nullptr) << path;
        ASSERT_TRUE(runner.Until([&] { return !feedback->isAnimating; }, 1.0)) << path;
    }
    /// Arrow taps to `room`, each move finished.
    void WalkTo(int room) {
        while (house().GetActualRoomNumber() != room) {
            const int before = house().GetActualRoomNumber();
            Tap(room > before ? kRight : kLeft);
            // The arrow springs back from its squash before it acts.
            ASSERT_TRUE(runner.Until([&] { return house().GetActualRoomNumber() != before; }, 0.5))
                << "the arrow moved the view";
            ASSERT_TRUE(runner.Until([&] { return state() == game::GameState::Playing; }, 2.0));
            runner.Seconds(0.1);
        }
    }
};

}  // namespace nursery_test
