// Fingers on the nursery's playthings: find a thing by path, press it, drag it and let go,
// one frame per step, on the real play scene.
#pragma once

#include <string>

#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/InteractableDragAndDrop.h"
#include "tests/scenarios/NurseryLaunch.h"

namespace nursery_test {

struct PlaythingFingers {
    NurseryLaunch& game;

    engine::EventSystem& input() { return *game.engine.context().Get<engine::EventSystem>(); }
    engine::Camera& camera() { return *engine::Camera::main(game.engine.context()); }
    game::Interactable& Thing(const std::string& path) {
        engine::GameObject& g = game.Find(path);
        auto* i = g.GetComponent<game::Interactable>();
        EXPECT_NE(i, nullptr) << path;
        return *i;
    }
    engine::Vector2 ScreenOf(const engine::Vector3& world) {
        const engine::Vector3 s = camera().WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    engine::Vector2 ScreenOf(const game::Interactable& thing) {
        return ScreenOf(thing.transform().position());
    }
    void Down(int finger, engine::Vector2 at) {
        input().InjectPointer(finger, engine::PointerPhase::Down, at);
        game.runner.Frames(1);
    }
    void Move(int finger, engine::Vector2 to) {
        input().InjectPointer(finger, engine::PointerPhase::Move, to);
        game.runner.Frames(1);
    }
    void Up(int finger, engine::Vector2 at) {
        input().InjectPointer(finger, engine::PointerPhase::Up, at);
        game.runner.Frames(1);
    }
    /// Presses at `from` and moves to `to` in `steps` frames, holding on.
    void Drag(int finger, engine::Vector2 from, engine::Vector2 to, int steps) {
        Down(finger, from);
        for (int i = 1; i <= steps; ++i) Move(finger, from + (to - from) * (static_cast<float>(i) / steps));
    }
    /// Waits until the thing lies still (or `seconds` have passed).
    bool Settle(game::Interactable& thing, double seconds = 4.0) {
        return game.runner.Until(
            [&] { return !thing.GetBusy() && glm::length(thing.Rigidbody->velocity()) < 0.02f; }, seconds);
    }
};

}  // namespace nursery_test
